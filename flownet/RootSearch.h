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
inline void findRoot(math::equation::Function& f, double tolerance, double start)
{
    math::equation::SecantRootFinder finder(&f, tolerance);
    finder.reset(start, start + std::max(f.relativeStep * std::fabs(start), f.absoluteStep));
    while (!finder.step()) {
    }
    // The last evaluation was the last step's start: leave the subsystem at
    // the root.
    f.at(finder.getXnp1());
}

} // namespace design
