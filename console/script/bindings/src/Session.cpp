// Start and end of a scripting session: log and species databases.
#include "zorvans/Zorvans.h"

#include "DataLocations.h"
#include "ProgramPaths.h"

#include "io/File.h"
#include "thermo/Database.h"
#include "thermo/DatabaseCache.h"
#include "util/FileLogger.h"
#include "util/LineEnd.h"
#include "util/Log.h"


#include <cstdio>
#include <exception>
#include <vector>

namespace {

// Errors reach the user on standard error, apart from what the script prints
// on standard output; the log file has everything, the remarks of the file
// readers on single records included.
class ErrorStreamLogger : public util::Logger {
public:
    void write(Level level, const std::string& text) override
    {
        if (level == ERROR) std::fwrite(text.data(), 1, text.size(), stderr);
    }
    void flush() override { std::fflush(stderr); }
};

// A file that cannot be loaded is reported; the session goes on with what
// did load.
template <class Load>
void loadOrWarn(const std::string& path, const char* warning, Load load)
{
    try {
        load(path.c_str());
    } catch (const std::exception&) {
        util::Log::errorf("THERMO", warning, path.c_str(), util::EOL);
    }
}

} // namespace

void zorvanInitializeWithPath(const std::string& resources, const std::string& usrResources,
                              const std::string& output, bool withUser)
{
    using thermo::Database;
    const zorvans::DataLocations where = zorvans::resolveDataLocations(resources, usrResources, output);

    // The log's directory is made where it is missing (the default one and
    // one the caller names alike); one that cannot be made is a failure.
    programs::makeDirectory(output.empty() ? where.dataDir + "/log" : output);
    util::Log::createLog("ROOT")
        ->addLogger(new util::FileLogger(where.logBase, 10240))
        ->addLogger(new ErrorStreamLogger());
    util::Log::infof("ROOT", "Species databases from %s%s", where.resources.c_str(), util::EOL);
    if (usrResources.empty()) Database::setUsrLocation(where.dataDir.c_str());

    const std::string thermo = where.resources + "/thermo.inp";
    const std::string usrThermo = where.usrResources + "/usr_thermo.inp";
    const std::string properties = where.resources + "/properties.inp";
    const std::string usrProperties = where.usrResources + "/usr_properties.inp";
    const std::string transport = where.resources + "/trans.inp";
    auto read = [&] {
        loadOrWarn(thermo, "Could not load thermodynamics data from %s%s",
                   [](const char* path) { Database::loadDatabase(path, true); });
        if (withUser && io::File::exists(usrThermo.c_str())) {
            loadOrWarn(usrThermo, "Could not load user-defined thermodynamics data from %s%s",
                       [](const char* path) { Database::loadDatabase(path, false); });
        }
        loadOrWarn(properties, "Could not load properties data from %s%s",
                   [](const char* path) { Database::loadPropertiesDatabase(path); });
        if (withUser && io::File::exists(usrProperties.c_str())) {
            loadOrWarn(usrProperties, "Could not load user-defined properties data from %s%s",
                       [](const char* path) { Database::loadPropertiesDatabase(path); });
        }
        loadOrWarn(transport, "Could not load transport properties data from %s%s",
                   [](const char* path) { Database::loadTransportPropertiesDatabase(path); });
    };
    // From the preprocessed copy when the files are those it was made from.
    std::vector<std::string> files = {thermo, properties, transport};
    if (withUser) files.insert(files.end(), {usrThermo, usrProperties});
    thermo::DatabaseCache::load(programs::databaseCacheFile(where.dataDir, withUser ? "script" : "script-standard"),
                                files, read);
}

std::string zorvanLogFile(const std::string& output)
{
    return zorvans::resolveDataLocations("", "", output).logBase + ".log";
}

void zorvanFinalize()
{
    util::Log::finalize();
}
