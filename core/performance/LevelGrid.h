#pragma once

#include <vector>

namespace performance {

// The levels of an off-design table (altitudes, throttle ratios): lo + k·step
// for k = 0 .. intervals with step = (hi - lo) / intervals, each computed from
// lo rather than by adding steps, the last exactly hi. A special level (the
// separation altitude, the nominal throttle ratio) that lies strictly inside
// an interval other than the last becomes a level of its own between the two
// around it; a grid level within 1e-9 of a step from it is set to exactly that
// value instead. NaN inserts nothing. intervals < 1 gives the one level lo;
// lo == hi repeats it. lo may exceed hi: the levels then run downwards.
std::vector<double> levelGrid(double lo, double hi, int intervals, double special);

} // namespace performance
