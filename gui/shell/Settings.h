#pragma once

#include <QDialog>
#include <QMutex>

#include <cstdint>

class QCheckBox;
class QComboBox;

// The user's program-wide preferences, and the modal "Preferences" dialog
// that edits them. They are the top-level keys of the settings store; they
// reach the store only through save(), when the main window writes its
// settings.
class Settings : public QDialog {
    Q_OBJECT
public:
    Settings();

    // Reads the keys; an older store kept them in a group "General",
    // which is then read instead and removed.
    void load();
    // Writes the keys at the top level and synchronises the store.
    void save();
    // Builds the widgets on first use, shows the members and runs the dialog.
    int showDialog();

    bool clearLogBeforeRunning = true;
    // true: results in SI units; false: U.S. customary units.
    bool outputMetricSystem = true;
    bool checkForUpdates = true;
    // 0 at program start, 1 once a day, 2 once a week, 3 once a month; -1 no
    // valid choice.
    int checkInterval = 0;
    // Seconds of the last completed update exchange; guarded by lastCheckMutex.
    std::int64_t lastCheck = 0;
    QMutex lastCheckMutex;
    // The update server ("updateHost", "updatePort"); without a host no
    // check connects anywhere.
    QString updateHost;
    int updatePort = 80;

public slots:
    void ok();
    void cancel();

private:
    void buildDialog();

    QCheckBox* clearLogBox = nullptr;
    QComboBox* unitsSelector = nullptr;
    QCheckBox* updateBox = nullptr;
    QComboBox* intervalSelector = nullptr;
};
