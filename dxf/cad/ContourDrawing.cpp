#include "cad/ContourDrawing.h"

#include "cad/ContourGeometry.h"
#include "cad/dxf/DimensionPoints.h"
#include "cad/dxf/DxfText.h"

#include <algorithm>
#include <cmath>

namespace cad {
namespace {

using dxf::degree;

constexpr double inchPerMillimetre = 0.03937007874015748;

class Steps {
public:
    Steps(std::vector<Shape>& out, const DrawingOptions& options) : out_(out), o_(options) {}

    // A layout distance in millimetres, in drawing units.
    double mm(double value) const { return toDXFUnit(value, o_.metric); }
    // The lower end of a vertical dimension: the axis in a half contour.
    double lower(double y) const { return o_.halfContour ? 0.0 : y; }
    bool dimensions() const { return o_.dimensions; }

    // "D" and the diameter, or "R" and the radius in a half contour.
    std::string sizeText(double radius) const
    {
        return o_.halfContour ? radiusText(radius) : "D" + dxf::fixedText(2.0 * radius, 4);
    }
    static std::string radiusText(double radius) { return "R" + dxf::fixedText(radius, 4); }

    void line(double x1, double y1, double x2, double y2)
    {
        add(Shape::LINE, {x1, y1, x2, y2});
        if (!o_.halfContour) add(Shape::LINE, {x1, -y1, x2, -y2});
    }

    // An arc and, in a full contour, its mirror image with its own centre and
    // angles (the caller gives both, so each arc keeps its counter-clockwise
    // direction).
    void arc(double cx, double cy, double r, double start, double end, double mirrorStart, double mirrorEnd)
    {
        add(Shape::ARC, {cx, cy, r, start, end});
        if (!o_.halfContour) add(Shape::ARC, {cx, -cy, r, mirrorStart, mirrorEnd});
    }

    void curve(Shape::Kind kind, std::vector<double> x, std::vector<double> y)
    {
        Shape shape;
        shape.kind = kind;
        shape.x = x;
        shape.y = y;
        out_.push_back(shape);
        if (!o_.halfContour) {
            for (double& value : y) value = -value;
            shape.y = std::move(y);
            out_.push_back(std::move(shape));
        }
    }

    void dimLinear(double x1, double y1, double x2, double y2, double lineX, double lineY, double textX,
                   double textY, double rotation, std::string text = std::string(), bool textRotated = false)
    {
        Shape& s = add(Shape::DIM_LINEAR, {x1, y1, x2, y2, lineX, lineY, textX, textY, rotation});
        s.text = std::move(text);
        if (textRotated) {
            s.hasTextRotation = true;
            s.textRotation = 90.0;
        }
    }

    void dimRadius(double cx, double cy, double r, double angle, double offset1, double offset2)
    {
        dxf::RadiusPoints p = dxf::radiusPoints(cx, cy, r, angle, offset1, offset2);
        add(Shape::DIM_RADIUS, {p.arcX, p.arcY, cx, cy, p.textX, p.textY}).text = radiusText(r);
    }

    void dimAngular3(double vx, double vy, double x1, double y1, double x2, double y2, double ax, double ay,
                     double tx, double ty)
    {
        add(Shape::DIM_ANGULAR3, {vx, vy, x1, y1, x2, y2, ax, ay, tx, ty});
    }

    void dimAngular2(double s1x, double s1y, double e1x, double e1y, double e2x, double e2y, double s2x,
                     double s2y, double ax, double ay, double tx, double ty)
    {
        add(Shape::DIM_ANGULAR2, {s1x, s1y, e1x, e1y, e2x, e2y, s2x, s2y, ax, ay, tx, ty});
    }

private:
    Shape& add(Shape::Kind kind, std::initializer_list<double> values)
    {
        Shape shape;
        shape.kind = kind;
        std::copy(values.begin(), values.end(), shape.v);
        out_.push_back(std::move(shape));
        return out_.back();
    }

