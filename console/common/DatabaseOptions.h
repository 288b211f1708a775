#pragma once

#include "util/CommandLine.h"

#include <string>

namespace programs {

// The species database files that every program takes on its command line:
// the standard files from the resources directory, the user's from the
// per-user data directory.
struct DatabaseOptions {
    DatabaseOptions(const std::string& resources, const std::string& dataDirectory);
    DatabaseOptions(const DatabaseOptions&) = delete;
    DatabaseOptions& operator=(const DatabaseOptions&) = delete;

    util::TOption<std::string> thermo;        // -t
    util::TOption<std::string> usrThermo;     // -ut
    util::TOption<std::string> properties;    // -p
    util::TOption<std::string> usrProperties; // -up
    util::TOption<std::string> transport;     // -tp

protected:
    // Registers the five options, with their short names, in the order above.
    void addTo(util::CommandLine& line);
};

} // namespace programs
