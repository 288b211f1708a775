#include "thermo/ChemicalElement.h"

#include "thermo/Exception.h"
#include "util/Log.h"
#include "util/concurrent/CriticalSection.h"

#include <algorithm>

namespace thermo {

std::vector<std::unique_ptr<Atom>> ChemicalElement::atomList;
std::map<std::string, const Atom*> ChemicalElement::atoms;
std::vector<Atom::TYPE> ChemicalElement::metals;
util::concurrent::CriticalSection ChemicalElement::critSection;

namespace {

// Plain data, the symbols in place: a table of pointers would be relocated,
// and its pages copied, at every start of a position-independent program.
struct Row {
    char symbol[3];
    int valency;
    double weight;
    bool metal;
};

// Symbol, valence, atomic weight (g/mol) and metal flag of every kind, in
// type order.
constexpr Row table[] = {
    {"E", 0, 0.00054858026, false},  {"H", 1, 1.00794, false},       {"D", 1, 2.014102, false},
    {"HE", 0, 4.002602, false},      {"LI", 1, 6.941, true},         {"BE", 2, 9.012182, true},
    {"B", 3, 10.811, true},          {"C", 4, 12.0107, false},       {"N", 0, 14.0067, false},
    {"O", -2, 15.9994, false},       {"F", -1, 18.9984032, false},   {"NE", 0, 20.1797, false},
    {"NA", 1, 22.98976928, true},    {"MG", 2, 24.305, true},        {"AL", 3, 26.9815386, true},
    {"SI", 4, 28.0855, false},       {"P", 5, 30.973762, false},     {"S", 4, 32.065, false},
    {"CL", -1, 35.453, false},       {"AR", 0, 39.948, false},       {"K", 1, 39.0983, true},
    {"CA", 2, 40.078, true},         {"SC", 3, 44.955912, true},     {"TI", 4, 47.867, true},
    {"V", 5, 50.9415, false},        {"CR", 3, 51.9961, true},       {"MN", 2, 54.938045, true},
    {"FE", 3, 55.845, true},         {"CO", 2, 58.933195, true},     {"NI", 2, 58.6934, true},
    {"CU", 2, 63.546, true},         {"ZN", 2, 65.409, true},        {"GA", 3, 69.723, true},
    {"GE", 4, 72.64, true},          {"AS", 3, 74.9216, true},       {"SE", 4, 78.96, false},
    {"BR", -1, 79.904, false},       {"KR", 0, 83.798, false},       {"RB", 1, 85.4678, true},
    {"SR", 2, 87.62, true},          {"Y", 3, 88.90585, true},       {"ZR", 4, 91.224, true},
    {"NB", 5, 92.906, true},         {"MO", 6, 95.94, true},         {"TC", 7, 98.9063, false},
    {"RU", 3, 101.07, true},         {"RH", 3, 102.9055, true},      {"PD", 2, 106.42, true},
    {"AG", 1, 107.8682, true},       {"CD", 2, 112.411, true},       {"IN", 3, 114.818, true},
    {"SN", 4, 118.71, false},        {"SB", 3, 121.76, false},       {"TE", 4, 127.6, true},
    {"I", -1, 126.90447, false},     {"XE", 0, 131.293, false},      {"CS", 1, 132.9054519, true},
    {"BA", 2, 137.327, true},        {"LA", 3, 138.90547, true},     {"CE", 3, 140.116, true},
    {"PR", 3, 140.90765, true},      {"ND", 3, 144.242, false},      {"PM", 3, 146.9151, false},
    {"SM", 3, 150.36, false},        {"EU", 3, 151.964, false},      {"GD", 3, 157.25, true},
    {"TB", 3, 158.92535, true},      {"DY", 3, 162.5, true},         {"HO", 3, 164.93032, true},
    {"ER", 3, 167.259, true},        {"TM", 3, 168.93421, true},     {"YB", 3, 173.04, true},
    {"LU", 3, 174.967, true},        {"HF", 4, 178.49, true},        {"TA", 5, 180.9479, true},
    {"W", 6, 183.84, true},          {"RE", 7, 186.207, true},       {"OS", 4, 190.23, true},
    {"IR", 4, 192.217, true},        {"PT", 4, 195.084, true},       {"AU", 3, 196.966569, true},
    {"HG", 2, 200.59, true},         {"TL", 1, 204.3833, false},     {"PB", 2, 207.2, true},
    {"BI", 3, 208.9804, true},       {"PO", 2, 208.9824, false},     {"AT", -1, 209.9871, false},
    {"RN", 0, 222.0176, false},      {"FR", 1, 223.0197, false},     {"RA", 2, 226.0254, false},
    {"AC", 3, 227.0278, false},      {"TH", 4, 232.03806, true},     {"PA", 5, 231.03588, false},
    {"U", 6, 238.02891, false},      {"NP", 5, 237.0482, false},     {"PU", 4, 244.0642, false},
    {"AM", 3, 243.0614, false},      {"CM", 3, 247.0703, false},     {"BK", 3, 247.0703, false},
    {"CF", 3, 251.0796, false},      {"ES", 3, 252.0829, false},     {"FM", 3, 257, false},
    {"MD", 3, 258, false},           {"NO", 3, 259, false},          {"LR", 3, 260, false},
};

} // namespace

ChemicalElement::ChemicalElement(const std::string& symbol, double n) : atom_(getAtom(symbol.c_str())), number_(n)
{
    if (!atom_) {
        util::Log::errorf("THERMO", "ChemicalElement: unknown element\n");
        throw Exception(3);
    }
}

void ChemicalElement::initAtoms()
{
    critSection.enter();
    try {
        if (atoms.empty()) {
            int type = 0;
            for (const Row& row : table) {
                addAtom(static_cast<Atom::TYPE>(type), row.symbol, row.valency, row.weight);
                if (type == Atom::ELECTRON) addAtom(Atom::ELECTRON, "E-", 0, 0.0);
                ++type;
            }
        }
        if (metals.empty()) {
            int type = 0;
            for (const Row& row : table) {
                if (row.metal) metals.push_back(static_cast<Atom::TYPE>(type));
                ++type;
            }
        }
    } catch (...) {
        critSection.leave();
        throw;
    }
    critSection.leave();
}

void ChemicalElement::addAtom(Atom::TYPE type, const char* symbol, int valency, double weight)
{
    if (weight > 0) {
        if (static_cast<std::size_t>(type) != atomList.size()) {
            util::Log::errorf("THERMO", "ChemicalElement: unknown element\n");
            throw Exception(3);
        }
        atomList.push_back(std::make_unique<Atom>(type, symbol, valency, weight));
    }
    // A weight of 0 registers an alias of the kind added just before.
    if (!atomList.empty()) atoms[symbol] = atomList.back().get();
}

const Atom* ChemicalElement::getAtom(const char* symbol)
{
    if (!symbol) return nullptr;
    auto it = atoms.find(symbol);
    return it == atoms.end() ? nullptr : it->second;
}

bool ChemicalElement::isValid(const std::string& symbol) { return atoms.find(symbol) != atoms.end(); }

bool ChemicalElement::isValid(const char* symbol) { return getAtom(symbol) != nullptr; }

const std::string& ChemicalElement::getName(Atom::TYPE type) { return atomList[type]->getName(); }

double ChemicalElement::M(Atom::TYPE type, double n) { return atomList[type]->getWeight() * n; }

bool ChemicalElement::isMetal(Atom::TYPE type)
{
    // The list is the table's metal flags, once initAtoms() has made it:
    // the flag is read in place of a search of the list.
    const int kinds = static_cast<int>(sizeof(table) / sizeof(table[0]));
    return !metals.empty() && type >= 0 && type < kinds && table[type].metal;
}

std::size_t ChemicalElement::getAtomCount() { return atomList.size(); }

std::size_t ChemicalElement::getSymbolCount() { return atoms.size(); }

std::size_t ChemicalElement::getMetalCount() { return metals.size(); }

} // namespace thermo
