#include "thermo/nasa9/RecordName.h"

#include "util/String.h"

#include <regex>

namespace thermo {
namespace nasa9 {
namespace recordName {

namespace {

std::string trimmed(std::string text)
{
    util::String::trim(text);
    return text;
}

std::string lower(std::string text)
{
    util::String::toLowerCase(text);
    return text;
}

} // namespace

void split(const std::string& line, std::string& written, std::string& description)
{
    if (!line.empty() && line[0] == '"') {
        std::size_t close = line.find('"', 1);
        if (close != std::string::npos && close > 1) {
            written = line.substr(1, close - 1);
            description = trimmed(line.substr(close + 1));
            return;
        }
    }
    std::size_t blank = line.find(' ');
    if (blank == std::string::npos) {
        written = trimmed(line);
        description = written;
    } else {
        written = trimmed(line.substr(0, blank));
        description = trimmed(line.substr(blank + 1));
    }
}

std::string decorate(const std::string& written, const std::string& description)
{
    std::string name = written;
    const std::string d = lower(description);
    if (d.find("excited") != std::string::npos) name += " excited";
    if (d.find("structure") != std::string::npos) {
        static const std::regex structure(".*(structure|STRUCTURE)[[:space:]]?([^[:space:]]+).+",
                                          std::regex::ECMAScript | std::regex::icase);
        std::smatch match;
        if (std::regex_search(description, match, structure)) name += " " + match[2].str();
    }
    if (d.find("singlet") != std::string::npos) name += " singlet";
    if (d.find("triplet") != std::string::npos) name += " triplet";
    return name;
}

bool isLiquid(const std::string& name, const std::string& description)
{
    const std::string n = lower(name);
    const std::string d = lower(description);
    auto after0 = [](const std::string& text, const char* part) { return text.find(part, 1) != std::string::npos; };
    return after0(n, "(l)") || after0(n, "liquid") || after0(d, "(l)") || after0(d, "liquid");
}

std::string written(const std::string& name, const std::string& description)
{
    auto quoted = [](const std::string& base) {
        return base.find(' ') == std::string::npos ? base : "\"" + base + "\"";
    };
    // The shortest head of the name from which the description rebuilds the
    // whole, so names with derived suffixes are written as NASA writes them.
    for (std::size_t blank = name.find(' '); blank != std::string::npos; blank = name.find(' ', blank + 1)) {
        std::string head = name.substr(0, blank);
        if (!head.empty() && decorate(head, description) == name) return quoted(head);
    }
    return quoted(name);
}

} // namespace recordName
} // namespace nasa9
} // namespace thermo
