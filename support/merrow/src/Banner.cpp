#include "util/Banner.h"

namespace util {

const char* const BANNER = "Zorvan - liquid-propellant rocket engine analysis, version 1.3";
const char* const DELIMITER = "--------------------------------------------------------------";

} // namespace util
