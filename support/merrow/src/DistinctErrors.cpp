#include "util/DistinctErrors.h"

#include <string_view>
#include <vector>

namespace util {

namespace {

// A line's text as compared: without its line end, trailing blanks and
// closing full stop.
std::string_view said(std::string_view line)
{
    std::size_t end = line.size();
    while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == '\r' || line[end - 1] == ' ' ||
                       line[end - 1] == '\t'))
        --end;
    if (end > 0 && line[end - 1] == '.') --end;
    std::size_t start = 0;
    while (start < end && (line[start] == ' ' || line[start] == '\t')) ++start;
    return line.substr(start, end - start);
}

} // namespace

std::string distinctErrors(const std::string& log)
{
    // Each line with its own line end.
    std::vector<std::string_view> lines;
    const std::string_view all(log);
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? all.size() : end + 1;
        lines.push_back(all.substr(at, next - at));
        at = next;
    }
    std::string kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = said(lines[i]);
        if (text.empty()) continue;
        bool told = false;
        for (std::size_t j = 0; j < lines.size() && !told; ++j) {
            if (j == i) continue;
            const std::string_view other = said(lines[j]);
            told = other == text ? j < i : other.find(text) != std::string_view::npos;
        }
        if (!told) kept += lines[i];
    }
    return kept;
}

} // namespace util
