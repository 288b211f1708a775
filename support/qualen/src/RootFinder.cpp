#include "math/equation/RootFinder.h"

#include "math/equation/Exception.h"

#include <algorithm>
#include <cmath>

namespace math {
namespace equation {

double Function::stepAt(double x) const
{
    return std::max(relativeStep * std::fabs(x), absoluteStep);
}

double Function::at1(double x)
{
    const double h = stepAt(x);
    return (at(x + h) - at(x - h)) / (2.0 * h);
}

double Function::at2(double x)
{
    const double h = std::sqrt(stepAt(x) * std::max(std::fabs(x), 1.0)) * 1e-2;
    return (at(x + h) - 2.0 * at(x) + at(x - h)) / (h * h);
}

void RootFinder::reset(double start)
{
    xn_ = xnp1_ = start;
    iterations_ = 0;
}

bool RootFinder::advance(double next)
{
    if (!std::isfinite(next)) throw Exception(2);
    ++iterations_;
    xn_ = xnp1_;
    xnp1_ = next;
    const bool converged = std::fabs(xnp1_ - xn_) <= tolerance_;
    if (!converged && iterations_ >= maxIterations) throw Exception(1);
    return converged;
}

double RootFinder::solve(double start)
{
    reset(start);
    while (!step()) {
    }
    return xnp1_;
}

bool NewtonsRootFinder::step()
{
    const double x = xnp1_;
    const double fx = function_->at(x);
    if (!std::isfinite(fx)) throw Exception(2);
    if (fx == 0.0) return advance(x);
    const double slope = function_->at1(x);
    if (slope == 0.0 || !std::isfinite(slope)) throw Exception(2);
    return advance(x - fx / slope);
}

void SecantRootFinder::reset(double start)
{
    reset(start, start + std::max(1e-4 * std::fabs(start), 1e-6));
}

void SecantRootFinder::reset(double x0, double x1)
{
    if (x0 == x1) throw Exception(0);
    reset(x0, function_->at(x0), x1);
}

void SecantRootFinder::reset(double x0, double f0, double x1)
{
    if (x0 == x1) throw Exception(0);
    if (!std::isfinite(f0)) throw Exception(2);
    RootFinder::reset(x1);
    xn_ = x0;
    fPrevious_ = f0;
    havePrevious_ = true;
}

bool SecantRootFinder::step()
{
    if (!havePrevious_) reset(xnp1_);
    const double x = xnp1_;
    const double fx = function_->at(x);
    if (!std::isfinite(fx)) throw Exception(2);
    if (fx == 0.0) {
        fPrevious_ = fx;
        return advance(x);
    }
    const double slope = (fx - fPrevious_) / (x - xn_);
    if (slope == 0.0 || !std::isfinite(slope)) throw Exception(2);
    slope_ = slope;
    fPrevious_ = fx;
    return advance(x - fx / slope);
}

} // namespace equation
} // namespace math
