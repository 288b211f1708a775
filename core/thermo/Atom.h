#pragma once

#include <string>

namespace thermo {

// One kind of chemical element. The kinds live in the element table of
// ChemicalElement, filled once per process; an atom's type is its index there.
class Atom {
public:
    // Index of the kind in the element table (0 the electron, 1 hydrogen, ...,
    // 104 lawrencium). Code and files use the numbers and the symbols.
    enum TYPE : int { ELECTRON = 0 };

    Atom(TYPE type, const std::string& name, int valency, double weight)
        : type_(type), name_(name), valency_(valency), weight_(weight)
    {
    }
    Atom(const Atom&) = default;

    TYPE getType() const { return type_; }
    // The element symbol, upper case ("HE", not "He").
    const std::string& getName() const { return name_; }
    // Valence that classifies substances as oxidizers (negative) or fuels.
    int getValency() const { return valency_; }
    // Atomic weight, g/mol.
    double getWeight() const { return weight_; }

private:
    TYPE type_;
    std::string name_;
    int valency_;
    double weight_;
};

} // namespace thermo
