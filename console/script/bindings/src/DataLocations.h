#pragma once

#include <string>

namespace zorvans {

// Where a scripting session finds its data and writes its log.
struct DataLocations {
    std::string resources;    // thermo.inp, properties.inp, trans.inp
    std::string usrResources; // usr_thermo.inp, usr_properties.inp
    std::string dataDir;      // the per-user data directory
    std::string logBase;      // the log file's path without ".log"
};

// Fills in the defaults for empty arguments (see zorvanInitializeWithPath).
DataLocations resolveDataLocations(const std::string& resources, const std::string& usrResources,
                                   const std::string& output);

} // namespace zorvans
