// Comparisons with outside references (NASA's CEA, textbook figures,
// published engines) and the curves of the manual's figures, written into
// the report of the running test. tools/manual/validation.py runs the test
// programs with --gtest_output=json:<file> and builds the validation tables
// and figures of the user manual from these records, so every number there
// comes from the test that checks it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace validation {

namespace detail {

// Keys are unique within a test program and sort in the order of recording.
inline std::string nextKey(char kind)
{
    static int count = 0;
    char key[16];
    std::snprintf(key, sizeof key, "%c%05d", kind, ++count);
    return key;
}

inline std::string numbers(double a, double b)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10g|%.10g", a, b);
    return text;
}

} // namespace detail

// One value of ours against its reference: the manual's table, the row (a
// case), the quantity compared, the reference value and ours.
inline void record(const std::string& table, const std::string& row, const std::string& quantity, double reference,
                   double value)
{
    ::testing::Test::RecordProperty(detail::nextKey('v'),
                                    table + "|" + row + "|" + quantity + "|" + detail::numbers(reference, value));
}

// One point (x, y) of a curve of one of the manual's figures.
inline void point(const std::string& figure, const std::string& curve, double x, double y)
{
    ::testing::Test::RecordProperty(detail::nextKey('p'), figure + "|" + curve + "|" + detail::numbers(x, y));
}

} // namespace validation
