// Slots whose work belongs to features that come with their own windows:
// opening and saving projects and the analysis run. Until then they do
// nothing.
#include "MainWindow.h"

void MainWindow::newFile() {}
void MainWindow::open() {}
bool MainWindow::save() { return false; }
bool MainWindow::saveAs() { return false; }
void MainWindow::openRecentFile() {}
void MainWindow::runThermodynamicAnalysis() {}
void MainWindow::applyAmbientConditions() {}
void MainWindow::applyThrottling() {}

void MainWindow::prefernces()
{
    preferences.showDialog();
}
