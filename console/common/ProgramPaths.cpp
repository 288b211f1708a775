#include "ProgramPaths.h"

#include "util/System.h"

#include <QDir>
#include <QStandardPaths>

#include <filesystem>

namespace programs {

namespace fs = std::filesystem;

std::string standardResourcesDirectory()
{
    std::string program = util::System::getExecutablePath();
    if (!program.empty()) {
        fs::path beside = fs::path(program).parent_path() / "resources";
        std::error_code ec;
        if (fs::is_regular_file(beside / "thermo.inp", ec)) return beside.string();
    }
    return ZORVAN_BUILD_RESOURCES_DIR;
}

std::string userDataDirectory()
{
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (location.isEmpty()) location = QDir::homePath() + "/.local/share";
    location += "/Zorvan";
    location.replace("//", "/");
    return QDir(location).absolutePath().toStdString();
}

} // namespace programs
