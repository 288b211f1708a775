#include "input/ConfigFile.h"

#include "input/ConfigText.h"
#include "input/Exception.h"
#include "io/AtomicFile.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/Number.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace thermo {
namespace input {

using libconfig::Config;
using libconfig::Setting;

namespace {

const char* const versionKey = "version";

[[noreturn]] void failLoad(const std::string& path, const std::string& reason)
{
    util::Log::errorf("THERMO", "Could not load configuration file %s\n", path.c_str());
    throw Exception(0, "Could not load configuration file " + path + ": " + reason);
}

std::string parseError(const libconfig::ParseException& e)
{
    return "line " + std::to_string(e.getLine()) + ": " + e.getError();
}

std::unique_ptr<Config> newConfig()
{
    auto config = std::make_unique<Config>();
    config->setAutoConvert(true);
    return config;
}

// The text with every line ending in one line end: carriage returns at the
// ends of lines dropped, a missing final line end added.
std::string repaired(const std::string& text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t last = end;
        while (last > start && (text[last - 1] == '\r' || text[last - 1] == '\n')) --last;
        out.append(text, start, last - start);
        out += util::EOL;
        start = end + 1;
    }
    return out;
}

// A file that does not parse: its text is repaired and parsed again. The
// user's file is rewritten with the repaired text only when that parses.
std::unique_ptr<Config> repair(const std::string& path, const std::string& firstError)
{
    util::Log::warnf("THERMO", "Could not load configuration file %s. Trying to repair it...\n", path.c_str());
    std::string reason = firstError;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream whole;
        whole << in.rdbuf();
        const std::string text = repaired(whole.str());
        auto config = newConfig();
        try {
            config->readString(text);
            if (!io::AtomicFile::writeWhole(path, text))
                util::Log::warnf("THERMO", "Could not save the repaired configuration file %s\n", path.c_str());
            return config;
        } catch (const libconfig::ParseException& e) {
            reason = parseError(e);
        }
    } else {
        reason = "the file cannot be read";
    }
    util::Log::errorf("THERMO", "Could not repair configuration file %s\n", path.c_str());
    throw Exception(0, "Could not load configuration file " + path + ": " + reason);
}

// The parsed file, repaired once when it does not parse.
std::unique_ptr<Config> parse(const std::string& path)
{
    auto config = newConfig();
    try {
        config->readFile(path.c_str());
        return config;
    } catch (const libconfig::ParseException& e) {
        return repair(path, parseError(e));
    } catch (const libconfig::ConfigException&) {
        failLoad(path, io::File::exists(path.c_str()) ? "the file cannot be read" : "no such file");
    }
}

// The version a file states: a float, an integer or a number written as a
// string; VERSION when it states none. A newer version, or a text that is
// not a number, is refused with code 1.
void checkVersion(const Setting& root)
{
    if (!root.exists(versionKey)) return;
    const Setting& s = root[versionKey];
    double version = ConfigFile::VERSION;
    switch (s.getType()) {
    case Setting::TypeFloat: version = s; break;
    case Setting::TypeInt: version = static_cast<int>(s); break;
    case Setting::TypeInt64: version = static_cast<double>(static_cast<long long>(s)); break;
    case Setting::TypeString:
        if (!util::number::parse(s.c_str(), version)) {
            util::Log::errorf("THERMO", "Incorrect version of configuration file %s; expected v.%3.1f\n", s.c_str(),
                              ConfigFile::VERSION);
            throw Exception(1);
        }
        break;
    default: break;
    }
    if (version > ConfigFile::VERSION) {
        util::Log::errorf("THERMO", "Incorrect version of configuration file %3.1f; expected v.%3.1f\n", version,
                          ConfigFile::VERSION);
        throw Exception(1);
    }
}

