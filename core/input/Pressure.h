#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct PressureUnits {
    enum UNITS : int { MPa = 0, atm = 1, bar = 2, psi = 3, Pa = 4, kg_cm2 = 5 };
    static constexpr UNITS BASE_UNIT = Pa;
    static const UnitTable table;
};

// A pressure; base unit Pa. Codes outside the table count as Pa.
class Pressure : public FactorQuantity<PressureUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
