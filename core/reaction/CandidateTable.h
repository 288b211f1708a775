#pragma once

#include "reaction/GasBands.h"
#include "thermo/ChemicalElement.h"
#include "thermo/StandardState.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace thermo {
class Mixture;
class Species;
} // namespace thermo

namespace reaction {

class TransportTable;

// The chemistry of one reactant mixture: the elements that matter, their
// amounts in one mole of reactants, and every candidate product with its
// atoms of each element. Built once and never changed afterwards, so a
// reacting mixture and all its copies share one table, whatever thread each
// copy runs on.
//
// Entries [0, candidateCount()) are the candidates in candidate order: the
// gases sorted by name, the condensed species in database order, then the
// transition products (low phase, high phase, band) of each substance that
// has two condensed phases of one formula. The two phases of such a pair
// follow as hidden entries: they are no candidates, but hold the amounts and
// values the transition products hand to them.
//
// The candidates depend only on the database, the elements and the options,
// not on the amounts: tables of the same elements and options (another O/F,
// the next analysis of a batch) share them, until the database changes.
class CandidateTable {
public:
    enum Kind : unsigned char { PLAIN, LOW_PHASE, BAND, HIGH_PHASE, PHASE };

    struct Entry {
        // The database species whose data the entry uses (for a transition
        // product: the low phase, for the high-phase product the high one).
        const thermo::Species* species = nullptr;
        std::string name;
        int id = 0;
        Kind kind = PLAIN;
        bool condensed = false;
        bool ion = false;
        int phase = 0;       // getCondensed(): 99, 100, 101 for transition products
        double charge = 0;
        double M = 0;        // g/mol
        double T1 = 0;       // own bounds of a transition product; 0 = none
        double T2 = 0;
        double Tmin = 0;     // getMinimalT(), getMaximalT()
        double Tmax = 0;
        std::uint32_t first = 0;  // phase entries of a transition product
        std::uint32_t second = 0;
        std::uint32_t rank = 0;   // place in the order of a product set
        // The transition products of one substance share a family; -1 for
        // any other entry.
        std::int32_t family = -1;
        // The entry's temperature intervals in the table's flat form; none
        // when the species' data are not of the 9-coefficient form.
        std::uint32_t firstInterval = 0;
        std::uint32_t intervalCount = 0;
    };

    // Collects the candidates of a reactant mixture from the species
    // database, walked by index without its lock. With ions allowed the
    // electron is the first element and ions bring in "e-"; a database
    // without "e-" is logged and thrown as thermo::Exception code 4. A
    // non-empty included list admits only its names; omitted names never
    // become candidates.
    CandidateTable(const thermo::Mixture& reactants, bool multiphase, bool ions,
                   const std::vector<std::string>& included, const std::vector<std::string>& omitted);
    // The table of these reactants and options: one built before on this
    // thread from a mixture of the same species, formulas, fractions,
    // temperatures, pressures and densities, with the same options and
    // lists, while the database stands (every analysis of a batch builds the
    // same one); else a new table. Failures as the constructor.
    static std::shared_ptr<const CandidateTable> of(const thermo::Mixture& reactants, bool multiphase, bool ions,
                                                    const std::vector<std::string>& included,
                                                    const std::vector<std::string>& omitted);
    CandidateTable(const CandidateTable&) = delete;
    CandidateTable& operator=(const CandidateTable&) = delete;
    ~CandidateTable();

    std::size_t candidateCount() const { return s_->candidates; }
    // The gases lead the candidates: the first condensed one is entry gasCandidateCount().
    std::size_t gasCandidateCount() const { return s_->gasCandidates; }
    std::size_t entryCount() const { return s_->entries.size(); }
    const Entry& entry(std::size_t c) const { return s_->entries[c]; }
    // The atoms of each relevant element in entry c, contiguous.
    const double* coefficients(std::size_t c) const { return &s_->A[c * elements_.size()]; }
    double coefficient(std::size_t i, std::size_t c) const { return s_->A[c * elements_.size() + i]; }
    // With at most four elements, the atoms of entry c in four places (zeros
    // after the last element), for sums four elements at a time; null with
    // more elements.
    const double* coefficients4(std::size_t c) const { return s_->A4.empty() ? nullptr : &s_->A4[4 * c]; }
    // Grams per mole of entry c from the atomic weights of its formula (as a
    // mixture computes molar masses).
    double formulaMass(std::size_t c) const { return s_->formulaMass[c]; }
    // Those of every entry, by entry.
    const double* formulaMasses() const { return s_->formulaMass.data(); }

    // One temperature interval of NASA's 9-coefficient form, with the
    // coefficients that the integrals divide already divided:
    // h = {a3/2, a4/3, a5/4, a6/5}, s = {-a0/2, a4/2, a5/3, a6/4}.
    struct Interval {
        double T1, T2;
        double a[7];
        double b0, b1;
        double h[4];
        double s[4];

