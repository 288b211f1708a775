#pragma once

#include <QSettings>

// The user's preferences store: INI format, user scope, under the program's
// organisation and application names. Every window and page opens one for
// each use and keeps its state in a group of its own; the program-wide
// preferences are top-level keys.
class SettingsStore : public QSettings {
public:
    static constexpr const char* organisation = "Vellmar Labs";
    static constexpr const char* application = "Zorvan";
    static constexpr const char* domain = "vellmar-labs.example";

    SettingsStore() : QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, application) {}
};
