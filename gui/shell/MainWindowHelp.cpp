// The Help menu and the log window: the about box, the two manuals and the
// log.
#include "MainWindow.h"

#include "AboutDialog.h"
#include "LogDialog.h"
#include "Manuals.h"
#include "Prompter.h"
#include "SettingsStore.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void MainWindow::about()
{
    AboutDialog dialog(this, Qt::WindowCloseButtonHint);
    prompter().exec(&dialog);
}

void MainWindow::manual()
{
    // The address in the settings, else the guide that comes with the program.
    const QString address = SettingsStore().value("onlineManualAddress").toString().trimmed();
    const QUrl url = address.isEmpty() ? QUrl::fromLocalFile(htmlGuideFile()) : QUrl::fromUserInput(address);
    const QString shown = address.isEmpty() ? QDir::toNativeSeparators(htmlGuideFile()) : address;
    if (!QDesktopServices::openUrl(url))
        prompter().warning(this, tr("Warning"),
                           tr("Unable to open external browser.\nPlease open the link %1 manually.").arg(shown));
}

void MainWindow::pdfManual()
{
    const QString file = userManualFile();
    // A missing file is a failure, whatever the desktop would make of it.
    if (!QFileInfo(file).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        prompter().warning(this, tr("Warning"),
                           tr("Unable to open user manual.\nPlease open the file %1 manually.")
                               .arg(QDir::toNativeSeparators(file)));
}

void MainWindow::showLog()
{
    if (!logDialog) logDialog = new LogDialog(this);
    logDialog->refreshLogText();
    logDialog->show();
    logDialog->raise();
    logDialog->activateWindow();
}
