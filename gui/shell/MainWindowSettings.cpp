// The stored window settings, the window title and the current file.
#include "MainWindow.h"

#include "GuiHelpers.h"
#include "SettingsStore.h"
#include "Version.h"

#include "ThermalAnalysis.h"
#include "DatabaseEditor.h"
#include "PropellantBatch.h"
#include "ThermoBatch.h"
#include "ThermoPerformance.h"

#include <QAction>
#include <QFileInfo>
#include <QSplitter>

void MainWindow::readSettings()
{
    preferences.load();

    restoreWindowGeometry(this, "MainWindow", QSize(850, 600));
    SettingsStore store;
    store.beginGroup("MainWindow");
    if (store.contains("splitter"))
        splitter->restoreState(store.value("splitter").toByteArray());
    else
        splitter->setSizes({150, 400});

    if (store.value("express", false).toBool())
        expressAction->setChecked(true);
    else
        extendedAction->setChecked(true);
    toggleMode();

    // The stored list follows a project given on the command line; an entry
    // already present moves to the newest place, and only the 4 newest stay.
    const int stored = store.beginReadArray("recentFiles");
    QStringList files;
    for (int i = 0; i < stored && i < MaxRecentFiles; ++i) {
        store.setArrayIndex(i);
        files.append(store.value("file").toString());
    }
    store.endArray();
    store.endGroup();
    if (!currentFile.empty()) {
        const QString current = QString::fromStdString(currentFile);
        files.removeAll(current);
        files.append(current);
    }
    for (const QString& file : recentFiles)
        if (!files.contains(file)) files.prepend(file);
    while (files.size() > MaxRecentFiles) files.removeFirst();
    recentFiles = files;
    updateRecentFileActions();

    trace("ThermoPerformance::loadSettings");
    chamberPerformance->loadSettings();
    trace("ThermoBatch::loadSettings");
    nestedAnalysis->loadSettings();
    trace("PropellantBatch::loadSettings");
    propellantAnalysis->loadSettings();
    trace("ThermalAnalysis::loadSettings");
    thermalAnalysis->loadSettings();
    trace("DatabaseEditor::loadSettings");
    databaseEditor->loadSettings();

    writeSettings();
}

void MainWindow::writeSettings()
{
    preferences.save();

    SettingsStore store;
    store.beginGroup("MainWindow");
    store.setValue("geometry", saveGeometry());
    store.setValue("splitter", splitter->saveState());
    store.setValue("fileName", QString::fromStdString(currentFile));
    store.setValue("express", isExpressMode());
    store.beginWriteArray("recentFiles");
    for (int i = 0; i < recentFiles.size() && i < MaxRecentFiles; ++i) {
        store.setArrayIndex(i);
        store.setValue("file", recentFiles.at(i));
    }
    store.endArray();
    store.endGroup();
    store.sync();

    trace("ThermoPerformance::saveSettings");
    chamberPerformance->saveSettings();
    trace("ThermoBatch::saveSettings");
    nestedAnalysis->saveSettings();
    trace("PropellantBatch::saveSettings");
    propellantAnalysis->saveSettings();
    trace("ThermalAnalysis::saveSettings");
    thermalAnalysis->saveSettings();
    trace("DatabaseEditor::saveSettings");
    databaseEditor->saveSettings();
}

void MainWindow::updateWindowTitle(const char* path)
{
    const QString edition = QString::fromUtf8(editionLabel);
    if (path && *path)
        setWindowTitle(tr("Zorvan Suite (%1) - %2").arg(edition, displayFileName(QString::fromUtf8(path))));
    else
        setWindowTitle(tr("Zorvan Suite (%1)").arg(edition));
}

const char* MainWindow::setCurrentFile(const char* path)
{
    currentFile = path ? path : "";
    if (currentFile.empty()) return currentFile.c_str();
    const QString file = QString::fromUtf8(currentFile.c_str());
    const int present = recentFiles.indexOf(file);
    if (present >= 0)
        recentFiles.removeAt(present);
    else if (recentFiles.size() == MaxRecentFiles)
        recentFiles.removeFirst();
    recentFiles.append(file);
    updateRecentFileActions();
    return currentFile.c_str();
}

void MainWindow::updateRecentFileActions()
{
    // The constructor records the project before the menus exist.
    if (!recentFileSeparator) return;
    const int n = qMin(int(recentFiles.size()), int(MaxRecentFiles));
    for (int k = 0; k < n; ++k) {
        const QString& file = recentFiles.at(recentFiles.size() - 1 - k);
        recentFileActions[k]->setText(tr("&%1 %2").arg(k + 1).arg(displayFileName(file)));
        recentFileActions[k]->setData(file);
        recentFileActions[k]->setVisible(true);
    }
    recentFileSeparator->setVisible(!recentFiles.isEmpty());
}

QString MainWindow::displayFileName(const QString& path)
{
    return QFileInfo(path).fileName();
}
