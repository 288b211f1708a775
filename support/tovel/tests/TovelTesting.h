#pragma once

// A solved performance of an example project, shared by the tests of one
// program (the analysis takes a while and the objects are read only).

#include "input/ConfigFile.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/Database.h"

#include <map>
#include <memory>
#include <string>

namespace tovel_testing {

struct Solved {
    std::unique_ptr<thermo::input::ConfigFile> project;
    std::unique_ptr<performance::TheoreticalPerformance> performance;
};

// The example project ("lox-lh2.cfg", ...), read and solved once.
inline performance::TheoreticalPerformance& example(const char* file)
{
    static const bool loaded = [] {
        thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        thermo::Database::loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
        return true;
    }();
    (void)loaded;
    static std::map<std::string, Solved> solved;
    Solved& s = solved[file];
    if (!s.performance) {
        const std::string path = std::string(ZORVAN_SOURCE_DIR) + "/examples/" + file;
        s.project = std::make_unique<thermo::input::ConfigFile>(path.c_str());
        s.project->read();
        s.performance = std::make_unique<performance::TheoreticalPerformance>(s.project.get(), false);
        s.performance->solve(false);
    }
    return *s.performance;
}

} // namespace tovel_testing
