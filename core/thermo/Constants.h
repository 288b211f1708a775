#pragma once

namespace thermo {
namespace constants {

// Universal gas constant, J/(mol K).
constexpr double R = 8.314472;
// The same per kmol, J/(kmol K): with a molar mass in g/mol it gives a specific
// gas constant in J/(kg K).
constexpr double Rkmol = 8314.472;
// Reference temperature of the standard-state data, K.
constexpr double T0 = 298.15;
// Standard pressure, Pa.
constexpr double p0 = 101325.0;

} // namespace constants
} // namespace thermo
