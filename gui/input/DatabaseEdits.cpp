#include "DatabaseEdits.h"

#include "thermo/Database.h"
#include "thermo/Species.h"

#include <exception>

void DatabaseEdits::ReleaseDatabase::operator()(thermo::Database* database) const
{
    thermo::Database::remove(database);
}

DatabaseEdits::ImportFormat DatabaseEdits::importFormat(const QString& path)
{
    if (path.endsWith(".inp", Qt::CaseInsensitive)) return ThermoFormat;
    if (path.endsWith(".daf", Qt::CaseInsensitive)) return PropepFormat;
    return UnknownFormat;
}

DatabaseEdits::ImportedDatabase DatabaseEdits::readImportFile(const QString& path)
{
    const QByteArray file = path.toUtf8();
    ImportedDatabase imported;
    try {
        switch (importFormat(path)) {
        case ThermoFormat: imported.reset(thermo::Database::preloadDatabase(file.constData())); break;
        case PropepFormat: imported.reset(thermo::Database::preloadPROPEPDatabase(file.constData())); break;
        case UnknownFormat: break;
        }
    } catch (const std::exception&) {
        // The reader has logged why and released what it had read.
        return nullptr;
    }
    // A file of some other kind reads as no species at all.
    if (imported && imported->size() == 0) imported.reset();
    return imported;
}

DatabaseEdits::DatabaseEdits(std::function<void()> beforeChange) : beforeChange(std::move(beforeChange)) {}

void DatabaseEdits::runHook() const
{
    if (beforeChange) beforeChange();
}

void DatabaseEdits::aboutToStore(const std::string& name) const
{
    if (thermo::Database::getInstance()->find(name)) runHook();
}

void DatabaseEdits::reload()
{
    runHook();
    thermo::Database::getInstance()->reload();
    modified = false;
}

int DatabaseEdits::importSpecies(thermo::Database& imported, const QStringList& names)
{
    if (names.isEmpty()) return 0;
    runHook();
    thermo::Database& working = *thermo::Database::getInstance();
    int taken = 0;
    for (const QString& name : names) {
        // Handed over with its ids cleared, so that it joins the user files.
        std::unique_ptr<thermo::Species> species(imported.remove(name.toStdString(), false));
        if (!species) continue;
        modified = true;
        working.addNewSpecies(species.get());
        species.release();
        ++taken;
    }
    return taken;
}

bool DatabaseEdits::removeSpecies(const std::string& name)
{
    thermo::Database& working = *thermo::Database::getInstance();
    const thermo::Species* species = working.find(name);
    if (!species) return false;
    const bool userDefined = working.isUserDefinedSpecies(species);
    runHook();
    // A standard species goes from the working copy only: its file is not
    // written again.
    working.remove(name, true);
    modified = true;
    return userDefined;
}

void DatabaseEdits::save()
{
    thermo::Database::saveUserDatabase();
    modified = false;
}

void DatabaseEdits::saveAs(const QString& path)
{
    thermo::Database::saveDatabase(path.toUtf8().constData(), 0);
}

bool DatabaseEdits::isStandardFile(const QString& path)
{
    return thermo::Database::getInstance()->isStandardFile(path.toUtf8().constData());
}

RoleChoice roleChoiceFromSetting(const QString& value)
{
    if (value == "fuelsOnly") return RoleChoice::Fuels;
    if (value == "oxidizersOnly") return RoleChoice::Oxidizers;
    if (value == "userDefined") return RoleChoice::UserDefined;
    return RoleChoice::Both;
}

QString roleChoiceSetting(RoleChoice choice)
{
    switch (choice) {
    case RoleChoice::Fuels: return QStringLiteral("fuelsOnly");
    case RoleChoice::Oxidizers: return QStringLiteral("oxidizersOnly");
    case RoleChoice::UserDefined: return QStringLiteral("userDefined");
    case RoleChoice::Both: break;
    }
    return QStringLiteral("both");
}
