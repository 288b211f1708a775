/*
 * Evaluates wall heat-transfer correlations as stateless functions. The Stanton functions taking a
 * plain Prandtl number build a StantonFactors and forward to the overloads that use it, so a
 * caller that keeps the factors skips the repeated powers. The Bartz functions are split the same
 * way, into a part without the wall temperature and the correction that carries it.
 */
#include "thermal/Convection.h"

#include <algorithm>
#include <cmath>

namespace design {
namespace thermal {
namespace convection {

double ztOverZ(double TwBar, double lambda2)
{
    // The inner cap and the outer floor both keep the divisor at 0.001 or more. For TwBar 1 and
    // lambda2 0, a is 0.001, b is 1769 and the result about 56.7.
    const double a = std::max(1.0 - std::min(TwBar, MAX_TW_BAR) + 0.1 * lambda2, 1.0 - MAX_TW_BAR);
    const double b = 1.769 * ((1.0 - lambda2) + lambda2 * (1.0 - 0.08696 * (1.0 - lambda2) / a)) / a;
    return std::pow(b, 0.54);
}

double densityRatio(double pRatio, double TwBar, double lambda2, double C1, double C2)
{
    // At TwBar 1 and lambda2 0 both terms are 1, so the pressure ratio comes back unchanged.
    const double b2 = (TwBar + 3.0) / 4.0 - 9.0 / 16.0 * lambda2;
    const double b1 = (TwBar + 1.0) / 2.0 - lambda2 / 4.0;
    return pRatio / (std::pow(b2, C2) * std::pow(b1, C1));
}

double viscosityRatio(double TwBar, double lambda2) { return std::pow((TwBar + 1.0) / 2.0 - lambda2 / 4.0, -0.7); }

StantonFactors::StantonFactors(double pr)
    : Pr(pr), ztzExponent(-0.089 * std::pow(pr, -0.56)), compressible(0.21 * (1.0 - pr)),
      pr43(std::pow(pr, 4.0 / 3.0)), prTerm(std::pow(pr, 0.45))
{
    // The logarithm needs a Prandtl number above 0. For 0.195 it is -2, which gives a logTerm of
    // 527.
    const double l = std::log10(pr / 19.5);
    logTerm = 54.8 * l * l + 307.8;
}

double stantonCompressibility(const StantonFactors& f, double TwBar, double lambda2)
{
    const double base = 1.0 - f.compressible * lambda2 / (f.pr43 * (1.0 - std::min(TwBar, MAX_TW_BAR)));
    // A negative base under a fractional power would be NaN. Pr 0.5, TwBar 0.9 and lambda2 0.5
    // give a base of about -0.32, so the factor is 0.
    return base > 0 ? std::pow(base, 0.9225) : 0.0;
}

double stantonCompressibility(double Pr, double TwBar, double lambda2)
{
    return stantonCompressibility(StantonFactors(Pr), TwBar, lambda2);
}

double stanton(double ztz, double Z, const StantonFactors& pr, double TwBar, double lambda2)
{
    const double f = std::pow(ztz, pr.ztzExponent);
    const double m = stantonCompressibility(pr, TwBar, lambda2);
    // The result is positive only while the product exceeds 650; for Pr 1 that means a Z above
    // about 446.
    return m * f / (std::pow(Z, 0.08) * pr.prTerm * pr.logTerm - 650.0);
}

double stanton(double ztz, double Z, double Pr, double TwBar, double lambda2)
{
    return stanton(ztz, Z, StantonFactors(Pr), TwBar, lambda2);
}

double friction(double Z) { return 0.03327 * std::pow(Z, -0.224) + 3.966e-4; }

double bartzSigma(double TwOverT0, double m, double mPow)
{
    // When TwOverT0 times m is 1 the bracket is 1, leaving just the division by mPow.
    return 1.0 / (std::pow(0.5 * TwOverT0 * m + 0.5, 0.68) * mPow);
}

double bartzSigma(double TwOverT0, double m) { return bartzSigma(TwOverT0, m, std::pow(m, 0.12)); }

double bartzFactor(double Dt, double mu0, double cp0, double Pr0, double p0, double cstar, double R1, double eps)
{
    return 0.026 / std::pow(Dt, 0.2) * (std::pow(mu0, 0.2) * cp0 / std::pow(Pr0, 0.6)) * std::pow(p0 / cstar, 0.8) *
           std::pow(Dt / R1, 0.1) * std::pow(1.0 / eps, 0.9);
}

double bartzCoefficient(double Dt, double mu0, double cp0, double Pr0, double p0, double cstar, double R1, double eps,
                        double sigma)
{
    return bartzFactor(Dt, mu0, cp0, Pr0, p0, cstar, R1, eps) * sigma;
}

double recoveryTemperature(double T0, double Pr, double k, double M, double exponent)
{
    const double m = 1.0 + (k - 1.0) / 2.0 * M * M;
    // At M 0 this is T0. With k 1.2, M 1 and a recovery factor of 0.9 it is 1.09/1.1, or about
    // 0.991 T0.
    return T0 * (1.0 + std::pow(Pr, exponent) * (k - 1.0) / 2.0 * M * M) / m;
}

} // namespace convection
} // namespace thermal
} // namespace design
