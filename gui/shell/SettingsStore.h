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

// Sets a key only when its stored text differs: a store whose values are all
// unchanged is not written back when it closes (a write is the whole file,
// synced to disk). For texts, numbers and flags, whose stored text is their
// text.
inline void setChangedValue(QSettings& store, const QString& key, const QVariant& value)
{
    if (!store.contains(key) || store.value(key).toString() != value.toString()) store.setValue(key, value);
}
