#pragma once

namespace design {
namespace thermal {

class Nozzle;

// Where a tube or channel jacket's dimensions are given: at the segment's
// first and last station and, optionally, at a control station (the throat
// when the segment contains it). A dimension varies linearly in the contour
// radius between them (in x along a nearly cylindrical segment).
struct ControlPoints {
    double rStart = 0, rEnd = 0, rCtrl = 0;
    double xStart = 0, xEnd = 0, xCtrl = 0;
    int station = -1;

    // Radii and positions of the segment's stations [first, last]. With a
    // control dimension given and no control station yet, the throat
    // station becomes it when the segment contains the throat; returns
    // false when a given control dimension has no station (the caller
    // drops it).
    bool place(Nozzle* nozzle, int first, int last, bool controlGiven);
    // The dimension at station i (contour radius r, position x) from its
    // start value S, end value E (not above 0: S everywhere) and control
    // value M.
    double dimension(double S, double E, double M, int i, double r, double x) const;
};

} // namespace thermal
} // namespace design
