#include "ProgramPaths.h"

#include "runtime/Exception.h"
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

std::string databaseCacheFile(const std::string& dataDirectory, const std::string& program)
{
    return dataDirectory + "/cache/" + program + "-database.bin";
}

void makeDirectory(const std::string& dir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) throw runtime::Exception(0, "Could not create directory " + dir + ": " + ec.message());
}

} // namespace programs
