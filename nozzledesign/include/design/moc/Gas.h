#pragma once

namespace design {
namespace moc {

// A perfect gas of constant ratio of specific heats in isentropic flow, and
// the geometry of the flow: planar (delta 0) or axisymmetric (delta 1).
//
// Every quantity is dimensionless: pressures by the stagnation pressure p0,
// densities by rho0, speeds by the stagnation speed of sound a0, lengths by
// the throat radius (half height of a planar throat). Mass flows are
// reduced by rho0 a0 At and forces by p0 At, where At is the geometric
// throat area: pi Rt^2, or 2 Rt per unit depth for a planar throat. An
// integral over the upper half of the meridian plane therefore carries the
// weight 2 y (axisymmetric) or 1 (planar) per unit length.
class Gas {
public:
    // gamma > 1; throws design::Exception otherwise.
    Gas(double gamma, bool axisymmetric);

    double gamma() const { return g; }
    bool axisymmetric() const { return delta == 1; }
    int dimensionDelta() const { return delta; }

    // Prandtl-Meyer angle (rad) of Mach number M >= 1.
    double nu(double M) const;
    // Its inverse; guess is a Mach number near the answer (<= 1: none).
    double machFromNu(double nu, double guess = 0) const;

    // The inversion of nu carried over a sequence of nearby angles (the
    // passes of a corrector): b = sqrt(M^2 - 1) and nu at b, known to
    // round-off.
    struct NuRoot {
        double b = 0, nuOfB = 0;
    };
    // The root at Mach number guess (<= 1: near the sonic point for nu).
    NuRoot nuRoot(double guess, double nu) const;
    // Moves root to the b of Prandtl-Meyer angle nu > 0 by Newton's method.
    // Near the root, nu at the end of a step follows from a short series
    // instead of two arctangents: a corrector pass that barely moves the
    // point costs no transcendental call.
    void solveNu(double nu, NuRoot& root) const;
    // The largest Prandtl-Meyer angle (M to infinity).
    double nuMax() const;
    static double mu(double M);

    // T/T0, p/p0, rho/rho0 of Mach number M.
    double temperatureRatio(double M) const;
    double pressureRatio(double M) const;
    double densityRatio(double M) const;
    // rho a / (rho0 a0): the mass flux through a characteristic per unit
    // length, since V sin(mu) = a.
    double characteristicMassFlux(double M) const;
    // rho V / (rho0 a0).
    double massFlux(double M) const;

    // One-dimensional area ratio A/A* of Mach number M.
    double areaRatio(double M) const;
    // The supersonic Mach number of area ratio eps >= 1.
    double supersonicMach(double eps) const;
    // Vacuum thrust coefficient of the one-dimensional nozzle of area ratio
    // eps, referred to the sonic area, and its momentum part alone.
    double idealThrustCoefficient(double eps) const;
    double idealMomentumCoefficient(double eps) const;
    // rho* a* / (rho0 a0): the sonic mass flux, so that the mass flow of a
    // one-dimensional throat of unit area is this value.
    double sonicMassFlux() const;

    // Weight of a line element at radius y in the integrals of the class
    // comment: 2 y or 1.
    double weight(double y) const { return delta == 1 ? 2.0 * y : 1.0; }
    // Integral of the weight from the axis to y: y^2 or y.
    double weightIntegral(double y) const { return delta == 1 ? y * y : y; }

private:
    double g;
    int delta;
    double gp1, gm1, root; // gamma + 1, gamma - 1, sqrt((g + 1) / (g - 1))
};

} // namespace moc
} // namespace design
