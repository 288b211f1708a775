#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct VelocityUnits {
    enum UNITS : int { in_s = 1, ft_s = 2, m_s = 3 };
    static constexpr UNITS BASE_UNIT = m_s;
    static const UnitTable table;
};

// A velocity; base unit m/s. Code 0 (and any other code outside the table) counts as m/s.
class Velocity : public FactorQuantity<VelocityUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
