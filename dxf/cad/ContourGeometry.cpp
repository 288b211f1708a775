#include "cad/ContourGeometry.h"

#include "cad/dxf/DimensionPoints.h"

#include <cmath>

namespace cad {

using dxf::degree;

ChamberPoints chamberPoints(double Lc, double Rt, double Rc, double convergentAngle, double R2, double R1,
                            bool simplified)
{
    const double t = convergentAngle * degree;
    const double s = std::sin(t), c = std::cos(t), tn = std::tan(t);
    ChamberPoints p;
    p.xA = Lc - R1 * s;
    p.yA = Rt + R1 * (1.0 - c);
    p.yB = Rc - R2 * (1.0 - c);
    p.xB = p.xA - (p.yB - p.yA) / tn;
    p.xK = p.xB - R2 * s;
    if (simplified) {
        p.xA += R1 * (1.0 - c) / tn;
        p.yA = Rt;
        p.xK = p.xA - (Rc - Rt) / tn;
    }
    return p;
}

ContourPoint nozzleStart(double Lc, double Rt, double Rn, double angle)
{
    if (!(Rn > 0.0)) return {Lc, Rt};
    const double a = angle * degree;
    return {Lc + Rn * std::sin(a), Rt + Rn * (1.0 - std::cos(a))};
}

ContourPoint parabolaControlPoint(ContourPoint N, double L, double Re, double initialAngle, double exitAngle)
{
    const double ta = std::tan(initialAngle * degree), te = std::tan(exitAngle * degree);
    const double r = N.y - N.x * ta;
    ContourPoint Q;
    Q.x = (Re - L * te - r) / (ta - te);
    Q.y = Q.x * ta + r;
    return Q;
}

} // namespace cad
