#pragma once

#include "math/equation/RootFinder.h"

#include <algorithm>
#include <cmath>

namespace design {

// The root of f near start, to within tolerance of the last step, with f
// evaluated at that root last. Each evaluation of the feed and power
// subsystems' residuals solves a whole network, and the residuals are
// nearly linear in their variable (a pump's pressure rise in its power, a
// valve's drop in its loss coefficient, a turbine's power in its pressure
// ratio): secant steps from a first difference over the function's
// derivative step need one solve per step where Newton's central
// differences need three. Failures are the finder's
// (math::equation::Exception).
//
// A slope (of f in its variable, as a search of the same variable in a
// neighbouring problem ended on) gives the first step in place of the first
// difference: one solve fewer. Without evaluateRoot the subsystem is left at
// the last point evaluated, within tolerance of the root, where a tolerance
// far below anything read makes the solve at the root itself one too many.
// Returns the slope of the last step.
inline double findRoot(math::equation::Function& f, double tolerance, double start, double slope = 0,
                       bool evaluateRoot = true)
{
    math::equation::SecantRootFinder finder(&f, tolerance);
    const double probe = start + std::max(f.relativeStep * std::fabs(start), f.absoluteStep);
    if (slope != 0 && std::isfinite(slope)) {
        const double f0 = f.at(start);
        if (f0 == 0) return slope;
        // A step along a slope of the neighbouring problem is held within
        // half the start's magnitude: a stale slope must not throw the
        // search far off.
        const double reach = 0.5 * std::fabs(start);
        const double next = std::clamp(start - f0 / slope, start - reach, start + reach);
        finder.reset(start, f0, std::isfinite(next) && next != start ? next : probe);
    } else {
        finder.reset(start, probe);
    }
    while (!finder.step()) {
    }
    // The last evaluation was the last step's start: leave the subsystem at
    // the root.
    if (evaluateRoot) f.at(finder.getXnp1());
    return finder.getSlope();
}

} // namespace design
