#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace thermo {
class Database;
}

// What the database editor does to the process-wide species database, apart
// from its widgets: reading an import file, taking species over from it,
// removing, reloading and saving, and whether the working copy holds
// changes no save has written. Every operation that deletes or replaces
// species first runs the "before change" hook, which releases the results
// that still point at them. The caller asks isInUse() first: while a batch
// analysis runs, nothing may change.
class DatabaseEdits {
public:
    struct ReleaseDatabase {
        void operator()(thermo::Database* database) const;
    };
    // A separate database read from an import file.
    using ImportedDatabase = std::unique_ptr<thermo::Database, ReleaseDatabase>;

    enum ImportFormat { UnknownFormat, ThermoFormat, PropepFormat };
    // By the file name's ending, ignoring case: ".inp" a NASA 9-coefficient
    // thermodynamic file, ".daf" a PROPEP species file.
    static ImportFormat importFormat(const QString& path);
    // The species of an import file in a separate database; null when the
    // ending is neither, the file cannot be read, is malformed or holds no
    // species. Nothing of a failed read is left behind.
    static ImportedDatabase readImportFile(const QString& path);

    explicit DatabaseEdits(std::function<void()> beforeChange = {});
    void setBeforeChange(std::function<void()> hook) { beforeChange = std::move(hook); }
    // Whether an analysis on other threads (a batch run) is reading the
    // species: the database must not change or be saved then.
    void setInUse(std::function<bool()> query) { inUse = std::move(query); }
    bool isInUse() const { return inUse && inUse(); }

    // Reads every database file again; the working copy's changes are gone.
    void reload();
    // Takes the named species out of the imported database into the working
    // copy, in order; each joins the user files and replaces a species of the
    // same name in place. Returns how many were taken; names the import does
    // not hold are skipped. A failure throws after the species taken so far.
    int importSpecies(thermo::Database& imported, const QStringList& names);
    // Deletes the species of that name from the working copy; true when it
    // was user-defined. A name the database does not hold removes nothing.
    bool removeSpecies(const std::string& name);
    // Runs the hook when the species editor is about to store a species of
    // that name: a species it replaces must not outlive what points at it.
    void aboutToStore(const std::string& name) const;
    // Writes the changed user files alone; the standard files are never
    // rewritten. thermo::Exception when a file cannot be written (the
    // changes then stay unsaved).
    void save();
    // Writes the thermodynamic data of every species to path, atomically.
    // thermo::Exception when it cannot be written.
    static void saveAs(const QString& path);
    // Whether path is one of the standard files the working copy was read
    // from (thermodynamic, properties, transport): Save As must not replace
    // it with the whole working copy.
    static bool isStandardFile(const QString& path);

    void markModified() { modified = true; }
    bool isModified() const { return modified; }

private:
    void runHook() const;

    std::function<void()> beforeChange;
    std::function<bool()> inUse;
    bool modified = false;
};

// The editor's role filter as its settings store it: "fuelsOnly",
// "oxidizersOnly", "both", "userDefined".
enum class RoleChoice { Fuels, Oxidizers, Both, UserDefined };
// Any other value is "both".
RoleChoice roleChoiceFromSetting(const QString& value);
QString roleChoiceSetting(RoleChoice choice);
