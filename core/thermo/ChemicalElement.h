#pragma once

#include "thermo/Atom.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace util {
namespace concurrent {
class CriticalSection;
}
} // namespace util

namespace thermo {

// One entry of a chemical formula: a kind of element (borrowed from the
// element table) and a number of atoms, which may be fractional in the
// exploded formulas of mixtures.
//
// The static part is the process-wide element table: the 105 kinds in type
// order, the symbol map (every symbol plus "E-" for the electron) and the
// metals. initAtoms() fills it once; it is read-only afterwards, and the
// lookups take no lock.
class ChemicalElement {
public:
    ChemicalElement(const Atom* atom, double n) : atom_(atom), number_(n) {}
    explicit ChemicalElement(const ChemicalElement* e) : atom_(e->atom_), number_(e->number_) {}
    ChemicalElement(const ChemicalElement* e, double n) : atom_(e->atom_), number_(n) {}
    // The symbol must be a valid one (isValid).
    ChemicalElement(const std::string& symbol, double n);
    ChemicalElement(const ChemicalElement&) = default;
    ChemicalElement& operator=(const ChemicalElement&) = default;

    Atom::TYPE getType() const { return atom_->getType(); }
    const Atom* getAtom() const { return atom_; }
    double getNumber() const { return number_; }
    void setNumber(double n) { number_ = n; }
    void addNumber(double x) { number_ += x; }
    // Atomic weight times number of atoms, g/mol.
    double M() const { return atom_->getWeight() * number_; }
    // Atomic weight, g/mol.
    double am() const { return atom_->getWeight(); }
    double getValence() const { return atom_->getValency() * number_; }
    bool isMetal() const { return isMetal(getType()); }
    // Same kind; the numbers are not compared.
    bool operator==(const ChemicalElement& other) const { return getType() == other.getType(); }

    // Element table.
    static void initAtoms();
    // The atom of a symbol (exact, case-sensitive), or null.
    static const Atom* getAtom(const char* symbol);
    static bool isValid(const std::string& symbol);
    static bool isValid(const char* symbol);
    // Symbol of a kind; the type must lie in 0..104.
    static const std::string& getName(Atom::TYPE type);
    // Weight of n atoms of a kind, g/mol.
    static double M(Atom::TYPE type, double n);
    static bool isMetal(Atom::TYPE type);
    // Number of kinds in the table (0 before initAtoms).
    static std::size_t getAtomCount();
    static std::size_t getSymbolCount();
    static std::size_t getMetalCount();

protected:
    static void addAtom(Atom::TYPE type, const char* symbol, int valency, double weight);

private:
    const Atom* atom_;
    double number_;

    static std::vector<std::unique_ptr<Atom>> atomList;
    static std::map<std::string, const Atom*> atoms;
    static std::vector<Atom::TYPE> metals;
    static util::concurrent::CriticalSection critSection;
};

} // namespace thermo