// libconfig's failure on a setting, as the project's failure naming the file.
[[noreturn]] void failSetting(const std::string& path, const libconfig::SettingException& e)
{
    std::string setting = e.getPath();
    if (!setting.empty() && setting[0] == '.') setting.erase(0, 1);
    const bool missing = dynamic_cast<const libconfig::SettingNotFoundException*>(&e) != nullptr;
    const std::string text = "Could not read configuration file " + path + ": setting \"" + setting + "\" " +
                             (missing ? "is missing" : "has the wrong form");
    util::Log::errorf("THERMO", "%s\n", text.c_str());
    throw Exception(missing ? 3 : 7, text);
}

[[noreturn]] void failWrite(const std::string& path, const std::string& reason)
{
    const std::string text = "Could not write configuration file " + path + ": " + reason;
    util::Log::errorf("THERMO", "%s\n", text.c_str());
    throw Exception(0, text);
}

} // namespace

ConfigFile::Records::Records() : version(versionKey, VERSION), name("name", ""), info("info", "") {}

void ConfigFile::Records::read(const Setting& root)
{
    name.read(root);
    info.read(root);
    if (root.exists(generalOptions.getName().c_str())) generalOptions.read(root);
    chamberConditions.read(root);
    nozzleFlow.read(root);
    propellant.read(root);
    if (root.exists(engineSize.getName().c_str())) engineSize.read(root);
    if (root.exists("chamberCooling")) chamberCooling.emplace().read(root);
    if (root.exists(feedSystem.getName().c_str())) feedSystem.read(root);
}

void ConfigFile::Records::write(Setting& root, bool all)
{
    version.write(root, true);
    name.write(root, all);
    info.write(root, all);
    generalOptions.write(root, all);
    chamberConditions.write(root, all);
    nozzleFlow.write(root, all);
    propellant.write(root, all);
    engineSize.write(root, all);
    if (chamberCooling) chamberCooling->write(root, all);
    feedSystem.write(root, all);
}

ConfigFile::ConfigFile() = default;

ConfigFile::ConfigFile(const char* path) : io::File(path) {}

ConfigFile::ConfigFile(const ConfigFile& other) = default;

ConfigFile::~ConfigFile() = default;

void ConfigFile::read(const char* path)
{
    if (path) setPath(path);
    if (!getPath()) failLoad("", "no file name given");
    const std::string file = getPath();
    std::unique_ptr<Config> config = parse(file);
    const Setting& root = config->getRoot();
    Records fresh;
    try {
        checkVersion(root);
        fresh.read(root);
    } catch (const libconfig::SettingException& e) {
        failSetting(file, e);
    }
    records_ = std::move(fresh);
}

void ConfigFile::write(const char* path, bool all)
{
    if (!getPath() && path) setPath(path);
    const char* target = path ? path : getPath();
    if (!target) failWrite("", "no file name given");
    const std::string file = target;
    const std::string text = textFor(file, all);
    if (!io::AtomicFile::writeWhole(file, text)) failWrite(file, "the file cannot be written");
}

std::string ConfigFile::toText(bool all)
{
    return textFor(getPath() ? getPath() : "", all);
}

std::string ConfigFile::textFor(const std::string& file, bool all)
{
    auto config = newConfig();
    try {
        records_.write(config->getRoot(), all);
        return detail::configText(config->getRoot());
    } catch (const libconfig::SettingException& e) {
        failWrite(file, std::string("setting \"") + e.getPath() + "\": " + e.what());
    }
}

void ConfigFile::validate() const
{
    records_.generalOptions.validate();
    records_.chamberConditions.validate();
    records_.nozzleFlow.validate();
    records_.propellant.validate();
    records_.engineSize.validate();
    if (records_.chamberCooling) records_.chamberCooling->validate();
    records_.feedSystem.validate();
}

const ChamberCooling& ConfigFile::getChamberCooling() const
{
    return detail::held(records_.chamberCooling, "Could not obtain ChamberCooling: NULL pointer\n");
}

ChamberCooling& ConfigFile::getChamberCooling()
{
    return detail::held(records_.chamberCooling, "Could not obtain ChamberCooling: NULL pointer\n");
}

ChamberCooling& ConfigFile::setChamberCooling() { return detail::created(records_.chamberCooling); }

} // namespace input
} // namespace thermo
