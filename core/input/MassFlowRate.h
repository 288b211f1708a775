#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct MassFlowRateUnits {
    enum UNITS : int { kg_s = 0, lbm_s = 1 };
    static constexpr UNITS BASE_UNIT = kg_s;
    static const UnitTable table;
};

// A mass flow rate; base unit kg/s.
class MassFlowRate : public FactorQuantity<MassFlowRateUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
