#pragma once

#include "reaction/CandidateTable.h"
#include "reaction/Product.h"
#include "reaction/Scratch.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace thermo {
class Mixture;
class Propellant;
class Species;
class ChemicalElement;
} // namespace thermo

namespace reaction {

// Everything an equilibrium problem knows about its chemistry: the reactant
// mixture, the relevant elements and their material balance, every candidate
// product, and the product set, the candidates taking part in the present
// iteration, gases first and condensed products after, each part sorted by
// name.
//
// The candidates and their coefficients live in a table shared with every
// copy; the amounts, temperatures and cached values live here in flat
// arrays, one per value, which the Newton iteration reads directly. A copy
// therefore costs one block copy and never touches its source. Product
// objects (product(), candidate()) are made on first request and read and
// write the same arrays.
//
// One thread at a time; parallel work copies.
class ReactingMixture {
public:
    // Condensed products allowed, no ions, unless given.
    explicit ReactingMixture(thermo::Propellant& p);
    ReactingMixture(thermo::Propellant& p, bool multiphase, bool ions);
    explicit ReactingMixture(thermo::Mixture& m);
    ReactingMixture(thermo::Mixture& m, bool multiphase, bool ions);
    // Shares the candidates; takes the amounts and temperatures, and the
    // product set without its condensed products or ions when asked.
    ReactingMixture(const ReactingMixture& other, bool keepCondensed = true, bool keepIons = true);
    // A snapshot of other's product set for reading it (the derivatives of
    // a solved state): the set with the amounts, temperatures, H0~ and Cp0~
    // of its gases and every value of its condensed products (and of the
    // phases of its transition products). The gases' other values and the
    // values of the other candidates are left unset and its
    // arrays end after the last entry it holds, so that the copy costs the
    // set and not the candidates: a snapshot reads and merges its set and
    // never takes a candidate into it (nor gives its products to another
    // mixture: takeProducts() refuses it).
    struct SetOnly {};
    ReactingMixture(const ReactingMixture& other, SetOnly);
    // This snapshot becomes one of other's set, as the constructor above
    // makes it, in the storage it already holds.
    void retakeSet(const ReactingMixture& other);
    // A snapshot put aside lets go of its table and products, keeping only
    // its storage for retakeSet().
    void dropSet();
    ReactingMixture& operator=(const ReactingMixture&) = delete;
    virtual ~ReactingMixture();

    // The product set becomes the gaseous candidates (ions only when
    // allowed); condensed products enter through the phase selection.
    void reset();
    void sortProducts(bool = true);
    // Adds the names to the included and omitted lists and collects the
    // candidates again; the set is rebuilt.
    void setSpecies(const std::vector<std::string>& included, const std::vector<std::string>& omitted);
    // Ions off and the candidates collected again; the set is absent until reset().
    void removeIons();
    void setIons(bool ions) { ions_ = ions; }
    bool isIons() const { return ions_; }
    bool isMultiphase() const { return multiphase_; }

