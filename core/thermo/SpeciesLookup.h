#pragma once

#include <string>

namespace thermo {

class Species;

// The database species that a reactant name means: the species of that name,
// else, for a name with a trailing phase suffix such as "(a)" or "(II)", the
// species of the same name with "(cr)" (logged as a replacement). A name
// that finds nothing is logged and thrown as code 4 "Unknown species".
const Species* findReactantSpecies(const std::string& name);

} // namespace thermo
