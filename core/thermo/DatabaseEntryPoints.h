#pragma once

// The library's free entry points for the species database, called by the
// programs at start-up. Each forwards to the database; failures reach the
// caller as the database throws them.

// Directory of the user's "resources/usr_thermo.inp" and
// "resources/usr_properties.inp".
void setDatabaseUsrLocation(const char* directory);
// Builds the element table, then loads a thermodynamic file, optionally
// emptying the database first.
void loadThermodynamicsDatabase(const char* path, bool clearFirst);
void loadPropertiesDatabase(const char* path);
void loadTransportPropertiesDatabase(const char* path);
