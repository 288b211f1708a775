#pragma once

// How many cases a long seeded or swept test runs. The release suite runs
// every one: it is the suite that checks the numbers. The sanitizer builds
// (ZORVAN_SANITIZED_TESTS, set by zorvan_add_test in
// cmake/ZorvanTesting.cmake) look for memory, undefined-behaviour and
// threading faults, which a share of the cases that still takes every road
// of the code (every coolant, jacket layout and cycle kind the sweep draws)
// finds as well as all of them, at a fraction of what an instrumented run of
// all of them costs.

namespace sweepsize {

#ifdef ZORVAN_SANITIZED_TESTS
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif

// `full` in the release build, `underSanitizers` in the sanitizer builds.
constexpr int cases(int full, int underSanitizers) { return sanitized ? underSanitizers : full; }

} // namespace sweepsize
