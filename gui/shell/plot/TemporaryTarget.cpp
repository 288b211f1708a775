#include "TemporaryTarget.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

TemporaryTarget::TemporaryTarget(const QString& target) : target(target)
{
    const QFileInfo info(target);
    file.setFileTemplate(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    valid = file.open();
    if (!valid) {
        error = file.errorString();
        return;
    }
    file.close();
    // A temporary file is private to its owner; the export gets the target's
    // permissions, or those of an ordinary new file.
    file.setPermissions(info.exists() ? info.permissions()
                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther);
}

bool TemporaryTarget::commit()
{
    if (!valid) return false;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file.setAutoRemove(false);
    return true;
}
