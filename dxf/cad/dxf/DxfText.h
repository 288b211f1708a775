#pragma once

#include <string>

namespace cad {
namespace dxf {

// The value line of a text pair. A pair is two lines, so a carriage return or
// line feed inside a text (a project name pasted from elsewhere) becomes a
// blank. The file is read in the drawing's 8-bit code page, so characters
// outside ASCII are written as DXF Unicode escapes ("\U+00FC" for "ü"); bytes
// that are not UTF-8 become "?".
std::string dxfTextValue(const char* text);

// Formats a double as "%.6f" independently of the process locale.
std::string dxfDouble(double value);

// "%.<decimals>f", independently of the process locale; no minus sign on zero.
std::string fixedText(double value, int decimals);

} // namespace dxf
} // namespace cad
