#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct ThermalConductivityUnits {
    enum UNITS : int { W_mK = 0, Btu_hrftR = 1, Btu_sinR = 2 };
    static constexpr UNITS BASE_UNIT = W_mK;
    static const UnitTable table;
};

// A thermal conductivity; base unit W/(m K).
class ThermalConductivity : public FactorQuantity<ThermalConductivityUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
