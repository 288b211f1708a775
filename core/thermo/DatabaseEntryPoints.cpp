#include "thermo/DatabaseEntryPoints.h"

#include "thermo/ChemicalElement.h"
#include "thermo/Database.h"

void setDatabaseUsrLocation(const char* directory) { thermo::Database::setUsrLocation(directory); }

void loadThermodynamicsDatabase(const char* path, bool clearFirst)
{
    thermo::ChemicalElement::initAtoms();
    thermo::Database::loadDatabase(path, clearFirst);
}

void loadPropertiesDatabase(const char* path) { thermo::Database::loadPropertiesDatabase(path); }

void loadTransportPropertiesDatabase(const char* path) { thermo::Database::loadTransportPropertiesDatabase(path); }
