#pragma once

#include <istream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace thermo {

class Species;

// Species by exact name, and the owned species in the order they were added.
using SpeciesMap = std::unordered_map<std::string, Species*>;
using SpeciesList = std::vector<std::unique_ptr<Species>>;

// Reads a species file into a database's name map and species list.
class Loader {
public:
    Loader(SpeciesMap* names, SpeciesList* species) : names(names), species(species) {}
    virtual ~Loader() = default;

    virtual void load(std::istream& in, int sourceId) = 0;

protected:
    SpeciesMap* names;
    SpeciesList* species;
};

} // namespace thermo
