#pragma once

#include <string>

// Where the programs find their standard data and keep the user's data.
namespace programs {

// The "resources" directory beside the program's real path when it holds the
// standard thermodynamic file, else the one named at build time (programs run
// from the build tree have none beside them).
std::string standardResourcesDirectory();

// The XDG data home plus "/Zorvan" (else ~/.local/share/Zorvan).
std::string userDataDirectory();

// The preprocessed species database of a program, in the per-user data
// directory (see thermo::DatabaseCache).
std::string databaseCacheFile(const std::string& dataDirectory, const std::string& program);

// Makes the directory and its parents where they are missing; a directory
// that cannot be made or written into (or a path that names something else) throws
// runtime::Exception code 0 saying which and why, so that a program never
// goes on to write a log that cannot be written.
void makeDirectory(const std::string& dir);

} // namespace programs
