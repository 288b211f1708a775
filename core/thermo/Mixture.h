#pragma once

#include "thermo/Atom.h"
#include "thermo/ChemicalFormula.h"

#include <memory>
#include <string>
#include <vector>

namespace thermo {

class Species;
class Mixture;

// One component of a mixture: a species (borrowed from the database or from
// whoever made it) with its mass fraction g, mole fraction r, temperature
// (K), pressure (Pa) and an optional density (kg/m^3; 0 when none was set).
class _Species {
public:
    // The kind of fraction in which a mixture's composition is given.
    enum FractionType { MASS = 0, MOLAR = 1 };

    // A copy keeps every field, a set density included.
    _Species(const _Species& other) = default;
    _Species& operator=(const _Species& other) = default;
    virtual ~_Species();

    // T > 0: with check the species' own acceptance of T (its exception
    // passes on and leaves T unchanged), without it T as given. T <= 0: the
    // species' temperature at 298.15 K, or its reference temperature.
    // Returns the stored temperature.
    double setT(double T, bool check);
    double setP(double p) { return p_ = p; }
    double setRho(double rho) { return rho_ = rho; }

    const Species* getSpecies() const { return species_; }
    double getG() const { return g_; }
    double getR() const { return r_; }
    double getT() const { return T_; }
    double getP() const { return p_; }
    double getRho() const { return rho_; }
    // Molecular weight of the species, g/mol.
    double getM() const;

    // Same species (by database id), or a species of this formula.
    int operator==(const Species* s) const;
    int operator==(const _Species* s) const { return *this == s->species_; }
    int operator==(const ChemicalFormula& f) const;

protected:
    explicit _Species(const Species* s);
    _Species(const Species* s, double fraction, FractionType t);
    _Species(const Species* s, double T, double fraction, FractionType t);
    _Species(const Species* s, double T, double p, double fraction, FractionType t);

private:
    friend class Mixture;

    const Species* species_;
    double g_ = 0;
    double r_ = 0;
    double T_ = 0;
    double p_;
    double rho_ = 0;
};

// How far the entered fractions of a mixture may sum from 1.
constexpr double FRACTION_SUM_TOLERANCE = 1e-5;

// A list of species with their fractions, temperatures and pressures: the
// reactants of an analysis, coolants, gas-generator gases, the frozen
// composition of a nozzle section.
//
// Fractions are entered in the mixture's kind (mass or mole); the other kind
// is derived lazily by checkFractions(false), which every reader runs and
// which costs nothing while the composition is unchanged. Changing the
// composition clears that state; changing temperatures or pressures does not.
class Mixture {
public:
    explicit Mixture(_Species::FractionType t = _Species::MASS);
    Mixture(const Mixture& other);
    // Keeps the storage of its present components for the ones to come: a
    // port's composition is replaced at every iteration of a flow network.
    Mixture& operator=(const Mixture& other);
    virtual ~Mixture();

    // Merges share x other into this mixture; a consistent mixture is scaled
    // by (1 - share) first. Components of the same species at the same
    // temperature (any temperature with ignoreT) are summed, others appended:
    // the two-argument form looks the species up again by name and checks
    // its temperature, the three-argument form keeps the species object.
    virtual void addMixture(Mixture& other, double share, bool ignoreT);
    virtual void addMixture(Mixture& other, double share);
    // Density, kg/m^3: mass-weighted specific volumes of the components
    // (their set density, else their density table); 0 when empty.
    virtual double getRho();

    unsigned size() const { return static_cast<unsigned>(components_.size()); }
    // The kind the fractions are entered in, and whether those of the other
    // kind are derived already (checkFractions has run since the
    // composition last changed).
    bool isMassBased() const { return massBased_; }
    bool fractionsChecked() const { return consistent_; }
    // Code 4 for an index outside the list.
    const Species* getSpecies(int i) const;
    const _Species& _getSpecies(int i) const;
    // (So that _getSpecies(0) means the index on a mutable mixture too.)
    const _Species& _getSpecies(int i) { return static_cast<const Mixture&>(*this)._getSpecies(i); }
    // The one component of species s: code 4 when none, code 0 when several.
    _Species& _getSpecies(const Species* s);

    const Species* addSpecies(const Species* s);
    const Species* addSpecies(const Species* s, double fraction);
    const Species* addSpecies(const Species* s, double T, double fraction);
    const Species* addSpecies(const Species* s, double T, double p, double fraction);
    const Species* addSpecies(const Species* s, double T, double p, double fraction, bool checkT);
    // By name from the species database (with the phase-suffix fallback);
    // code 4 for a name that finds nothing.
    const Species* addSpecies(const std::string& name);
    const Species* addSpecies(const std::string& name, double fraction);
    const Species* addSpecies(const std::string& name, double T, double fraction);
    const Species* addSpecies(const std::string& name, double T, double p, double fraction);
    // Replaces the first component named oldName by newName's species with
    // the same fraction and temperature; returns its index. Code 4 when
    // either name finds nothing.
    unsigned replaceSpecies(const std::string& oldName, const std::string& newName);

