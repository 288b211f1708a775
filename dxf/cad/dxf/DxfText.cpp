/*
 * Turns text and numbers into the value lines of a DXF file. Text is decoded from UTF-8 one
 * character at a time and rebuilt in ASCII; numbers go through std::to_chars, with dxfDouble
 * fixing six decimals on top of fixedText.
 */
#include "cad/dxf/DxfText.h"

#include <charconv>
#include <cstdio>

namespace cad {
namespace dxf {
namespace {

// Length of the UTF-8 sequence that starts with `lead`, 0 when it starts none.
int sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

} // namespace

std::string dxfTextValue(const char* text)
{
    std::string value;
    if (!text) return value;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        unsigned char c = *p;
        if (c == '\r' || c == '\n') {
            value += ' ';
            ++p;
            continue;
        }
        if (c < 0x80) {
            value += static_cast<char>(c);
            ++p;
            continue;
        }
        int length = sequenceLength(c);
        unsigned long code = length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        int i = 1;
        for (; i < length; ++i) {
            // The terminating zero is no continuation byte, so a sequence cut off by the end of
            // the text stops here and nothing past it is read.
            if ((p[i] & 0xC0) != 0x80) break;
            code = (code << 6) | (p[i] & 0x3F);
        }
        bool valid = length > 0 && i == length && !(length == 3 && code < 0x800) &&
                     !(length == 4 && (code < 0x10000 || code > 0x10FFFF)) && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            value += '?';
            // Skips a single byte, so a good character after a broken one survives.
            ++p;
            continue;
        }
        char escape[16];
        std::snprintf(escape, sizeof escape, code > 0xFFFF ? "\\U+%06lX" : "\\U+%04lX", code);
        value += escape;
        p += length;
    }
    return value;
}

std::string fixedText(double value, int decimals)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    std::string text(buffer, result.ptr);
    // -0.0000001 at six decimals gives "-0.000000", which loses its sign here; "-0.500000" keeps
    // it.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string dxfDouble(double value)
{
    return fixedText(value, 6);
}

} // namespace dxf
} // namespace cad
