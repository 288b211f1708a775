#pragma once

#include <cmath>

namespace thermo {
namespace nasa9 {

// The heats of formation a species can have, J/mol: finite, and within a
// bound orders of magnitude beyond any substance's (a few MJ/mol). A data
// file's record outside it is refused when the file loads, so no program may
// make or save such a species.
constexpr double maxHeatOfFormation = 1e9;

inline bool isPossibleHeatOfFormation(double dHf) { return std::isfinite(dHf) && std::fabs(dHf) <= maxHeatOfFormation; }

} // namespace nasa9
} // namespace thermo
