#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct ForceUnits {
    enum UNITS : int { kN = 0, kgf = 1, lbf = 2, N = 3 };
    static constexpr UNITS BASE_UNIT = N;
    static const UnitTable table;
};

// A force; base unit N (code 1 is the kilogram-force, written "kg").
class Force : public FactorQuantity<ForceUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
