// The update check: started at start-up when due and on request; its
// results shown as message boxes or the new-version dialog.
#include "MainWindow.h"

#include "Prompter.h"
#include "UpdateCheck.h"
#include "UpdateChecker.h"
#include "UpdateReply.h"
#include "Version.h"

#include "util/System.h"

#include <QMutexLocker>

namespace {

void configure(UpdateChecker& checker, const Settings& preferences)
{
    checker.host = preferences.updateHost;
    checker.port = preferences.updatePort;
}

} // namespace

void MainWindow::startUpdateCheck()
{
    updateChecker = std::make_unique<UpdateChecker>(&preferences);
    connect(updateChecker.get(), SIGNAL(warning()), this, SLOT(showWarning()));
    connect(updateChecker.get(), SIGNAL(uptodate()), this, SLOT(showUptodate()));
    connect(updateChecker.get(), SIGNAL(available(QString, QString)), this, SLOT(showAvailable(QString, QString)));

    std::int64_t lastCheck = 0;
    {
        QMutexLocker lock(&preferences.lastCheckMutex);
        lastCheck = preferences.lastCheck;
    }
    // Without a server the start-up check has nothing to ask.
    if (preferences.updateHost.isEmpty() ||
        !updateCheckDue(preferences.checkForUpdates, preferences.checkInterval, lastCheck,
                        util::System::currentTimeSecs()))
        return;
    configure(*updateChecker, preferences);
    updateChecker->startCheck(false);
}

void MainWindow::checkForUpdates()
{
    // The server is set only while no check reads it; a check that runs
    // already was set up from the same preferences.
    if (!updateChecker->isRunning()) configure(*updateChecker, preferences);
    updateChecker->checkForUser();
}

void MainWindow::showUptodate()
{
    prompter().information(nullptr, tr("Update Zorvan"),
                           tr("You are already running the most recent\nversion of Zorvan %1")
                               .arg(QString::fromUtf8(editionLabel)));
}

void MainWindow::showWarning()
{
    const QString host = updateChecker && !updateChecker->host.isEmpty() ? updateChecker->host : tr("update server");
    prompter().warning(nullptr, tr("Update Zorvan"), tr("Could not check for updates:\n%1 is not available").arg(host));
}

void MainWindow::showAvailable(QString version, QString url)
{
    UpdateCheck dialog(version, url);
    prompter().exec(&dialog);
}
