#pragma once

// The log channel that the analyses write their messages, warnings and
// errors to (util::Log::createLog(thermo::LOG_CHANNEL) gives its log).

namespace thermo {

inline constexpr const char* LOG_CHANNEL = "THERMO";

} // namespace thermo