    // Sets the fraction of the mixture's kind of component i.
    void setFraction(int i, double v);
    // Checks that the entered fractions sum to 1 (within 1e-5) and derives
    // the other kind. A wrong sum is scaled to 1 with normalize, else logged
    // and thrown (code 5 mass, 6 mole).
    void checkFractions(bool normalize);
    double getMassFraction(int i);
    double getMolarFraction(int i);

    // New copies of the components (the caller owns vector and elements).
    std::vector<_Species*>* _copyAllSpecies();
    // The components' species (the caller owns the vector only).
    std::vector<const Species*>* copyAllSpecies();
    // Exploded formula of one mole of mixture; the caller owns it.
    ChemicalFormula* copyFormula();
    // Sum of mole fraction x species valence.
    double getValence();
    // -(sum of negative valences) / (sum of positive valences) over the
    // exploded formula; code 0 when nothing is positive.
    double getEquivalenceRatio(std::vector<Atom::TYPE>& excluded);
    double getEquivalenceRatio();

    // Molar mass, g/mol (from the atomic weights of the exploded formula).
    double getM();
    // kg/mol.
    double getMm() { return getM() / 1000.0; }
    double mm() { return getMm(); }
    // kg per mole of gaseous components.
    double getMm2();

    // Enthalpy per mole of mixture, J/mol: mole-weighted component
    // enthalpies at their own temperatures and pressures.
    double H();
    double getH() { return H(); }
    // Enthalpy of one component, J/mol, times its mole fraction when weighted.
    double H(_Species* j, bool weighted);
    double getH(_Species* j, bool weighted) { return H(j, weighted); }
    // std::out_of_range for an index outside the list.
    double H(int i, bool weighted);
    double getH(int i, bool weighted) { return H(i, weighted); }
    // Internal energy per mole of mixture, J/mol.
    double U();
    double getU() { return U(); }

    // Every component to T through its species' check.
    void setT(double T);
    void setTWithoutCheck(double T);
    // With clamp, T is first pulled into each species' range.
    void setT(double T, bool clamp);
    void setP(double p);

    void removeIons();
    // Removes the condensed components whose species cannot exist at T.
    void removeCondensed(double T);

    // Composition table on the "THERMO" channel. Flags: 1 every component
    // (else those with a mole fraction of at least 1e-7), 2 long form with
    // temperature, pressure and enthalpy, 4 totals, 8 density, 0x10 exploded
    // formula, 0x80 U.S. units.
    void print(const char* title, unsigned flags);

protected:
    // Database species of that name, else of its "(cr)" form; code 4.
    const Species* findSpecies(const std::string& name);

private:
    _Species& component(int i) const;
    // A new component, in the storage of a removed one when there is one.
    template <typename... Args>
    std::unique_ptr<_Species> newComponent(Args&&... args);
    const Species* append(std::unique_ptr<_Species> c);
    // Adds a component of a species that a lookup by name found (add does
    // the adding): the mixture still holds only database species after it
    // when it did before.
    template <typename Add>
    const Species* addFound(const Species* s, Add add);
    // Whether every component holds the species database's own species of
    // its name, so that a merge by name may take the species as they are.
    // Found by lookups once and remembered until a species is added by
    // pointer or the database changes.
    bool holdsDatabaseSpecies();
    // The fraction of the mixture's kind.
    double& fraction(_Species& c) const { return massBased_ ? c.g_ : c.r_; }
    double componentDensity(const _Species& c) const;
    void merge(Mixture& other, double share, bool ignoreT, bool byName);

    std::vector<std::unique_ptr<_Species>> components_;
    // Components taken out by an assignment, reused by the next additions.
    std::vector<std::unique_ptr<_Species>> spare_;
    bool consistent_ = false;
    bool massBased_;
    // What holdsDatabaseSpecies() knows, valid while the database stays at
    // revision speciesCheckedAt_.
    enum class SpeciesCheck : unsigned char { UNKNOWN, DATABASE, OTHER };
    SpeciesCheck speciesCheck_ = SpeciesCheck::UNKNOWN;
    unsigned long speciesCheckedAt_ = 0;
};

// Releases a mixture or a component made by the library; null is ignored.
void deleteMixture(Mixture* m);
void deleteSpecies(_Species* s);

} // namespace thermo
