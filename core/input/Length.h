#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct LengthUnits {
    enum UNITS : int { mm = 0, in = 1, ft = 2, m = 3 };
    static constexpr UNITS BASE_UNIT = m;
    static const UnitTable table;
};

// A length; base unit m.
class Length : public FactorQuantity<LengthUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
