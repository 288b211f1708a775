#include "Manuals.h"

#include "ProgramPaths.h"

#include "util/System.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const manualName = "Zorvan_User_Manual.pdf";

} // namespace

QString userManualFile()
{
    const std::string program = util::System::getExecutablePath();
    if (!program.empty()) {
        const QString beside = QFileInfo(QString::fromStdString(program)).absolutePath() + "/docs/" + manualName;
        if (QFileInfo(beside).isFile()) return beside;
    }
    return QStringLiteral(ZORVAN_BUILD_DOCS_DIR) + "/" + manualName;
}

QString htmlGuideFile()
{
    return QDir(QString::fromStdString(programs::standardResourcesDirectory())).filePath("manual/index.html");
}
