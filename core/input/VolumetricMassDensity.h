#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct VolumetricMassDensityUnits {
    enum UNITS : int { kg_m3 = 0, g_cm3 = 1, lbm_ft3 = 2, lbm_in3 = 3 };
    static constexpr UNITS BASE_UNIT = kg_m3;
    static const UnitTable table;
};

// A density; base unit kg/m^3.
class VolumetricMassDensity : public FactorQuantity<VolumetricMassDensityUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
