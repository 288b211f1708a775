#include "thermo/ChemicalFormula.h"

#include <cmath>

namespace thermo {

ChemicalFormula::ChemicalFormula(const std::vector<ChemicalElement*>& v)
{
    elements_.reserve(v.size());
    for (const ChemicalElement* e : v) elements_.emplace_back(*e);
}

ChemicalFormula::~ChemicalFormula() = default;

ChemicalElement* ChemicalFormula::find(Atom::TYPE type)
{
    for (ChemicalElement& e : elements_) {
        if (e.getType() == type) return &e;
    }
    return nullptr;
}

void ChemicalFormula::add(const ChemicalElement* e) { add(e, e->getNumber()); }

void ChemicalFormula::add(const ChemicalElement* e, double n)
{
    if (ChemicalElement* existing = find(e->getType())) {
        existing->addNumber(n);
    } else {
        elements_.emplace_back(e, n);
    }
}

void ChemicalFormula::add(const ChemicalFormula& f, double factor)
{
    if (&f == this) {
        // Adding to itself: take the amounts first.
        const std::vector<ChemicalElement> more = f.elements_;
        for (const ChemicalElement& x : more) add(&x, x.getNumber() * factor);
        return;
    }
    // Room for all of f at once where this one starts empty (a formula made
    // of others'), instead of growing entry by entry.
    if (elements_.empty()) elements_.reserve(f.elements_.size());
    for (const ChemicalElement& x : f.elements_) add(&x, x.getNumber() * factor);
}

bool ChemicalFormula::operator==(const std::vector<ChemicalElement>& v) const
{
    if (v.size() != elements_.size()) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i].getType() != elements_[i].getType()) return false;
        if (std::trunc(v[i].getNumber() - elements_[i].getNumber()) != 0.0) return false;
    }
    return true;
}

double ChemicalFormula::getM() const
{
    double m = 0;
    for (const ChemicalElement& e : elements_) m += e.M();
    return m;
}

void deleteChemicalFormula(ChemicalFormula* f) { delete f; }

} // namespace thermo