    // The product set.
    std::size_t size() const { return set_.size(); }
    std::size_t getFirstCondensed() const { return firstCondensed_; }
    std::size_t elSize() const { return table_->elementCount(); }
    const std::vector<thermo::ChemicalElement>& getElements() const { return table_->elements(); }
    // The j-th product of the set; no range check.
    Product* product(std::size_t j) { return placed_.empty() ? object(set_[j]) : placedOrObject(set_[j]); }
    double n(std::size_t j) const { return state(ProductField::N, set_[j]); }
    double ln_n(std::size_t j) const { return state(ProductField::LN_N, set_[j]); }
    double T(std::size_t j) const { return state(ProductField::T, set_[j]); }
    // Atoms of element i in the j-th product.
    double a(std::size_t i, std::size_t j) const { return table_->coefficient(i, set_[j]); }
    // Grams of element i in one mole of reactants.
    double b(std::size_t i) const { return table_->bMass(i); }
    // Gram-atoms of element i in one mole of reactants.
    double bAtoms(std::size_t i) const { return table_->bAtoms(i); }
    // Cached dimensionless values of the j-th product.
    double G0_tilde(std::size_t j) const { return state(ProductField::G_TILDE, set_[j]); }
    double H0_tilde(std::size_t j) const { return state(ProductField::H_TILDE, set_[j]); }
    double S0_tilde(std::size_t j) const { return state(ProductField::S_TILDE, set_[j]); }
    double Cp0_tilde(std::size_t j) const { return state(ProductField::CP_TILDE, set_[j]); }
    double U0_tilde(std::size_t j) const { return H0_tilde(j) - (isCondensed(j) ? 0.0 : 1.0); }
    double Cv0_tilde(std::size_t j) const { return Cp0_tilde(j) - (isCondensed(j) ? 0.0 : 1.0); }
    bool isCondensed(std::size_t j) const { return table_->entry(set_[j]).condensed; }
    double getCharge(std::size_t j) const { return table_->entry(set_[j]).charge; }
    // Molar mass of the j-th product, g/mol.
    double getM(std::size_t j) const { return table_->entry(set_[j]).M; }
    const std::string& getName(std::size_t j) const { return table_->entry(set_[j]).name; }
    // The set holds a product with p's id.
    bool contains(const Product* p) const;
    // Puts p in the j-th place of the set: product(j) returns it from now on,
    // while the flat values of the place (n(j), H0_tilde(j), ...) stay the
    // candidate's. For the merging of condensed phases of one formula into
    // one product. The mixture owns p until the set is rebuilt; a copy of the
    // mixture does not take it.
    void placeProduct(std::size_t j, std::unique_ptr<Product> p);
    // Takes the j-th product out of the set; its candidate, values and
    // object stay.
    void removeProduct(std::size_t j);
    // The set becomes the given gases (candidate entries in set order), and
    // no condensed product; values stay.
    void keepGases(const std::vector<std::uint32_t>& gases);
    // Takes the product set, amounts and temperatures of `other`, a mixture
    // over the same candidates (reactants of the same elements and options),
    // the amounts scaled from its mole of reactants to this one's by the
    // ratio of the reactants' molar masses, so they carry this mixture's
    // mass. False, and nothing changed, when the candidates differ.
    bool takeProducts(const ReactingMixture& other);

    // The candidates, in candidate order.
    std::size_t getCandidateCount() const { return table_->candidateCount(); }
    Product* candidate(std::size_t c) { return object(c); }

    // Total moles of products, and of gaseous products, per mole of reactants.
    double getN() const;
    double getResultingMixtureQuantaty() const { return getN(); }
    double getNg() const;
    double getResultingGasMixtureQuantaty() const { return getNg(); }
    // Enthalpy per mole of products, J/mol.
    double getH() const;
    // Entropy per mole of products at p (Pa), J/(mol K).
    double getS(double p) const;
    // The same per kg of products.
    double getHspec() const;
    double getSspec(double p) const;
    // Every product of the set to T (with clamp pulled into its own range);
    // returns getH(). A product that cannot take T fails with code 1.
    double setT(double T);
    double setT(double T, bool clamp);
    // The temperature at which getH() equals H (J/mol), with the composition
    // frozen; thermo::Exception code 1 when no temperature of the products'
    // data gives it.
    double setH(double H);

    // New mixtures and vectors owned by the caller. The resulting mixture is
    // the set in mole fractions, a band product as its two phases; its
    // components are database species.
    thermo::Mixture* copyInitialMixture() const;
    thermo::Mixture* copyResultingMixture() const;
    // The components of the resulting mixture as copyResultingMixture()
    // enters them (species, mole fraction, temperature), without making it.
    struct ResultingComponent {
        const thermo::Species* species;
        double x, T;
    };
    void getResultingComponents(std::vector<ResultingComponent>& out) const;
    std::vector<const thermo::Species*>* copyAllCondensedSpecies() const;
    // Molar mass of the products, kg/mol (that of copyResultingMixture()).
    double getMm() const;
    // The gases of the set that are no traces (not below
    // CandidateTable::traceLimits(), less than 1e-30 of each of their
    // elements; a NaN amount is none), their entries in set order into out,
    // which has room for getFirstCondensed(); returns their count.
    std::size_t nonTraceGases(std::uint32_t* out) const
    {
        const double* N = field(ProductField::N);
        const double* limit = table_->traceLimits();
        std::size_t count = 0;
        for (std::size_t j = 0; j < firstCondensed_; ++j) {
            const std::uint32_t c = set_[j];
            out[count] = c;
            count += !(N[c] < limit[c]);
        }
        return count;
    }

