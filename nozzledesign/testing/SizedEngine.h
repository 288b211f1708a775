#pragma once

// The chamber and bell nozzle the design pages' tests and the benchmark of
// their runs work on, sized from a solved analysis as the chamber page
// leaves them: 1000 kN in vacuum, L* 1.1 m, an 80 % bell.

#include "design/Chamber.h"
#include "design/ParabolicNozzle.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/Database.h"

#include <memory>

namespace sizedengine {

struct Sized {
    std::shared_ptr<design::Chamber> chamber;
    std::shared_ptr<design::Nozzle> nozzle;
};

inline Sized sizeAsThePageLeavesIt(performance::TheoreticalPerformance* analysis)
{
    Sized s;
    s.chamber = std::make_shared<design::Chamber>(analysis, nullptr);
    s.chamber->setThrust(1.0e6, 0);
    s.chamber->setLstar(1.1);
    s.chamber->calcGeometry();
    auto bell = std::make_shared<design::ParabolicNozzle>(s.chamber);
    bell->calcGeometry(32, 8, 1.5, 0.382, 0.8, true);
    s.nozzle = bell;
    return s;
}

// The standard databases, loaded once per process.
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

} // namespace sizedengine
