#pragma once

#include <cstdint>
#include <string>

namespace util {

class System {
public:
    // At least 1.
    static unsigned getNumberOfProcessors();
    // Seconds since 1970-01-01 UTC.
    static std::int64_t currentTimeSecs();
    // Absolute path of the running program with every symbolic link
    // resolved; empty when the system does not tell.
    static std::string getExecutablePath();
};

} // namespace util
