#include "PostScript.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

QString convertPdfToPostScript(const QString& pdf, const QString& target, bool eps)
{
    QStringList arguments;
    if (eps) arguments << "-eps";
    arguments << pdf << target;
    QProcess converter;
    converter.start("pdftops", arguments);
    if (!converter.waitForStarted(10000))
        return QCoreApplication::translate("PlotDialog", "pdftops could not be started: %1")
            .arg(converter.errorString());
    if (!converter.waitForFinished(120000)) {
        converter.kill();
        converter.waitForFinished(1000);
        return QCoreApplication::translate("PlotDialog", "pdftops did not finish.");
    }
    if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0) {
        const QString message = QString::fromLocal8Bit(converter.readAllStandardError()).trimmed();
        return QCoreApplication::translate("PlotDialog", "pdftops failed (exit code %1): %2")
            .arg(converter.exitCode())
            .arg(message);
    }
    if (QFileInfo(target).size() == 0) return QCoreApplication::translate("PlotDialog", "pdftops wrote nothing.");
    return QString();
}
