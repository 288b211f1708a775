#pragma once

#include "math/equation/Function.h"

#include <limits>

// One-dimensional isentropic flow of a perfect gas in terms of the velocity
// coefficient lambda (velocity over the critical speed of sound) and the ratio
// of specific heats k. Arguments outside the physical range (tau <= 0, k = 1)
// give the floating-point results of the formulas.
namespace gasdynamics {

// Mach number -> velocity coefficient, and back.
double M2L(double M, double k);
double L2M(double lambda, double k);

// Temperature ratio T/T0.
double gf_tau(double lambda, double k);
// Pressure ratio p/p0.
double gf_pi(double lambda, double k);
// Density ratio rho/rho0.
double gf_eps(double lambda, double k);
// Reduced mass flux, 1 at lambda = 1.
double gf_q(double lambda, double k);
// gf_q's leading factor ((k + 1) / 2)^(1 / (k - 1)), its one power.
double gf_qFactor(double k);
// Impulse function ratio.
double gf_f(double lambda, double k);
// Mass-flow coefficient (2/(k+1))^((k+1)/(2(k-1))) * sqrt(k).
double A(double k);
// Effective polytropic exponent from two states:
// ln(a/d) / (ln(e*f/(b*c)) + ln(a/d)).
double n_eff(double a, double b, double c, double d, double e, double f);

// Flow separation in an over-expanded nozzle (Schmucker's criterion): the
// ambient pressure at which a section at pressure p and Mach number M
// separates, and the pressure of the section at which the flow separates
// for ambient pressure pa.
double separationAmbientPressure(double p, double M);
double separationPressure(double pa, double M);

// Inverses by Newton iteration, started on the supersonic (lambda > 1) or the
// subsonic branch. A failing iteration throws math::equation::Exception.
double lambda_q(double q, double k, bool supersonic);
double lambda_pi(double pi, double k, bool supersonic);

// Residual q(lambda) - target.
class Q_Function : public math::equation::Function {
public:
    Q_Function(double target, double k) : target(target), k(k) {}
    ~Q_Function() override = default;
    double at(double lambda) override;

    double target;
    double k;

private:
    // q's leading factor ((k + 1) / 2)^(1 / (k - 1)) of the k it was last
    // worked out for: a root search evaluates q some twenty times at one k,
    // and the power is half of each evaluation's cost.
    double factorK_ = std::numeric_limits<double>::quiet_NaN();
    double factor_ = 0.0;
};

// Residual pi(lambda) - target.
class PI_Function : public math::equation::Function {
public:
    PI_Function(double target, double k) : target(target), k(k) {}
    ~PI_Function() override = default;
    double at(double lambda) override;

    double target;
    double k;
};

} // namespace gasdynamics
