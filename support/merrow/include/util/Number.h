#pragma once

#include <string>
#include <string_view>

namespace util {

// Locale-independent reading and writing of numbers in data files.
namespace number {

// Reads a floating-point number that fills the whole field apart from blanks
// around it. Accepts Fortran forms: a "D" exponent ("1.0D+02") and a blank
// for the sign of the exponent ("0.61205763E 00"). False when the field is
// empty or is not a number.
bool parse(std::string_view field, double& value);

// Reads an integer that fills the whole field apart from blanks around it.
bool parseInt(std::string_view field, long& value);

// printf-style formatting of one double, independent of the process locale
// (the format is one conversion such as "%.9E" or "%g").
std::string format(const char* format, double value);

// The shortest text that reads back as the same double.
std::string shortest(double value);

} // namespace number
} // namespace util
