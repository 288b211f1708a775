#pragma once

#include <vector>

namespace design {
namespace thermal {

// The regular stations of the thermal model's grid along the wall, from the
// injector face (x = 0) to the nozzle exit, each with the stretch of wall
// [x, x + dx) it owns.
//
// With the step h = (2 Lc - Lcyl + Ln) / N: the cylinder (length Lcyl) gets
// stations every min(h, Lcyl/16); the convergent part (to the throat at Lc)
// every min(h/2, (Lc - Lcyl)/4), a remainder of at most a tenth of that step
// adding no station; the divergent part (length Ln) the throat, every h
// whose stretch ends before the exit (and the position h when it would be
// the last), then the exit. Positions are multiples of the step from the
// part's start, so no sliver station appears at a part's end.
struct StationGrid {
    struct Station {
        double x, dx;
    };
    std::vector<Station> stations;
    int cylinder = 0;   // stations of the cylinder, from the first
    int convergent = 0; // stations of the convergent part, after them
    // The first cylinder station beyond a quarter of the cylinder, -1 when
    // none.
    int chamberQuarter = -1;

    // N >= 1; lengths in m, Lcyl <= Lc.
    static StationGrid plan(double Lcyl, double Lc, double Ln, int N);
};

} // namespace thermal
} // namespace design
