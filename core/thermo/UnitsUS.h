#pragma once

namespace thermo {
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
