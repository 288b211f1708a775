#pragma once

namespace thermo {
namespace nasa9 {

// The molar masses a species can have, g/mol: from the lightest species
// there is, the electron (5.486e-4), to far beyond the heaviest of NASA's
// tables (some 1200). A data file's record outside them is refused when
// the file loads, so no program may make or save such a species.
constexpr double minMolarMass = 5e-4;
constexpr double maxMolarMass = 1e4;

inline bool isPossibleMolarMass(double M) { return M >= minMolarMass && M <= maxMolarMass; }

} // namespace nasa9
} // namespace thermo
