#pragma once

namespace design {

class Nozzle;

namespace mass {

// The wall of the divergent nozzle, relative to the throat area: the main
// nozzle and the nozzle extension.
struct NozzleWall {
    double main = 0;
    double extension = 0;
};

// The nozzle's wall from its contour, sampled from the throat (point 0) to
// the exit in at most 2000 segments, each of area
//     pi (r_i + r_{i-1}) (x_i - x_{i-1}),
// summed over the segments and divided by the throat area At (m^2).
// The segment's area is taken over its axial length, not over its slant
// length: the mass correlations were fitted to wall areas measured this
// way, so the measure stays (for a 15-degree cone it is cos 15 = 0.966 of
// the true surface).
//
// A segment belongs to the extension when the extension's mass factor is
// not exactly 1 and the area ratio (r_i / r_0)^2 at its end lies beyond the
// area ratio extensionStart at which the extension begins (0: the whole
// nozzle is extension); otherwise to the main nozzle.
NozzleWall nozzleWall(const Nozzle& nozzle, double At, double extensionStart, double extensionFactor);

} // namespace mass
} // namespace design
