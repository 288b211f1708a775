#pragma once

#include "thermo/Database.h"

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The shipped NASA files and the authored fixtures of the tests.
inline const char* const STANDARD_THERMO = ZORVAN_RESOURCES_DIR "/thermo.inp";
inline const char* const STANDARD_PROPERTIES = ZORVAN_RESOURCES_DIR "/properties.inp";
inline const char* const STANDARD_TRANSPORT = ZORVAN_RESOURCES_DIR "/trans.inp";
// Liquid oxygen and hydrogen: Cp linear in T, density linear in T and p.
inline const char* const CRYOGENS = ZORVAN_SOURCE_DIR "/core/thermo/tests/data/cryogens_properties.inp";
inline const char* const INGREDIENTS = ZORVAN_SOURCE_DIR "/core/thermo/testing/data/ingredients.daf";

// The singleton holding thermo.inp and the cryogens' properties.
inline thermo::Database& standardWithCryogens()
{
    thermo::Database::loadDatabase(STANDARD_THERMO, true);
    thermo::Database::loadPropertiesDatabase(CRYOGENS);
    return *thermo::Database::getInstance();
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testing_support
