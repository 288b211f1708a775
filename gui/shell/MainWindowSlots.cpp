// Slots whose work belongs to features that come with their own windows:
// opening and saving projects, the analysis run and the update check. Until
// then they do nothing.
#include "MainWindow.h"

void MainWindow::newFile() {}
void MainWindow::open() {}
bool MainWindow::save() { return false; }
bool MainWindow::saveAs() { return false; }
void MainWindow::openRecentFile() {}
void MainWindow::showWarning() {}
void MainWindow::showUptodate() {}
void MainWindow::showAvailable(QString version, QString url)
{
    (void)version;
    (void)url;
}
void MainWindow::checkForUpdates() {}
void MainWindow::runThermodynamicAnalysis() {}
void MainWindow::applyAmbientConditions() {}
void MainWindow::applyThrottling() {}

void MainWindow::prefernces()
{
    preferences.showDialog();
}
