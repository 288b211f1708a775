#include "performance/GasDynamics.h"

#include "math/equation/RootFinder.h"

#include <cmath>

namespace gasdynamics {

double M2L(double M, double k)
{
    const double m2 = M * M / 2.0;
    return std::sqrt((k + 1.0) * m2 / ((k - 1.0) * m2 + 1.0));
}

double L2M(double lambda, double k)
{
    const double a = lambda * lambda / (k + 1.0);
    return std::sqrt(2.0 * a / (1.0 - (k - 1.0) * a));
}

double gf_tau(double lambda, double k)
{
    return 1.0 - lambda * lambda * (k - 1.0) / (k + 1.0);
}

double gf_pi(double lambda, double k)
{
    return std::pow(gf_tau(lambda, k), k / (k - 1.0));
}

double gf_eps(double lambda, double k)
{
    return std::pow(gf_tau(lambda, k), 1.0 / (k - 1.0));
}

double gf_qFactor(double k) { return std::pow((k + 1.0) / 2.0, 1.0 / (k - 1.0)); }

double gf_q(double lambda, double k) { return gf_qFactor(k) * lambda * gf_eps(lambda, k); }

double gf_f(double lambda, double k)
{
    return (1.0 + lambda * lambda) * gf_eps(lambda, k);
}

double A(double k)
{
    return std::pow(2.0 / (k + 1.0), (k + 1.0) / (2.0 * (k - 1.0))) * std::sqrt(k);
}

double n_eff(double a, double b, double c, double d, double e, double f)
{
    const double lnad = std::log(a / d);
    return lnad / (std::log(e * f / (b * c)) + lnad);
}

double Q_Function::at(double lambda)
{
    // gf_q with its factor kept for the k it was worked out for.
    if (!(factorK_ == k)) {
        factor_ = gf_qFactor(k);
        factorK_ = k;
    }
    return factor_ * lambda * gf_eps(lambda, k) - target;
}

double PI_Function::at(double lambda)
{
    return gf_pi(lambda, k) - target;
}

namespace {

double newtonRoot(math::equation::Function& residual, bool supersonic)
{
    math::equation::NewtonsRootFinder finder(&residual, 1e-8);
    finder.reset(supersonic ? 1.5 : 0.5);
    while (!finder.step()) {
    }
    return finder.getXnp1();
}

} // namespace

double separationAmbientPressure(double p, double M) { return 1.6 * p / std::pow(1.88 * M - 1.0, -0.64); }
double separationPressure(double pa, double M) { return pa * std::pow(1.88 * M - 1.0, -0.64) / 1.6; }

double lambda_q(double q, double k, bool supersonic)
{
    Q_Function residual(q, k);
    return newtonRoot(residual, supersonic);
}

double lambda_pi(double pi, double k, bool supersonic)
{
    PI_Function residual(pi, k);
    // pi is even in lambda: from the supersonic start Newton may land on the
    // mirror root -lambda of a subsonic target.
    return std::fabs(newtonRoot(residual, supersonic));
}

} // namespace gasdynamics
