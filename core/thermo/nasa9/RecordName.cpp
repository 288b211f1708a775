#include "thermo/nasa9/RecordName.h"

#include "input/ConfigText.h"
#include "util/String.h"

#include <algorithm>
#include <cstring>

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

std::string firstLine(const std::string& name, const std::string& description)
{
    std::string head = written(name, description);
    if (head.size() < 16) head.append(16 - head.size(), ' ');
    return head + "  " + description;
}

std::string unreadable(const std::string& name, const std::string& description)
{
    using input::detail::quoted;
    auto control = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const unsigned char u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7f;
        });
    };
    if (control(name)) return "species " + quoted(name.c_str()) + ": its name holds a control character";
    if (control(description))
        return "species " + quoted(name.c_str()) + ": its description " + quoted(description.c_str()) +
               " holds a control character";
    const std::string line = firstLine(name, description);
    for (const char* start : {"!", "thermo", "END PRODUCTS", "END REACTANTS", " "})
        if (line.compare(0, std::strlen(start), start) == 0)
            return "species " + quoted(name.c_str()) + ": a record's first line cannot start with " + quoted(start);
    std::string backWritten, backDescription;
    split(line, backWritten, backDescription);
    const std::string backName = decorate(backWritten, backDescription);
    if (backName == name && backDescription == description) return {};
    return "species " + quoted(name.c_str()) + ": its name and description " + quoted(description.c_str()) +
           " would read back as " + quoted(backName.c_str()) + " and " + quoted(backDescription.c_str());
}

} // namespace recordName
} // namespace nasa9
} // namespace thermo
