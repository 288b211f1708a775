#include "util/CommandLine.h"

#include "runtime/Exception.h"

namespace util {

bool Option::hasName(const std::string& name) const
{
    for (const std::string& own : names_)
        if (own == name) return true;
    return false;
}

Option* CommandLine::find(const std::string& name) const
{
    for (Option* option : options_)
        if (option->hasName(name)) return option;
    return nullptr;
}

void CommandLine::parse(int argc, const char* const* argv)
{
    arguments_.clear();
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i] ? argv[i] : "";
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            arguments_.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = argument.substr(argument[1] == '-' ? 2 : 1);
        std::string value;
        bool hasValue = false;
        std::size_t equals = name.find('=');
        if (equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.erase(equals);
            hasValue = true;
        }
        Option* option = find(name);
        if (!option) throw runtime::Exception(1, "Unknown option " + argument);
        if (!hasValue && option->takesValue() && i + 1 < argc) {
            std::string next = argv[i + 1] ? argv[i + 1] : "";
            if (next.empty() || next[0] != '-' || option->acceptsDashValue(next)) {
                value = next;
                hasValue = true;
                ++i;
            }
        }
        if (hasValue) {
            if (!option->parseValue(value))
                throw runtime::Exception(1, "Invalid value \"" + value + "\" of option " + argument);
        } else if (!option->setImplied()) {
            throw runtime::Exception(1, "Missing value of option " + argument);
        }
    }
}

} // namespace util
