#include "util/Number.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace util {
namespace number {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view stripped(std::string_view field)
{
    while (!field.empty() && isBlank(field.front())) field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back())) field.remove_suffix(1);
    return field;
}

} // namespace

bool parse(std::string_view field, double& value)
{
    field = stripped(field);
    if (field.empty() || field.size() > 64) return false;
    // Normalise the Fortran forms into a plain buffer: D exponent, blank exponent sign.
    char buffer[72];
    std::size_t n = 0;
    bool exponent = false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c == 'D' || c == 'd' || c == 'E' || c == 'e') {
            if (exponent) return false;
            exponent = true;
            buffer[n++] = 'e';
            // "E 00", "E  00": the blank stands for a plus sign.
            while (i + 1 < field.size() && field[i + 1] == ' ') ++i;
            continue;
        }
        if (isBlank(c)) return false;
        buffer[n++] = c;
    }
    const char* begin = buffer;
    const char* end = buffer + n;
    if (*begin == '+') ++begin;
    if (begin == end) return false;
    auto result = std::from_chars(begin, end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end;
}

bool parseInt(std::string_view field, long& value)
{
    field = stripped(field);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return false;
    auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

std::string format(const char* format, double value)
{
    // snprintf under the thread's own "C" locale: independent of the process
    // locale and safe while other threads run.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    locale_t previous = uselocale(cLocale);
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, format, value);
    std::string text;
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buffer) {
        text.assign(buffer, static_cast<std::size_t>(n));
    } else if (n >= 0) {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::snprintf(&text[0], text.size(), format, value);
        text.resize(static_cast<std::size_t>(n));
    }
    uselocale(previous);
    return text;
}

std::string shortest(double value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace number
} // namespace util
