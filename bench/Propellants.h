#pragma once

// The reference propellants of the benchmarks: liquid oxygen with liquid
// hydrogen or RP-1 at their record temperatures, on the standard data.
#include "thermo/Database.h"
#include "thermo/Propellant.h"

#include <memory>

namespace bench {

struct Case {
    const char* fuel;
    double ratio; // O/F
};

const Case O2_H2{"H2(L)", 6.0};
const Case O2_RP1{"RP-1", 2.6};

// The standard thermodynamic data and NASA's transport coefficients, once.
inline void loadOnce()
{
    static const bool loaded = [] {
        thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        thermo::Database::loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
        return true;
    }();
    (void)loaded;
}

inline std::unique_ptr<thermo::Propellant> propellant(const Case& c)
{
    loadOnce();
    auto p = std::make_unique<thermo::Propellant>(c.ratio);
    p->addComponent(thermo::Propellant::OXIDIZER, "O2(L)", 0, 101325, 1.0);
    p->addComponent(thermo::Propellant::FUEL, c.fuel, 0, 101325, 1.0);
    return p;
}

} // namespace bench
