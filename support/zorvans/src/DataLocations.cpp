/*
 * Works out where resources, user data and logs live. resolveDataLocations takes each non-empty
 * argument as given and fills the others from the two functions above it, so an override affects
 * only its own path.
 */
#include "DataLocations.h"

#include "util/System.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>

namespace zorvans {

namespace fs = std::filesystem;

std::string standardResourcesDirectory()
{
    std::string program = util::System::getExecutablePath();
    if (!program.empty()) {
        fs::path beside = fs::path(program).parent_path() / "resources";
        // Passing an error code makes the file check return false on an error instead of throwing,
        // which leads to the build directory below.
        std::error_code ec;
        if (fs::is_regular_file(beside / "thermo.inp", ec)) return beside.string();
    }
    return ZORVANS_BUILD_RESOURCES_DIR;
}

std::string userDataDirectory()
{
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (location.isEmpty()) location = QDir::homePath() + "/.local/share";
    location += "/Zorvan";
    location.replace("//", "/");
    return QDir(location).absolutePath().toStdString();
}

DataLocations resolveDataLocations(const std::string& resources, const std::string& usrResources,
                                   const std::string& output)
{
    // With all arguments empty and a data directory D, the user resources are D/resources and the
    // log base is D/log/script.
    DataLocations where;
    where.dataDir = userDataDirectory();
    where.resources = resources.empty() ? standardResourcesDirectory() : resources;
    where.usrResources = usrResources.empty() ? where.dataDir + "/resources" : usrResources;
    where.logBase = (output.empty() ? where.dataDir + "/log" : output) + "/script";
    return where;
}

} // namespace zorvans