    // Condensed-phase selection. x: the last Newton solution or null; its
    // element potentials start at offset.
    // With belowRange, a substance's lowest phase is tried also a little
    // below its data (for a problem whose temperature may rise to it).
    bool checkNewCondesedPhases(double T, const double* x, int offset, bool belowRange = false);
    // Given groups, the gases evaluated as evaluateGasGroups(T, groups,
    // count) evaluates them.
    bool checkPresentCondesedPhases(double T, bool f1, bool f2, double band, const std::uint32_t* groups = nullptr,
                                    std::size_t count = 0);

    // For the equilibrium's iteration: the flat values by candidate entry.
    const CandidateTable& table() const { return *table_; }
    const std::uint32_t* setEntries() const { return set_.data(); }
    double* field(std::size_t f) { return &state_[f * stride_]; }
    const double* field(std::size_t f) const { return &state_[f * stride_]; }
    // Sets the amount of the j-th product (ln n = log n, or 0 for 0).
    void setN(std::size_t j, double n);
    void setN(std::size_t j, double n, double lnN);
    // Evaluates every gaseous product of the set that is no ion at T; false
    // when one has no data there. Gases already evaluated at T by the last
    // call are not evaluated again.
    bool evaluateGases(double T);
    // As evaluateGases(T), where the set is tableGases() and T lies inside a
    // band, for the gases of the groups of four places that start at
    // groups[0, count) and the gases after the last whole group of four
    // only; the others keep their values until the next evaluateGases().
    bool evaluateGasGroups(double T, const std::uint32_t* groups, std::size_t count);
    // The set's gases are the table's banded gases in order, entry = place
    // (CandidateTable::gasOrder()), and nothing else is a gas: the flat
    // four-wide passes apply. Kept with the set, so asking costs nothing.
    bool tableGases() const { return banded_; }

protected:
    // Collects elements, candidates and material balance again; the set is
    // absent until reset().
    void init();
    // Adds a candidate to the set; code 4 for a product that is none.
    void addProduct(Product* p);

private:
    void build(const thermo::Mixture& reactants, const std::vector<std::string>& included,
               const std::vector<std::string>& omitted);
    double state(std::size_t f, std::uint32_t c) const { return state_[f * stride_ + c]; }
    double& state(std::size_t f, std::uint32_t c) { return state_[f * stride_ + c]; }
    void setEntryN(std::uint32_t c, double n);
    // Caches the functions of entry c at T (transition products through their
    // object); code 1 where it has no data.
    void evaluate(std::uint32_t c, double T);
    double functionG0_tilde(std::uint32_t c, double T);
    double functionS0_tilde(std::uint32_t c, double T);
    long position(std::uint32_t c) const;
    void add(std::uint32_t c);
    // Whenever the set has changed: whether its gases are tableGases().
    void noteSet();
    void forgetGases() { gasesAt_ = std::numeric_limits<double>::quiet_NaN(); }
    Product* object(std::uint32_t c);
    Product* placedOrObject(std::uint32_t c);

    std::shared_ptr<const CandidateTable> table_;
    bool multiphase_;
    bool ions_;
    std::size_t stride_ = 0;
    // Unfilled: a snapshot leaves the values outside its set unset. By
    // candidate entry, stride_ values a field.
    Scratch<double> state_;
    std::vector<std::uint32_t> set_;
    std::size_t firstCondensed_ = 0;
    std::vector<std::unique_ptr<Product>> objects_;
    // Products put in place of a candidate's object, by candidate entry.
    std::vector<std::pair<std::uint32_t, std::unique_ptr<Product>>> placed_;
    // The temperature of the last evaluateGases() and its result, while no
    // gas of the set has changed since (NaN otherwise).
    double gasesAt_ = std::numeric_limits<double>::quiet_NaN();
    bool gasesAll_ = false;
    // tableGases(), brought up to date by noteSet().
    bool banded_ = false;
    // Scratch of evaluateGases(): each gas with the interval that holds T.
    std::vector<std::pair<std::uint32_t, const CandidateTable::Interval*>> intervals_;
};

// Releases a reacting mixture made by the library; null is ignored.
void deleteReactingMixture(ReactingMixture* r);

} // namespace reaction
