#pragma once

#include "input/Quantity.h"
#include "input/Temperature.h"

namespace thermo {
namespace input {

struct TemperatureDifferenceUnits {
    using UNITS = TemperatureUnits::UNITS;
    static constexpr UNITS BASE_UNIT = TemperatureUnits::K;
    static const UnitTable table;
};

// A temperature difference (a coolant's temperature rise), in the units of a
// temperature but converted by scale only: 1 C is 1 K, 1 F and 1 R are 5/9 K.
// Zero and negative differences are values like any other and are written.
class TemperatureDifference : public FactorQuantity<TemperatureDifferenceUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
