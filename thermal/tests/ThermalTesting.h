#pragma once

// A sized LOX/LH2 thrust chamber with a conical nozzle, shared by the tests
// of one program (the analysis takes a while; the tests only read it).

#include "design/Chamber.h"
#include "design/ConicalNozzle.h"
#include "input/ConfigFile.h"
#include "input/NozzleFlowOptions.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/Database.h"

#include <memory>
#include <string>

namespace thermal_testing {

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

// examples/lox-lh2.cfg (70 bar, O/F 6, area ratio 40) in a finite-area
// chamber of contraction ratio 3, solved with transport properties, sized
// for 100 kN in vacuum, with a 15-degree conical nozzle.
struct Engine {
    std::unique_ptr<thermo::input::ConfigFile> project;
    std::unique_ptr<performance::TheoreticalPerformance> performance;
    std::shared_ptr<design::Chamber> chamber;
    std::unique_ptr<design::ConicalNozzle> nozzle;
};

inline Engine makeEngine(double contraction)
{
    loadDatabases();
    Engine e;
    const std::string path = std::string(ZORVAN_SOURCE_DIR) + "/examples/lox-lh2.cfg";
    e.project = std::make_unique<thermo::input::ConfigFile>(path.c_str());
    e.project->read();
    if (contraction > 0)
        e.project->getNozzleFlowOptions().setNozzleInletConditions().setContractionAreaRatio(contraction);
    e.performance = std::make_unique<performance::TheoreticalPerformance>(e.project.get(), false);
    e.performance->solve(true);
    e.chamber = std::make_shared<design::Chamber>(e.performance.get(), nullptr);
    e.chamber->setThrust(1e5, 0);
    e.chamber->calcGeometry();
    e.nozzle = std::make_unique<design::ConicalNozzle>(e.chamber);
    e.nozzle->calcGeometry(15.0, 0.4);
    return e;
}

inline Engine& loxLh2()
{
    static Engine e = makeEngine(3.0);
    return e;
}

} // namespace thermal_testing
