#pragma once

// Engines sized from the example projects: a solved performance, a chamber
// sized by thrust and a bell nozzle, kept for the whole test program (an
// analysis takes a while; the tests only read the results).

#include "design/Chamber.h"
#include "design/ParabolicNozzle.h"
#include "input/ConfigFile.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/Database.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine_testing {

// What differs from the example project.
struct Design {
    const char* file;   // "lox-lh2.cfg", ...
    double pc;          // MPa
    double ratio;       // O/F
    double areaRatio;
    double thrust;      // N, one chamber, at the ambient pressure pa
    double pa;          // Pa
    int chambers;
    double Lstar;       // m
    bool transport = false;   // solve with transport properties
};

struct Engine {
    std::unique_ptr<thermo::input::ConfigFile> project;
    std::unique_ptr<performance::TheoreticalPerformance> performance;
    std::shared_ptr<design::Chamber> chamber;
    std::unique_ptr<design::ParabolicNozzle> nozzle;
};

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

// The engine of that design, solved and sized once under `key`; its nozzle
// an 80 % bell (Tn 32, Te 8 degrees, Rn 0.382 Rt). `change` edits the
// project further before the solve.
inline Engine& sized(const std::string& key, const Design& d,
                     const std::function<void(thermo::input::ConfigFile&)>& change = {})
{
    loadDatabases();
    static std::map<std::string, Engine> cache;
    Engine& e = cache[key];
    if (e.nozzle) return e;
    const std::string path = std::string(ZORVAN_SOURCE_DIR) + "/examples/" + d.file;
    e.project = std::make_unique<thermo::input::ConfigFile>(path.c_str());
    e.project->read();
    e.project->getCombustionChamberConditions().setPressure(d.pc, thermo::input::Pressure::MPa, false);
    e.project->getPropellant().setRatio(d.ratio, thermo::input::Ratio::OF);
    e.project->getNozzleFlowOptions().setNozzleExitConditions().setAreaRatio(d.areaRatio, true);
    e.project->getEngineSize().setChambersNo(d.chambers);
    if (change) change(*e.project);
    e.performance = std::make_unique<performance::TheoreticalPerformance>(e.project.get(), false);
    e.performance->solve(d.transport);
    e.chamber = std::make_shared<design::Chamber>(e.performance.get(), nullptr);
    e.chamber->setThrust(d.thrust, d.pa);
    e.chamber->setLstar(d.Lstar);
    e.chamber->calcGeometry();
    e.nozzle = std::make_unique<design::ParabolicNozzle>(e.chamber);
    e.nozzle->calcGeometry(32, 8, 1.5, 0.382, 0.8, true);
    return e;
}

} // namespace engine_testing
