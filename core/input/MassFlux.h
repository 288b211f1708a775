#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct MassFluxUnits {
    enum UNITS : int { kg_m2s = 0, lbm_ft2s = 1 };
    static constexpr UNITS BASE_UNIT = kg_m2s;
    static const UnitTable table;
};

// A mass flux; base unit kg/(m2 s).
class MassFlux : public FactorQuantity<MassFluxUnits> {
public:
    using FactorQuantity::FactorQuantity;
};

} // namespace input
} // namespace thermo
