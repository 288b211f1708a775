#pragma once

namespace util {

// The end of every console, log and report line the system writes.
inline constexpr const char* EOL = "\n";

} // namespace util
