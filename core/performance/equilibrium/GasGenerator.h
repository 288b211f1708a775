#pragma once

#include "performance/equilibrium/Combustor.h"

namespace performance {
namespace equilibrium {

// The combustion of a gas generator or preburner: one equilibrium state of a
// propellant or mixture, with no chamber stations. A failed solve reaches
// the caller as a thermo::Exception with the code of the inner failure and
// that code's standard text.
class GasGenerator : public Combustor {
public:
    using Combustor::Combustor;
    ~GasGenerator() override;

    void solve(bool solverFlag, bool transport) override;
};

} // namespace equilibrium
} // namespace performance
