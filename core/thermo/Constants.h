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

// Factors of the U.S. customary units that reports print.
namespace us {

// J/mol in one Btu/lb-mol.
constexpr double J_PER_BTU_LBMOL = 2.326;
// kJ/kg in one Btu/lbm.
constexpr double KJ_KG_PER_BTU_LBM = 2.326;
// kg/m^3 in one lbm/ft^3.
constexpr double KG_M3_PER_LBM_FT3 = 16.018463373960138;

} // namespace us
} // namespace thermo
