#pragma once

#include "design/ProfileNozzle.h"

namespace design {

// The parabolic approximation of a bell nozzle: from the throat an arc of
// radius Rn turns the wall to the initial angle Tn at N, then a parabola,
// the quadratic Bezier curve N-Q-E, runs to the exit E = (Le, Re) where the
// wall angle is Te; Q is the point where the wall tangents at N and E meet.
// Tn > Te; Q must lie between N and E, which bounds the length:
//     xN + (Re - rN) / tan Tn < Le < xN + (Re - rN) / tan Te.
// The exit area ratio is the chamber's.
class ParabolicNozzle : public ProfileNozzle {
public:
    explicit ParabolicNozzle(std::shared_ptr<const Chamber> chamber);
    ~ParabolicNozzle() override;

    Type getType() const override { return PARABOLIC; }
    // Not available from the geometry alone: -1.
    double getDivergenceLoss() const override;

    // Angles Tn > Te in degrees, each in (0, 90); Rn/Rt >= 0. With
    // relativeToCone the length is a fraction of the length of the 15-degree
    // conical nozzle of the same area ratio and Rn (0.8: an "80 % bell");
    // otherwise it is the nozzle length in throat diameters, Le/Dt. R1/Rt,
    // the radius of the chamber's arc upstream of the throat, is checked
    // (not negative) but shapes nothing here: the nozzle starts at the
    // throat where that arc ends.
    void calcGeometry(double Tn, double Te, double R1toRt, double RnToRt, double length, bool relativeToCone);
    // The same with the length of the parabola whose axis is parallel to
    // the nozzle axis (x quadratic in r) through N and E with the two wall
    // angles: Le = xN + (Re - rN) (cot Tn + cot Te) / 2.
    void calcGeometry2(double Tn, double Te, double R1toRt, double RnToRt);

    // Initial angle Tn.
    double getTheta1(bool degrees) const;
    // Downstream throat radius Rn, m.
    double getRn() const;
    using Nozzle::getFr;
    // Exit area ratio.
    double getFr() const;
    // Length relative to the 15-degree conical nozzle of the same area ratio
    // and Rn (a fraction, 0.8 for an 80 % bell).
    double getLc() const;

private:
    void build(double Tn, double Te, double R1toRt, double RnToRt, double length, int mode);

    double Tn = 0, Te = 0;   // rad
    double RnToRt = 0;
    double areaRatio = 0;
    double coneFraction = 0;
};

} // namespace design
