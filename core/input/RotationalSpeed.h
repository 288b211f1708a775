#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct RotationalSpeedUnits {
    enum UNITS : int { rad_s = 1, rpm = 2, Hz = 3 };
    static constexpr UNITS BASE_UNIT = rad_s;
    static const UnitTable table;
};

// A rotational speed; base unit rad/s (Hz is revolutions per second). Code 0 counts as rad/s.
class RotationalSpeed : public FactorQuantity<RotationalSpeedUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
