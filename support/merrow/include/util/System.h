#pragma once

#include <cstdint>

namespace util {

class System {
public:
    // At least 1.
    static unsigned getNumberOfProcessors();
    // Seconds since 1970-01-01 UTC.
    static std::int64_t currentTimeSecs();
};

} // namespace util
