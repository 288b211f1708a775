#include "design/ParabolicNozzle.h"

#include "Checks.h"
#include "design/Chamber.h"

#include <cmath>

namespace design {

namespace {

enum LengthMode { CONE_FRACTION, LENGTH_TO_DT, AXIAL_PARABOLA };

// Length, in throat radii, of the conical nozzle of half angle a with the
// throat arc rn (in throat radii) to the exit radius re.
double coneLength(double a, double rn, double re)
{
    return rn * std::sin(a) + (re - 1 - rn * (1 - std::cos(a))) / std::tan(a);
}

} // namespace

ParabolicNozzle::ParabolicNozzle(std::shared_ptr<const Chamber> chamber) : ProfileNozzle(std::move(chamber)) {}

ParabolicNozzle::~ParabolicNozzle() = default;

void ParabolicNozzle::calcGeometry(double tn, double te, double r1ToRt, double rnToRt, double length,
                                   bool relativeToCone)
{
    checks::positive(length, relativeToCone ? "Nozzle length relative to the 15-degree cone" : "Nozzle length Le/Dt");
    build(tn, te, r1ToRt, rnToRt, length, relativeToCone ? CONE_FRACTION : LENGTH_TO_DT);
}

void ParabolicNozzle::calcGeometry2(double tn, double te, double r1ToRt, double rnToRt)
{
    build(tn, te, r1ToRt, rnToRt, 0, AXIAL_PARABOLA);
}

void ParabolicNozzle::build(double tnDeg, double teDeg, double r1ToRt, double rnToRt, double length, int mode)
{
    checks::angle(tnDeg, "Parabola initial angle Tn");
    checks::angle(teDeg, "Parabola final angle Te");
    if (!(teDeg < tnDeg))
        checks::invalid("Parabola final angle Te (" + checks::text(teDeg) +
                        " degrees) must be smaller than its initial angle Tn (" + checks::text(tnDeg) + " degrees)");
    checks::notNegative(r1ToRt, "R1/Rt");
    checks::notNegative(rnToRt, "Rn/Rt");
    // In throat radii, x from the throat.
    const double re = exitRadius();
    const double eps = getChamber()->getFre();
    const double a = tnDeg * checks::degree, e = teDeg * checks::degree;
    Profile p;
    const Point n = throatArc(p, rnToRt, a, re);
    const double xN = n.x, yN = n.r;
    const double cone = coneLength(15 * checks::degree, rnToRt, re);

    double L = 0;
    switch (mode) {
    case CONE_FRACTION:
        L = length * cone;
        break;
    case LENGTH_TO_DT:
        L = 2 * length;
        break;
    default:
        L = xN + (re - yN) * (1 / std::tan(a) + 1 / std::tan(e)) / 2;
        break;
    }

    // The tangents at N (slope tan Tn) and at E (slope tan Te) meet at Q;
    // the curve is a single-valued parabola only while Q lies between them.
    const double ta = std::tan(a), te = std::tan(e);
    const double shortest = xN + (re - yN) / ta, longest = xN + (re - yN) / te;
    if (!(L > shortest && L < longest)) {
        const double unit = mode == LENGTH_TO_DT ? 0.5 : 1 / cone; // to the caller's measure
        checks::invalid("Nozzle length " + checks::text(mode == LENGTH_TO_DT ? length : L * unit) +
                        " does not fit a parabola with Tn " + checks::text(tnDeg) + " and Te " + checks::text(teDeg) +
                        " degrees: it must lie between " + checks::text(shortest * unit) + " and " +
                        checks::text(longest * unit));
    }
    const double r0 = yN - xN * ta;
    const double xQ = (re - L * te - r0) / (ta - te);
    const double yQ = xQ * ta + r0;

    p.add(ProfileSegment::bezier(xN, yN, xQ, yQ, L, re));
    profile = p;
    Tn = a;
    Te = e;
    RnToRt = rnToRt;
    areaRatio = eps;
    coneFraction = L / cone;
}

double ParabolicNozzle::getDivergenceLoss() const
{
    return -1;
}

double ParabolicNozzle::getTheta1(bool degrees) const
{
    requireProfile();
    return degrees ? Tn / checks::degree : Tn;
}

double ParabolicNozzle::getRn() const
{
    requireProfile();
    return RnToRt * throatRadius();
}

double ParabolicNozzle::getFr() const
{
    requireProfile();
    return areaRatio;
}

double ParabolicNozzle::getLc() const
{
    requireProfile();
    return coneFraction;
}

} // namespace design
