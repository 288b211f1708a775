#pragma once

#include "input/ConfigFile.h"
#include "performance/equilibrium/Chamber.h"
#include "thermo/Database.h"
#include "thermo/Propellant.h"

#include <memory>
#include <string>

namespace performance_testing {

// The standard thermodynamic data and NASA's transport coefficients, loaded
// once per test program.
inline void loadDatabases()
{
    static const bool loaded = [] {
        thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        thermo::Database::loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
        return true;
    }();
    (void)loaded;
}

// A bipropellant of one oxidizer and one fuel at their record temperatures.
inline std::unique_ptr<thermo::Propellant> propellant(const char* oxidizer, const char* fuel, double ratio)
{
    loadDatabases();
    auto p = std::make_unique<thermo::Propellant>(ratio);
    p->addComponent(thermo::Propellant::OXIDIZER, oxidizer, 0, 101325.0, 1.0);
    p->addComponent(thermo::Propellant::FUEL, fuel, 0, 101325.0, 1.0);
    return p;
}

// A chamber at pressure p (Pa), without ions (as NASA's program runs),
// solved with an infinite area (fcr = 0) or the contraction ratio fcr.
inline std::unique_ptr<performance::equilibrium::Chamber> solvedChamber(thermo::Propellant& propellant, double p,
                                                                        double fcr = 0, bool transport = false)
{
    auto c = std::make_unique<performance::equilibrium::Chamber>(propellant, true, false);
    c->setP(p);
    if (fcr > 0) c->setFcr(fcr);
    c->solve(fcr > 0, false, transport);
    return c;
}

// One of the example projects ("lox-lh2.cfg", ...), read.
inline std::unique_ptr<thermo::input::ConfigFile> example(const char* file)
{
    loadDatabases();
    const std::string path = std::string(ZORVAN_SOURCE_DIR) + "/examples/" + file;
    auto project = std::make_unique<thermo::input::ConfigFile>(path.c_str());
    project->read();
    return project;
}

} // namespace performance_testing
