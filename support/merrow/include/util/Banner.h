#pragma once

namespace util {

// The two banner strings the console programs print at start.
extern const char* const BANNER;
extern const char* const DELIMITER;

} // namespace util
