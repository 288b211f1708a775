#pragma once

namespace thermo {
namespace nasa9 {

// The temperatures a record's interval may start at, K: above 0 and up to
// 20000, the end of NASA's widest tables. A data file's interval starting
// elsewhere is refused when the file loads, so no program may make or save
// such a species.
constexpr double maxIntervalStart = 20000;

inline bool isPossibleIntervalStart(double T1) { return T1 > 0 && T1 <= maxIntervalStart; }

} // namespace nasa9
} // namespace thermo
