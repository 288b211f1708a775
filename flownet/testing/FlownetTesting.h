#pragma once

#include "flownet/FlowElement.h"
#include "thermo/Database.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <memory>
#include <string>

namespace flownet_testing {

// The standard thermodynamic data, liquid properties and transport
// coefficients, loaded once per test program.
inline void loadDatabases()
{
    static const bool loaded = [] {
        thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        thermo::Database::loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
        thermo::Database::loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
        return true;
    }();
    (void)loaded;
}

// One species at T (K) and p (Pa), mass fraction 1.
inline std::unique_ptr<thermo::Mixture> pure(const std::string& species, double T, double p = 1e5)
{
    loadDatabases();
    auto m = std::make_unique<thermo::Mixture>(thermo::_Species::MASS);
    m->addSpecies(species, T, p, 1.0);
    m->checkFractions(true);
    return m;
}

// Gives the port a fixed composition (kept over every network iteration).
inline void feed(design::MassFlowPort* port, thermo::Mixture& m) { port->addMixture(&m, 1.0, true); }

// Specific heat of a liquid from its property table, J/(kg K).
inline double tableCp(const thermo::Species* s, double T, double p)
{
    return s->getInterpolatedCp(T, p, true) * 1000.0 / s->getM();
}

inline void fixP(design::MassFlowPort* port, double p)
{
    port->setBoundaryConditions(new design::MassFlowBoundaryConditions(p, false, true));
}

inline void fixMDot(design::MassFlowPort* port, double mDot)
{
    port->setBoundaryConditions(new design::MassFlowBoundaryConditions(mDot, true, false));
}

} // namespace flownet_testing
