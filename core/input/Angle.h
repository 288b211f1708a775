#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct AngleUnits {
    enum UNITS : int { radians = 0, degrees = 1 };
    static constexpr UNITS BASE_UNIT = degrees;
    static const UnitTable table;
};

// An angle; base unit degrees. Codes other than 0 count as degrees.
class Angle : public FactorQuantity<AngleUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
