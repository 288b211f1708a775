#pragma once

#include "thermo/ChemicalElement.h"

#include <vector>

namespace thermo {

// An ordered list of formula entries. Built through add(), it holds at most
// one entry per kind, in order of first appearance.
class ChemicalFormula {
public:
    ChemicalFormula() = default;
    ChemicalFormula(const ChemicalFormula&) = default;
    explicit ChemicalFormula(const std::vector<ChemicalElement*>& v);
    ChemicalFormula& operator=(const ChemicalFormula&) = default;
    virtual ~ChemicalFormula();

    std::size_t size() const { return elements_.size(); }
    ChemicalElement& operator[](std::size_t i) { return elements_[i]; }
    const ChemicalElement& operator[](std::size_t i) const { return elements_[i]; }
    const std::vector<ChemicalElement>* getElements() const { return &elements_; }

    // Adds e's atoms to the entry of the same kind, or appends a copy of e.
    void add(const ChemicalElement* e);
    // Adds n atoms of e's kind.
    void add(const ChemicalElement* e, double n);
    // Adds every entry of f, its number scaled by factor.
    void add(const ChemicalFormula& f, double factor);

    // Same kinds in the same order, and numbers whose difference truncated
    // toward zero is 0 (so 2 and 2.6 count as equal).
    bool operator==(const ChemicalFormula& f) const { return *this == f.elements_; }
    bool operator==(const std::vector<ChemicalElement>& v) const;
    bool operator!=(const ChemicalFormula& f) const { return !(*this == f); }

    // Sum of the entries' weights, g/mol.
    double getM() const;

private:
    ChemicalElement* find(Atom::TYPE type);

    std::vector<ChemicalElement> elements_;
};

// Releases a formula made by the library, for callers in other libraries.
void deleteChemicalFormula(ChemicalFormula* f);

} // namespace thermo