    std::vector<Shape>& out_;
    const DrawingOptions& o_;
};

// The throat's downstream arc up to the wall angle a; returns N, where the
// nozzle wall starts.
ContourPoint throatArc(Steps& steps, double Lc, double Rt, double Rn, double a)
{
    if (Rn > 0.0) steps.arc(Lc, Rt + Rn, Rn, 270.0, 270.0 + a, 90.0 - a, 90.0);
    return nozzleStart(Lc, Rt, Rn, a);
}

void exitDimension(Steps& steps, const DrawingOptions& o, double L, double Re)
{
    steps.dimLinear(L, steps.lower(-Re), L, Re, L + steps.mm(20.0), 0.0, L + steps.mm(18.0),
                    o.halfContour ? Re / 2.0 : 0.0, 90.0, steps.sizeText(Re), true);
}

void throatRadiusDimension(Steps& steps, double Lc, double Rt, double Rn, double a)
{
    if (Rn > 0.0) steps.dimRadius(Lc, Rt + Rn, Rn, 270.0 + 0.75 * a, steps.mm(-3.5), steps.mm(7.0));
}

// The wall angle at the exit (L, Re), measured from the axis direction.
void exitAngleDimension(Steps& steps, double L, double Re, double exitAngle)
{
    const double A = steps.mm(11.0);
    const double ce = std::cos(exitAngle * degree), se = std::sin(exitAngle * degree);
    steps.dimAngular3(L, Re, L + 0.1 * A, Re, L + 0.1 * A * ce, Re + 0.1 * A * se, L + A, Re + A * se, L,
                      Re + A * se);
}

void wallAngleDimension(Steps& steps, ContourPoint N, double Rt, double a)
{
    const double c = std::cos(a * degree), s = std::sin(a * degree);
    const double ax = N.x + 3.0 * Rt * c, ay = 0.9 * (N.y + 3.0 * Rt * s);
    // Both lines point into the measured angle, so that readers that take
    // the angle between the line directions (not the arc location) show the
    // wall angle and not its supplement.
    steps.dimAngular2(N.x, 0.0, N.x + Rt, 0.0, N.x + Rt * c, N.y + Rt * s, N.x, N.y, ax, ay, ax, ay);
}

} // namespace

double toDXFUnit(double value, bool metric)
{
    return metric ? value : value * inchPerMillimetre;
}

void drawChamber(std::vector<Shape>& out, const DrawingOptions& o, double Lc, double Ln, double Rt, double Rc,
                 double Re, double convergentAngle, double R2, double R1)
{
    Steps steps(out, o);
    const double thc = convergentAngle;
    const ChamberPoints p = chamberPoints(Lc, Rt, Rc, thc, R2, R1, o.simplified);
    if (o.simplified) R1 = R2 = 0.0;

    steps.line(0.0, Rc, p.xK, Rc);
    if (o.simplified) {
        steps.line(p.xK, Rc, p.xA, Rt);
        steps.line(p.xA, Rt, Lc, Rt);
    } else {
        if (R2 > 0.0) steps.arc(p.xK, Rc - R2, R2, 90.0 - thc, 90.0, 270.0, 270.0 + thc);
        steps.line(p.xB, p.yB, p.xA, p.yA);
        if (R1 > 0.0) steps.arc(Lc, Rt + R1, R1, 270.0 - thc, 270.0, 90.0, 90.0 + thc);
    }
    if (!steps.dimensions()) return;

    const double L = Lc + Ln;
    const double yD = o.halfContour ? 0.0 : -std::max(Rc, Re);
    const double mm = steps.mm(1.0);
    steps.dimLinear(0.0, steps.lower(-Rc), 0.0, Rc, -10.0 * mm, Rc, -12.0 * mm, o.halfContour ? Rc / 2.0 : 0.0,
                    90.0, steps.sizeText(Rc), true);
    // The throat diameter in the throat plane itself: any other place would
    // run its extension lines through the chamber or the nozzle.
    steps.dimLinear(Lc, steps.lower(-Rt), Lc, Rt, Lc, Rt, Lc - 2.0 * mm, o.halfContour ? Rt / 2.0 : 0.0, 90.0,
                    steps.sizeText(Rt), true);
    steps.dimLinear(0.0, steps.lower(-Rc), p.xK, steps.lower(-Rc), 0.0, yD - 10.0 * mm, p.xK / 2.0,
                    yD - 7.0 * mm, 0.0);
    if (o.simplified) {
        steps.dimLinear(0.0, steps.lower(-Rc), p.xA, steps.lower(-Rt), 0.0, yD - 20.0 * mm, Lc / 2.0,
                        yD - 17.0 * mm, 0.0);
        steps.dimLinear(p.xA, steps.lower(-Rc), Lc, steps.lower(-Rt), 0.0, yD - 20.0 * mm, Lc + Rt,
                        yD - 17.0 * mm, 0.0);
    } else {
        steps.dimLinear(0.0, steps.lower(-Rc), Lc, steps.lower(-Rt), 0.0, yD - 20.0 * mm, Lc / 2.0,
                        yD - 17.0 * mm, 0.0);
    }
    steps.dimLinear(0.0, steps.lower(-Rc), L, steps.lower(-Re), 0.0, yD - 30.0 * mm, L / 2.0, yD - 27.0 * mm, 0.0);
    if (R2 > 0.0) steps.dimRadius(p.xK, Rc - R2, R2, 90.0 - 0.75 * thc, -3.5 * mm, 12.0 * mm);
    if (R1 > 0.0) steps.dimRadius(Lc, Rt + R1, R1, 270.0 - 0.75 * thc, 3.5 * mm, 7.0 * mm);
    const double ex = o.simplified ? p.xK : p.xB, ey = o.simplified ? Rc : p.yB;
    const double ax = p.xB - Rc, ay = 0.75 * p.yB;
    // The axis line runs upstream like the cone line (see wallAngleDimension).
    steps.dimAngular2(p.xA, p.yA, ex, ey, p.xB, 0.0, p.xA, 0.0, ax, ay, ax, ay);
}

void drawConicalNozzle(std::vector<Shape>& out, const DrawingOptions& o, double Lc, double Ln, double Rt,
                       double Re, double Rn, double coneAngle)
{
    Steps steps(out, o);
    const double L = Lc + Ln;
    const ContourPoint N = throatArc(steps, Lc, Rt, Rn, coneAngle);
    steps.line(N.x, N.y, L, Re);
    if (!steps.dimensions()) return;
    exitDimension(steps, o, L, Re);
    throatRadiusDimension(steps, Lc, Rt, Rn, coneAngle);
    wallAngleDimension(steps, N, Rt, coneAngle);
}

void drawParabolicNozzle(std::vector<Shape>& out, const DrawingOptions& o, double Lc, double Ln, double Rt,
                         double Re, double Rn, double initialAngle, double exitAngle)
{
    Steps steps(out, o);
    const double L = Lc + Ln;
    const ContourPoint N = throatArc(steps, Lc, Rt, Rn, initialAngle);
    const ContourPoint Q = parabolaControlPoint(N, L, Re, initialAngle, exitAngle);
    steps.curve(Shape::SPLINE, {N.x, Q.x, L}, {N.y, Q.y, Re});
    if (!steps.dimensions()) return;
    exitDimension(steps, o, L, Re);
    exitAngleDimension(steps, L, Re, exitAngle);
    throatRadiusDimension(steps, Lc, Rt, Rn, initialAngle);
    wallAngleDimension(steps, N, Rt, initialAngle);
}

void drawArrayNozzle(std::vector<Shape>& out, const DrawingOptions& o, double Lc, double Ln, double Rt,
                     double Re, double Rn, double angle, int n, const double* x, const double* y)
{
    Steps steps(out, o);
    const double L = Lc + Ln;
    const ContourPoint N = throatArc(steps, Lc, Rt, Rn, angle);
    std::vector<double> xs{N.x}, ys{N.y};
    // A wall given from the throat starts on the arc: the points up to its
    // end are the arc's, drawn as the arc itself (a chord across them would
    // cut into the throat), and the point where it ends is drawn once.
    const double same = 1e-9 * (std::fabs(N.x) + std::fabs(N.y));
    int first = 0;
    while (first < n && x[first] <= N.x + same) ++first;
    for (int i = first; i < n; ++i) {
        xs.push_back(x[i]);
        ys.push_back(y[i]);
    }
    // The wall's last direction is its exit angle.
    const std::size_t m = xs.size();
    const double exitAngle = m > 1 ? std::atan2(ys[m - 1] - ys[m - 2], xs[m - 1] - xs[m - 2]) / degree : 0.0;
    steps.curve(Shape::POLYLINE, std::move(xs), std::move(ys));
    if (!steps.dimensions()) return;
    // The dimensions of a bell drawn from its equation.
    exitDimension(steps, o, L, Re);
    if (exitAngle > 0.0) exitAngleDimension(steps, L, Re, exitAngle);
    throatRadiusDimension(steps, Lc, Rt, Rn, angle);
    if (angle > 0.0) wallAngleDimension(steps, N, Rt, angle);
}

} // namespace cad