        // Cp0/R, H0/(R T), S0/R and G0/(R T): three independent Horner
        // chains in T and the terms in 1/T.
        void evaluate(const thermo::TemperaturePowers& t, thermo::StandardState& out) const
        {
            const double T = t.T;
            out.Cp0_tilde = (a[0] * t.invT2 + a[1] * t.invT) + (a[2] + T * (a[3] + T * (a[4] + T * (a[5] + T * a[6]))));
            out.H0_tilde = (-a[0] * t.invT2 + (a[1] * t.lnT + b0) * t.invT) +
                           (a[2] + T * (h[0] + T * (h[1] + T * (h[2] + T * h[3]))));
            out.S0_tilde = (s[0] * t.invT2 - a[1] * t.invT) + (a[2] * t.lnT + b1) +
                           T * (a[3] + T * (s[1] + T * (s[2] + T * s[3])));
            out.G0_tilde = out.H0_tilde - out.S0_tilde;
        }
    };

    // The first interval of a plain or phase entry that holds T; null where
    // none does or the entry's data are not of the 9-coefficient form
    // (isFlat() false).
    const Interval* findInterval(std::size_t c, double T) const { return findInterval(*s_, c, T); }
    bool isFlat(std::size_t c) const { return s_->entries[c].intervalCount > 0; }
    // As findInterval, but a gas below its data, down to GAS_EXTENSION of its
    // lowest temperature, takes its lowest interval: NASA's program extends
    // the gas data so, and a cold nozzle exit depends on it.
    const Interval* findGasInterval(std::size_t c, double T) const { return findGasInterval(*s_, c, T); }
    static constexpr double GAS_EXTENSION = 0.8;

    // Cp0/R, H0/(R T), S0/R and G0/(R T) of a plain or phase entry, as the
    // species gives them; false where it has no data at T (nothing written).
    bool evaluate(std::size_t c, const thermo::TemperaturePowers& t, thermo::StandardState& out) const
    {
        if (!isFlat(c)) return evaluateSpecies(c, t, out);
        const Interval* i = s_->entries[c].condensed ? findInterval(c, t.T) : findGasInterval(c, t.T);
        if (!i) return false;
        i->evaluate(t, out);
        return true;
    }

    // A gas that is no ion: the common case, tested without the entry.
    bool isNeutralGas(std::size_t c) const { return s_->neutralGas[c] != 0; }
    // No gaseous candidate is an ion: every gas of a set is neutral.
    bool gasesNeutral() const { return s_->gasesNeutral; }
    // The polynomials of the leading entries [0, gasBands().count()) by
    // temperature band: every gaseous candidate when all of them are neutral
    // and of the 9-coefficient form, none otherwise.
    const GasBands& gasBands() const { return s_->bands; }
    // The atoms of the banded gases by element: element i of gas c at
    // [i * gasAtomStride() + c], the stride a multiple of four with zeros
    // after the last gas. Null without bands or with more than four elements.
    const double* gasAtoms() const { return s_->gasAtoms.empty() ? nullptr : s_->gasAtoms.data(); }
    std::size_t gasAtomStride() const { return s_->gasAtomStride; }
    // 0, 1, ..., gasBands().count() - 1: the banded gases' entries in order.
    const std::uint32_t* gasOrder() const { return s_->gasOrder.data(); }
    // The lowest temperature of the banded gases' data (1e300 without bands).
    double lowestBandedTmin() const { return s_->lowestBandedTmin; }
    // Whether entry c is a gas of at most three atoms (a small gas: the
    // equilibrium of the small gases alone starts a hot one), and the small
    // gaseous candidates in entry order.
    bool isSmallGas(std::size_t c) const { return s_->smallGas[c] != 0; }
    const std::vector<std::uint32_t>& smallGases() const { return s_->smallGases; }
    // The polynomials of smallGases() by temperature band, gas k of the
    // bands being smallGases()[k]; empty where gasBands() is.
    const GasBands& smallGasBands() const { return s_->smallBands; }
    // The gaseous candidates in the order of a product set (by rank), ions
    // among them or not: the set a reacting mixture starts from.
    const std::vector<std::uint32_t>& gasSet(bool withIons) const { return s_->gasSet[withIons ? 1 : 0]; }

    std::size_t elementCount() const { return elements_.size(); }
    const std::vector<thermo::ChemicalElement>& elements() const { return elements_; }
    // Grams of element i in one mole of reactants, and gram-atoms.
    double bMass(std::size_t i) const { return bMass_[i]; }
    double bAtoms(std::size_t i) const { return bAtoms_[i]; }
    double maxBMass() const { return maxBMass_; }
    double maxBAtoms() const { return maxBAtoms_; }
    // Per entry, the amount below which a gas holds less than 1e-30 of every
    // element it carries: its terms in the Newton system's sums are then far
    // below their rounding. Zero (never below) for condensed entries and for
    // a gas of an element without amount (the electron).
    const double* traceLimits() const { return traceLimits_.data(); }

