#pragma once

// Solved performances of the example projects, shared by the tests of one
// program (an analysis takes a while; the tests only read the results).

#include "input/ConfigFile.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/Database.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tovel_testing {

// The example project ("lox-lh2.cfg", ...), changed by `change` when given,
// solved once under the name `key`.
inline performance::TheoreticalPerformance& solved(const std::string& key, const char* file,
                                                   const std::function<void(thermo::input::ConfigFile&)>& change = {})
{
    struct Solved {
        std::unique_ptr<thermo::input::ConfigFile> project;
        std::unique_ptr<performance::TheoreticalPerformance> performance;
    };
    static const bool loaded = [] {
        thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        thermo::Database::loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
        return true;
    }();
    (void)loaded;
    static std::map<std::string, Solved> cache;
    Solved& s = cache[key];
    if (!s.performance) {
        const std::string path = std::string(ZORVAN_SOURCE_DIR) + "/examples/" + file;
        s.project = std::make_unique<thermo::input::ConfigFile>(path.c_str());
        s.project->read();
        if (change) change(*s.project);
        s.performance = std::make_unique<performance::TheoreticalPerformance>(s.project.get(), false);
        s.performance->solve(false);
    }
    return *s.performance;
}

// LOX/LH2 at 70 bar, O/F 6, area ratio 40, infinite-area chamber.
inline performance::TheoreticalPerformance& loxLh2()
{
    return solved("lox-lh2", "lox-lh2.cfg");
}

// The same propellant in a finite-area chamber of contraction ratio 3.
inline performance::TheoreticalPerformance& loxLh2FiniteArea()
{
    return solved("lox-lh2 fac", "lox-lh2.cfg", [](thermo::input::ConfigFile& p) {
        p.getNozzleFlowOptions().setNozzleInletConditions().setContractionAreaRatio(3.0);
    });
}

// The same propellant without nozzle flow: a chamber equilibrium only.
inline performance::TheoreticalPerformance& loxLh2WithoutNozzle()
{
    return solved("lox-lh2 no nozzle", "lox-lh2.cfg", [](thermo::input::ConfigFile& p) {
        p.getNozzleFlowOptions().setCalculateNozzleFlow(false);
    });
}

} // namespace tovel_testing
