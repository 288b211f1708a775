#pragma once

namespace design {
class Nozzle;
}

namespace design {
namespace thermal {

// The wall's radius (m) at x, m from the injector face: the chamber's contour
// (its simplified one when asked) up to the throat, the nozzle's behind it.
// What a station holds at its own x, and what a jacket needs between two
// stations, where the contour is no straight line.
double wallRadius(const design::Nozzle& contour, double x, bool simplified);

} // namespace thermal
} // namespace design