    const thermo::Mixture& reactants() const { return *reactants_; }
    // Molar mass of the reactants, kg/mol.
    double reactantMm() const { return reactantMm_; }
    bool multiphase() const { return multiphase_; }
    bool ions() const { return ions_; }
    const std::vector<std::string>& included() const { return included_; }
    const std::vector<std::string>& omitted() const { return omitted_; }
    // The candidate with that product id, or -1.
    long findId(int id) const;
    // Both tables hold the same candidates in the same order (tables of the
    // same elements and options).
    bool sharesCandidates(const CandidateTable& other) const { return s_ == other.s_; }
    // The transport coefficients of the gaseous candidates, gathered on the
    // first request (from any thread).
    const TransportTable& transport() const;

private:
    // The part shared by the tables of one element list and options.
    struct Shared {
        std::vector<Entry> entries;
        std::size_t candidates = 0;
        std::size_t gasCandidates = 0;
        std::vector<double> A;
        std::vector<double> A4;
        std::vector<double> formulaMass;
        std::vector<Interval> intervals;
        std::vector<unsigned char> neutralGas;
        bool gasesNeutral = true;
        std::vector<unsigned char> condensed;
        GasBands bands;
        std::vector<double> gasAtoms;
        std::size_t gasAtomStride = 0;
        std::vector<std::uint32_t> gasOrder;
        double lowestBandedTmin = 1e300;
        std::vector<unsigned char> smallGas;
        std::vector<std::uint32_t> smallGases;
        GasBands smallBands;
        std::vector<std::uint32_t> gasSet[2];
        // The distinct terms of the trace limits (element, |atoms|; term 0
        // none), and each entry's terms at [traceWidth * c, traceWidth * (c + 1)).
        std::vector<std::uint32_t> traceElement;
        std::vector<double> traceAtoms;
        std::vector<std::uint32_t> traceTermOf;
        std::size_t traceWidth = 4;
        mutable std::once_flag transportOnce;
        mutable std::unique_ptr<const TransportTable> transport;
        // The table once built: an analysis asks for it at every station,
        // and a load is all a later asking costs (the once flag's own test
        // looks the thread's storage up).
        mutable std::atomic<const TransportTable*> transportBuilt{nullptr};
    };
    struct SharedKey;
    class SharedCache;

    static const Interval* findInterval(const Shared& s, std::size_t c, double T)
    {
        const Entry& e = s.entries[c];
        const Interval* i = s.intervals.data() + e.firstInterval;
        const Interval* end = i + e.intervalCount;
        for (; i != end; ++i) {
            if (i->T1 <= T && T <= i->T2) return i;
        }
        return nullptr;
    }
    static const Interval* findGasInterval(const Shared& s, std::size_t c, double T)
    {
        if (const Interval* i = findInterval(s, c, T)) return i;
        const Entry& e = s.entries[c];
        if (e.intervalCount == 0) return nullptr;
        const Interval* first = s.intervals.data() + e.firstInterval;
        return T < first->T1 && T >= GAS_EXTENSION * first->T1 ? first : nullptr;
    }
    static void makeBands(Shared& s);
    template <class EntryOf>
    static GasBands bandsOf(const Shared& s, std::size_t count, EntryOf entryOf);
    bool evaluateSpecies(std::size_t c, const thermo::TemperaturePowers& t, thermo::StandardState& out) const;
    std::shared_ptr<const Shared> makeShared() const;
    static void flatten(Shared& s);
    // The admitted gases into the entries, the condensed species into `condensed`.
    void collect(Shared& s, std::vector<Entry>& condensed) const;
    bool admits(const thermo::Species& s, const std::uint64_t* relevant, bool& needsElectron) const;
    static void createTransitProducts(Shared& s);
    void setCoefficients(Shared& s) const;
    static void rank(Shared& s);

    std::unique_ptr<thermo::Mixture> reactants_;
    double reactantMm_ = 0;
    bool multiphase_;
    bool ions_;
    std::vector<std::string> included_;
    std::vector<std::string> omitted_;
    std::vector<thermo::ChemicalElement> elements_;
    std::vector<double> bMass_;
    std::vector<double> bAtoms_;
    double maxBMass_ = 0;
    double maxBAtoms_ = 0;
    std::vector<double> traceLimits_;
    std::shared_ptr<const Shared> shared_;
    const Shared* s_ = nullptr; // shared_.get()
};

} // namespace reaction
