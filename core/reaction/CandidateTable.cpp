#include "reaction/CandidateTable.h"

#include "reaction/Product.h"
#include "reaction/TransportTable.h"
#include "thermo/ChemicalFormula.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Polynomial.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/String.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <numeric>
#include <unordered_set>

namespace reaction {

namespace {

using thermo::Atom;
using thermo::ChemicalFormula;
using thermo::Species;

// Atom types run from 0 (the electron) to 104.
constexpr std::size_t ATOM_TYPES = 128;

// Half-width of the blending band around a phase transition, K.
double bandHalfWidth(const std::string& name)
{
    if (util::String::startsWith(name, "H2O(")) return 0.5;
    if (util::String::startsWith(name, "AL2O3(") || util::String::startsWith(name, "MgO(")) return 100.0;
    return 35.0;
}

CandidateTable::Entry plainEntry(const Species& s)
{
    CandidateTable::Entry e;
    e.species = &s;
    e.name = s.getName();
    e.id = s.getType();
    e.condensed = s.isCondensed();
    e.ion = s.isIon();
    e.phase = s.getCondensed();
    e.charge = s.getCharge();
    e.M = s.getM();
    e.Tmin = s.getMinimalT();
    e.Tmax = s.getMaximalT();
    return e;
}

// The trace limits of the entries (see CandidateTable::traceLimits()): per
// gas the smallest of 1e-30 b_i / |a_i| over the elements it carries, an
// element without amount (b_i = 0) giving zero; infinity (no element: a
// condensed entry) gives 0. The gases share a few terms, each (element,
// |atoms|) once, term 0 being infinity: the terms first, then each entry's
// smallest of its `width` terms.
void gasTraceLimits(std::size_t count, std::size_t width, const std::uint32_t* termOf, std::size_t terms,
                    const std::uint32_t* termElement, const double* termAtoms, const double* b, double* out)
{
    constexpr std::size_t ON_STACK = 64;
    double stack[ON_STACK];
    std::vector<double> heap(terms > ON_STACK ? terms : 0);
    double* t = terms > ON_STACK ? heap.data() : stack;
    const double inf = std::numeric_limits<double>::infinity();
    t[0] = inf;
    for (std::size_t k = 1; k < terms; ++k) {
        const double amount = b[termElement[k]];
        t[k] = amount > 0.0 ? 1e-30 * amount / termAtoms[k] : 0.0;
    }
    for (std::size_t c = 0; c < count; ++c) {
        double limit = inf;
        for (std::size_t i = 0; i < width; ++i) limit = std::min(limit, t[termOf[width * c + i]]);
        out[c] = std::isfinite(limit) ? limit : 0.0;
    }
}

} // namespace

CandidateTable::CandidateTable(const thermo::Mixture& reactants, bool multiphase, bool ions,
                               const std::vector<std::string>& included, const std::vector<std::string>& omitted)
    : reactants_(std::make_unique<thermo::Mixture>(reactants)),
      multiphase_(multiphase),
      ions_(ions),
      included_(included),
      omitted_(omitted)
{
    thermo::Mixture& m = *reactants_;
    m.checkFractions(false);
    reactantMm_ = m.getMm();

    // The relevant elements: the electron first when ions are allowed, then
    // the atoms of the reactants in order of appearance.
    if (ions_) elements_.emplace_back("E", 1.0);
    for (int r = 0; r < static_cast<int>(m.size()); ++r) {
        const ChemicalFormula& f = m._getSpecies(r).getSpecies()->getFormula();
        for (std::size_t k = 0; k < f.size(); ++k) {
            const bool known = std::any_of(elements_.begin(), elements_.end(),
                                           [&](const thermo::ChemicalElement& e) { return e == f[k]; });
            if (!known) elements_.emplace_back(&f[k], 1.0);
        }
    }

    // Material balance of one mole of reactants: each element's atoms
    // summed over the reactants in their order, as the mixture's formula
    // sums them.
    bAtoms_.assign(elements_.size(), 0.0);
    for (int r = 0; r < static_cast<int>(m.size()); ++r) {
        const thermo::_Species& component = m._getSpecies(r);
        const ChemicalFormula& f = component.getSpecies()->getFormula();
        for (std::size_t k = 0; k < f.size(); ++k) {
            const auto i = std::find(elements_.begin(), elements_.end(), f[k]) - elements_.begin();
            bAtoms_[static_cast<std::size_t>(i)] += f[k].getNumber() * component.getR();
        }
    }
    // An element that only a reactant of no share brings has no amount: its
    // balance row would be zero and the Newton system singular. It is left
    // out, and with it every product that carries it. (The electron keeps
    // its place: its balance is the zero net charge.)
    for (std::size_t i = elements_.size(); i-- > (ions_ ? 1u : 0u);) {
        if (bAtoms_[i] != 0.0) continue;
        elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(i));
        bAtoms_.erase(bAtoms_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    bMass_.assign(elements_.size(), 0.0);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        bMass_[i] = bAtoms_[i] * elements_[i].am();
        maxBMass_ = std::max(maxBMass_, bMass_[i]);
        maxBAtoms_ = std::max(maxBAtoms_, bAtoms_[i]);
    }

    shared_ = makeShared();
    s_ = shared_.get();

    traceLimits_.resize(s_->entries.size());
    gasTraceLimits(s_->entries.size(), s_->traceWidth, s_->traceTermOf.data(), s_->traceElement.size(),
                   s_->traceElement.data(), s_->traceAtoms.data(), bAtoms_.data(), traceLimits_.data());
}

// The key of the shared part: everything collect() and the steps after it
// read besides the database's species, which the database's revision stands for.
struct CandidateTable::SharedKey {
    unsigned long revision;
    bool multiphase;
    bool ions;
    std::vector<int> elements;
    std::vector<std::string> included;
    std::vector<std::string> omitted;

    bool operator==(const SharedKey& o) const
    {
        return revision == o.revision && multiphase == o.multiphase && ions == o.ions && elements == o.elements &&
               included == o.included && omitted == o.omitted;
    }
};

// The shared parts of the last few element lists, the newest last; a part of
// an older database revision is never found again and goes first. One part
// per key: tables share their candidates only when they hold the same part
// (a solve starts from another's products only then), so two threads that
// build the part of one key at once must both end up with the one kept.
class CandidateTable::SharedCache {
public:
    std::shared_ptr<const Shared> find(const SharedKey& key)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& slot : slots_) {
            if (slot.first == key) return slot.second;
        }
        return nullptr;
    }

    // The part kept for the key: one another thread added first, else this one.
    std::shared_ptr<const Shared> add(SharedKey key, std::shared_ptr<const Shared> shared)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& slot : slots_) {
            if (slot.first == key) return slot.second;
        }
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                    [&key](const auto& slot) { return slot.first.revision != key.revision; }),
                     slots_.end());
        if (slots_.size() >= CAPACITY) slots_.erase(slots_.begin());
        slots_.emplace_back(std::move(key), shared);
        return shared;
    }

private:
    static constexpr std::size_t CAPACITY = 16;
    std::mutex mutex_;
    std::vector<std::pair<SharedKey, std::shared_ptr<const Shared>>> slots_;
};

std::shared_ptr<const CandidateTable::Shared> CandidateTable::makeShared() const
{
    static SharedCache cache;
    SharedKey key{thermo::Database::getRevision(), multiphase_, ions_, {}, included_, omitted_};
    key.elements.reserve(elements_.size());
    for (const thermo::ChemicalElement& e : elements_) key.elements.push_back(e.getType());
    if (std::shared_ptr<const Shared> found = cache.find(key)) return found;

    auto shared = std::make_shared<Shared>();
    Shared& s = *shared;
    std::vector<Entry> condensed;
    collect(s, condensed);
    std::sort(s.entries.begin(), s.entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    s.gasCandidates = s.entries.size();
    s.entries.insert(s.entries.end(), condensed.begin(), condensed.end());
    if (multiphase_) createTransitProducts(s);
    else s.candidates = s.entries.size();
    setCoefficients(s);
    const std::size_t E = elements_.size();
    if (E <= 4) {
        s.A4.assign(4 * s.entries.size(), 0.0);
        for (std::size_t c = 0; c < s.entries.size(); ++c) std::copy_n(&s.A[c * E], E, &s.A4[4 * c]);
    }
    for (std::size_t c = 0; c < s.entries.size(); ++c) {
        double M = 0;
        for (std::size_t i = 0; i < E; ++i) M += s.A[c * E + i] * elements_[i].am();
        s.formulaMass.push_back(M);
    }
    rank(s);
    for (bool withIons : {false, true}) {
        std::vector<std::uint32_t>& set = s.gasSet[withIons ? 1 : 0];
        for (std::uint32_t c = 0; c < s.candidates; ++c) {
            const Entry& e = s.entries[c];
            if (!e.condensed && (withIons || !e.ion)) set.push_back(c);
        }
        std::sort(set.begin(), set.end(),
                  [&s](std::uint32_t a, std::uint32_t b) { return s.entries[a].rank < s.entries[b].rank; });
    }
    flatten(s);
    for (const Entry& e : s.entries) {
        s.neutralGas.push_back(!e.condensed && !e.ion ? 1 : 0);
        if (!e.condensed && e.ion) s.gasesNeutral = false;
        s.condensed.push_back(e.condensed ? 1 : 0);
    }
    s.smallGas.assign(s.entries.size(), 0);
    for (std::uint32_t c = 0; c < s.entries.size(); ++c) {
        if (s.entries[c].condensed) continue;
        double atoms = 0;
        for (std::size_t i = 0; i < E; ++i) atoms += std::fabs(s.A[c * E + i]);
        if (atoms > 3.0) continue;
        s.smallGas[c] = 1;
        s.smallGases.push_back(c);
    }
    // The terms of the trace limits: each element and count of its atoms
    // that a gas carries, once, after the infinity of term 0; an entry's
    // terms padded with that one to at least four.
    s.traceWidth = std::max<std::size_t>(E, 4);
    s.traceElement.push_back(0);
    s.traceAtoms.push_back(0.0);
    s.traceTermOf.assign(s.traceWidth * s.entries.size(), 0);
    for (std::size_t c = 0; c < s.entries.size(); ++c) {
        std::size_t place = 0;
        for (std::size_t i = 0; i < E && !s.entries[c].condensed; ++i) {
            const double a = std::fabs(s.A[c * E + i]);
            if (a == 0.0) continue;
            std::size_t k = 1;
            while (k < s.traceElement.size() && !(s.traceElement[k] == i && s.traceAtoms[k] == a)) ++k;
            if (k == s.traceElement.size()) {
                s.traceElement.push_back(static_cast<std::uint32_t>(i));
                s.traceAtoms.push_back(a);
            }
            s.traceTermOf[s.traceWidth * c + place++] = static_cast<std::uint32_t>(k);
        }
    }
    makeBands(s);
    const std::size_t gases = s.bands.count();
    for (std::uint32_t c = 0; c < gases; ++c) {
        s.gasOrder.push_back(c);
        s.lowestBandedTmin = std::min(s.lowestBandedTmin, s.entries[c].Tmin);
    }
    if (gases > 0 && E <= 4) {
        s.gasAtomStride = (gases + 3) / 4 * 4;
        s.gasAtoms.assign(E * s.gasAtomStride, 0.0);
        for (std::size_t c = 0; c < gases; ++c) {
            for (std::size_t i = 0; i < E; ++i) s.gasAtoms[i * s.gasAtomStride + c] = s.A[c * E + i];
        }
    }
    // A database changed while it was walked: the part is this table's only.
    if (thermo::Database::getRevision() == key.revision) return cache.add(std::move(key), std::move(shared));
    return shared;
}

CandidateTable::~CandidateTable() = default;

namespace {

std::uint64_t bitsOf(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Everything of a reactant mixture that its table is made from, as words
// compared bit for bit: the database's revision and the options, then per
// component its species (the object, and the formula the elements and the
// balance come from, so that another species made where a deleted one lived
// is not taken for it), its two fractions, temperature, pressure and
// density. A table's own copy of the mixture must be the copy it would make
// of this one: the kind of the fractions and whether the other kind is
// derived go in too.
void describe(const thermo::Mixture& m, unsigned long revision, bool multiphase, bool ions,
              std::vector<std::uint64_t>& words)
{
    words.clear();
    words.push_back(revision);
    words.push_back((multiphase ? 1u : 0u) | (ions ? 2u : 0u) | (m.isMassBased() ? 4u : 0u) |
                    (m.fractionsChecked() ? 8u : 0u));
    words.push_back(m.size());
    for (unsigned i = 0; i < m.size(); ++i) {
        const thermo::_Species& c = m._getSpecies(static_cast<int>(i));
        words.push_back(reinterpret_cast<std::uintptr_t>(c.getSpecies()));
        for (double v : {c.getG(), c.getR(), c.getT(), c.getP(), c.getRho()}) words.push_back(bitsOf(v));
        const ChemicalFormula& f = c.getSpecies()->getFormula();
        words.push_back(f.size());
        for (std::size_t k = 0; k < f.size(); ++k) {
            words.push_back(static_cast<std::uint64_t>(f[k].getType()));
            words.push_back(bitsOf(f[k].getNumber()));
        }
    }
}

// The tables this thread made last, each with the words of its mixture:
// the analyses of a batch, an optimum search's trial ratios and a pair of
// projects run in turn each find theirs. A table is never changed once
// built, so any number of reacting mixtures on any threads may share it.
struct RecentTables {
    static constexpr std::size_t CAPACITY = 8;
    struct Slot {
        std::vector<std::uint64_t> words;
        std::vector<std::string> included;
        std::vector<std::string> omitted;
        std::shared_ptr<const CandidateTable> table;
    };
    Slot slots[CAPACITY];
    std::size_t next = 0;
    std::vector<std::uint64_t> probe;
};

// This thread's tables. Reached through a call that is never inlined: the
// compiler would otherwise look the thread's block up again at each use
// rather than keep its address.
__attribute__((noinline)) RecentTables& recentTables()
{
    thread_local RecentTables tables;
    return tables;
}

} // namespace

std::shared_ptr<const CandidateTable> CandidateTable::of(const thermo::Mixture& reactants, bool multiphase, bool ions,
                                                         const std::vector<std::string>& included,
                                                         const std::vector<std::string>& omitted)
{
    RecentTables& recent = recentTables();
    const unsigned long revision = thermo::Database::getRevision();
    describe(reactants, revision, multiphase, ions, recent.probe);
    for (RecentTables::Slot& slot : recent.slots) {
        if (slot.table && slot.words == recent.probe && slot.included == included && slot.omitted == omitted)
            return slot.table;
    }
    auto table = std::make_shared<const CandidateTable>(reactants, multiphase, ions, included, omitted);
    // A table of an older database is never found again: its place is freed.
    for (RecentTables::Slot& slot : recent.slots) {
        if (slot.table && slot.words[0] != revision) slot.table.reset();
    }
    // The database changed while the table was built: it is this mixture's only.
    if (thermo::Database::getRevision() != revision) return table;
    RecentTables::Slot& slot = recent.slots[recent.next];
    recent.next = (recent.next + 1) % RecentTables::CAPACITY;
    slot.words.swap(recent.probe);
    slot.included = included;
    slot.omitted = omitted;
    slot.table = table;
    return table;
}

bool CandidateTable::admits(const Species& s, const std::uint64_t* relevant, bool& needsElectron) const
{
    // Every element of the species must be relevant; with ions, an ion's
    // electron is (the electron leads the element list).
    const std::uint64_t* mask = s.getElementMask();
    if ((mask[0] & ~relevant[0]) | (mask[1] & ~relevant[1])) return false;
    if (s.isReactantOnly()) return false;
    needsElectron = ions_ && s.carriesElectron();
    return true;
}

namespace {

void refuseRejected(const thermo::Database& db, const std::uint64_t* relevant,
                    const std::unordered_set<std::string>& only, const std::unordered_set<std::string>& never)
{
    // A record of the data files that could not be read and whose elements
    // all take part would have been a candidate: without it the equilibrium
    // is that of another chemistry, so the analysis stops here.
    for (const thermo::Database::RejectedRecord& r : db.getRejectedRecords()) {
        if (r.elements.empty() || (!only.empty() && !only.count(r.name)) || never.count(r.name)) continue;
        bool inside = true;
        for (const std::string& symbol : r.elements) {
            const thermo::Atom* atom = thermo::ChemicalElement::getAtom(symbol.c_str());
            const unsigned type = atom ? static_cast<unsigned>(atom->getType()) : 0u;
            inside = inside && atom && type < ATOM_TYPES && (relevant[type / 64] >> (type % 64) & 1u);
        }
        if (!inside || db.find(r.name)) continue;
        const std::string text = "Species " + r.name + " could not be read from " + r.file + " (line " +
                                 std::to_string(r.line) + "); it could be a product of these reactants, which "
                                 "would be missing from the equilibrium. Repair the file.";
        util::Log::errorf("THERMO", "%s%s", text.c_str(), util::EOL);
        throw thermo::Exception(4, text);
    }
}

} // namespace

void CandidateTable::collect(Shared& shared, std::vector<Entry>& condensed) const
{
    const thermo::Database& db = *thermo::Database::getInstance();
    static_assert(ATOM_TYPES == 128, "two mask words hold every atom type");
    std::uint64_t relevant[2] = {0, 0};
    for (const thermo::ChemicalElement& e : elements_) {
        const unsigned type = static_cast<unsigned>(e.getType());
        relevant[type / 64] |= std::uint64_t(1) << (type % 64);
    }
    const std::unordered_set<std::string> only(included_.begin(), included_.end());
    const std::unordered_set<std::string> never(omitted_.begin(), omitted_.end());
    refuseRejected(db, relevant, only, never);
    bool haveElectron = false;

    // One walk: the gases into the entries, the condensed species apart.
    const unsigned count = db.size();
    for (unsigned k = 0; k < count; ++k) {
        // The element and reactant tests first, without the species: they
        // turn away most of the database, and a species from the database
        // cache is made only when it passes.
        const std::uint64_t* mask = db.getElementMask(k);
        if ((mask[0] & ~relevant[0]) | (mask[1] & ~relevant[1])) continue;
        if (db.isReactantOnly(k)) continue;
        const Species* s = db[k];
        bool needsElectron = false;
        if (!admits(*s, relevant, needsElectron)) continue;
        const bool isCondensed = s->isCondensed();
        if (isCondensed && !multiphase_) continue;
        if (!only.empty() && !only.count(s->getName())) continue;
        if (!never.empty() && never.count(s->getName())) continue;
        const bool isElectron = s->getName() == "e-";
        if (isElectron && haveElectron) continue;
        if (needsElectron && !haveElectron) {
            const Species* electron = db.find("e-");
            if (!electron) {
                util::Log::errorf("THERMO", "Reacting Mixture: unknown species e-%s", util::EOL);
                throw thermo::Exception(4, "Unknown species");
            }
            shared.entries.push_back(plainEntry(*electron));
            haveElectron = true;
        }
        haveElectron = haveElectron || isElectron;
        (isCondensed ? condensed : shared.entries).push_back(plainEntry(*s));
    }
}

void CandidateTable::createTransitProducts(Shared& shared)
{
    std::vector<Entry>& entries = shared.entries;
    // The phases of each pair, held apart until every candidate is known.
    std::vector<const Species*> phases;
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count;) {
        if (!entries[i].condensed) {
            ++i;
            continue;
        }
        const ChemicalFormula& f = entries[i].species->getFormula();
        std::size_t j = i + 1;
        for (; j < count; ++j) {
            const Entry& e = entries[j];
            if (e.condensed && e.phase <= 90 && e.species->getFormula() == f) break;
        }
        if (j == count) {
            ++i;
            continue;
        }
        const double d = bandHalfWidth(entries[i].name);
        const Species* L;
        const Species* H;
        double Tt;
        if (entries[j].species->getMinimalT() > entries[i].species->getMinimalT()) {
            L = entries[i].species;
            H = entries[j].species;
            Tt = L->getMaximalT();
        } else {
            L = entries[j].species;
            H = entries[i].species;
            Tt = H->getMinimalT();
        }
        entries.erase(entries.begin() + static_cast<long>(j));
        entries.erase(entries.begin() + static_cast<long>(i));
        count -= 2;

        const auto low = static_cast<std::uint32_t>(phases.size());
        phases.push_back(L);
        phases.push_back(H);

        Entry lowPhase = plainEntry(*L);
        lowPhase.kind = LOW_PHASE;
        lowPhase.phase = 99;
        lowPhase.condensed = true;
        lowPhase.T2 = Tt - d;
        lowPhase.Tmax = Tt - d;
        lowPhase.first = low;
        lowPhase.family = static_cast<std::int32_t>(low);

        Entry highPhase = plainEntry(*H);
        highPhase.kind = HIGH_PHASE;
        highPhase.phase = 101;
        highPhase.condensed = true;
        highPhase.T1 = Tt + d;
        highPhase.Tmin = Tt + d;
        highPhase.first = low + 1;
        highPhase.family = static_cast<std::int32_t>(low);

        Entry band = plainEntry(*L);
        band.kind = BAND;
        band.phase = 100;
        band.condensed = true;
        band.T1 = band.Tmin = Tt - d;
        band.T2 = band.Tmax = Tt + d;
        band.first = low;
        band.second = low + 1;
        band.family = static_cast<std::int32_t>(low);
        band.id *= 10000;
        band.name = transitName(band.name);

        entries.push_back(lowPhase);
        entries.push_back(highPhase);
        entries.push_back(band);
    }
    shared.candidates = entries.size();
    for (Entry& e : entries) {
        if (e.kind == PLAIN) continue;
        e.first += static_cast<std::uint32_t>(shared.candidates);
        e.second += static_cast<std::uint32_t>(shared.candidates);
    }
    for (const Species* s : phases) {
        Entry e = plainEntry(*s);
        e.kind = PHASE;
        entries.push_back(e);
    }
}

void CandidateTable::setCoefficients(Shared& shared) const
{
    const std::vector<Entry>& entries = shared.entries;
    std::vector<double>& A = shared.A;
    const std::size_t E = elements_.size();
    int index[ATOM_TYPES];
    std::fill(index, index + ATOM_TYPES, -1);
    for (std::size_t i = 0; i < E; ++i) index[elements_[i].getType()] = static_cast<int>(i);
    A.assign(entries.size() * E, 0.0);
    for (std::size_t c = 0; c < entries.size(); ++c) {
        const ChemicalFormula& f = entries[c].species->getFormula();
        for (std::size_t k = 0; k < f.size(); ++k) {
            const int i = index[f[k].getType()];
            if (i >= 0) A[c * E + static_cast<std::size_t>(i)] += f[k].getNumber();
        }
    }
}

void CandidateTable::rank(Shared& shared)
{
    std::vector<Entry>& entries = shared.entries;
    // Gases first, then by the phase number of the species data, then by name.
    std::vector<std::uint32_t> order(shared.candidates);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&entries](std::uint32_t a, std::uint32_t b) {
        const int pa = entries[a].species->getCondensed(), pb = entries[b].species->getCondensed();
        if (pa != pb) return pa < pb;
        return entries[a].name < entries[b].name;
    });
    for (std::size_t r = 0; r < order.size(); ++r) entries[order[r]].rank = static_cast<std::uint32_t>(r);
}

void CandidateTable::flatten(Shared& shared)
{
    std::vector<Entry>& entries = shared.entries;
    std::vector<Interval>& intervals = shared.intervals;
    static const double exponents[7] = {-2, -1, 0, 1, 2, 3, 4};
    std::size_t count = 0;
    for (const Entry& e : entries) count += e.species->getIntervalSize();
    intervals.reserve(count);
    for (Entry& e : entries) {
        const Species& s = *e.species;
        bool standard = s.getIntervalSize() > 0;
        for (unsigned k = 0; k < s.getIntervalSize() && standard; ++k) {
            const thermo::Polynomial& p = *s.getInterval(k);
            standard = p.getNe() == 7 && p.getNa() == 7 && p.getNb() == 2;
            for (unsigned i = 0; i < 7 && standard; ++i) standard = p.getE(static_cast<int>(i)) == exponents[i];
        }
        if (!standard) continue;
        e.firstInterval = static_cast<std::uint32_t>(intervals.size());
        e.intervalCount = s.getIntervalSize();
        for (unsigned k = 0; k < s.getIntervalSize(); ++k) {
            const thermo::Polynomial& p = *s.getInterval(k);
            Interval in{};
            in.T1 = p.getT1();
            in.T2 = p.getT2();
            for (int i = 0; i < 7; ++i) in.a[i] = p.getA(i);
            const double* a = in.a;
            in.b0 = p.getB(0);
            in.b1 = p.getB(1);
            in.h[0] = a[3] / 2;
            in.h[1] = a[4] / 3;
            in.h[2] = a[5] / 4;
            in.h[3] = a[6] / 5;
            in.s[0] = -a[0] / 2;
            in.s[1] = a[4] / 2;
            in.s[2] = a[5] / 3;
            in.s[3] = a[6] / 4;
            intervals.push_back(in);
        }
    }
}

// The bands of `count` gases of 9-coefficient data, gas k being entry
// entryOf(k).
template <class EntryOf>
GasBands CandidateTable::bandsOf(const Shared& s, std::size_t count, EntryOf entryOf)
{
    std::vector<double> bounds;
    for (std::size_t k = 0; k < count; ++k) {
        const Entry& e = s.entries[entryOf(k)];
        const Interval* first = s.intervals.data() + e.firstInterval;
        bounds.push_back(GAS_EXTENSION * first->T1);
        for (const Interval* i = first; i != first + e.intervalCount; ++i) {
            bounds.push_back(i->T1);
            bounds.push_back(i->T2);
        }
    }
    return GasBands(count, std::move(bounds), [&s, entryOf](std::size_t k, double T, double* rows) {
        const Interval* i = findGasInterval(s, entryOf(k), T);
        if (!i) return false;
        std::copy(i->a, i->a + 7, rows + GasBands::A0);
        rows[GasBands::B0] = i->b0;
        rows[GasBands::B1] = i->b1;
        std::copy(i->h, i->h + 4, rows + GasBands::H0);
        std::copy(i->s, i->s + 4, rows + GasBands::S0);
        return true;
    });
}

void CandidateTable::makeBands(Shared& s)
{
    std::size_t gases = 0;
    while (gases < s.entries.size() && !s.entries[gases].condensed) ++gases;
    for (std::size_t c = 0; c < gases; ++c) {
        if (s.entries[c].ion || s.entries[c].intervalCount == 0) return; // gas by gas
    }
    s.bands = bandsOf(s, gases, [](std::size_t k) { return static_cast<std::uint32_t>(k); });
    const std::vector<std::uint32_t>& small = s.smallGases;
    s.smallBands = bandsOf(s, small.size(), [&small](std::size_t k) { return small[k]; });
}

bool CandidateTable::evaluateSpecies(std::size_t c, const thermo::TemperaturePowers& t,
                                     thermo::StandardState& out) const
{
    const Species& s = *s_->entries[c].species;
    const thermo::Polynomial* p = s.findInterval(t.T);
    if (!p && !s_->entries[c].condensed && s.getIntervalSize() > 0 && !s.isSingleTemperature() &&
        t.T < s.getMinimalT() && t.T >= GAS_EXTENSION * s.getMinimalT()) {
        p = s.getInterval(0);
    }
    if (!p) return false;
    p->evaluate(t, out);
    return true;
}

const TransportTable& CandidateTable::transport() const
{
    if (const TransportTable* built = s_->transportBuilt.load(std::memory_order_acquire)) return *built;
    // Built from this table, but it reads only the shared entries.
    std::call_once(s_->transportOnce, [this] {
        s_->transport = std::make_unique<const TransportTable>(*this);
        s_->transportBuilt.store(s_->transport.get(), std::memory_order_release);
    });
    return *s_->transport;
}

long CandidateTable::findId(int id) const
{
    for (std::size_t c = 0; c < s_->candidates; ++c) {
        if (s_->entries[c].id == id) return static_cast<long>(c);
    }
    return -1;
}

} // namespace reaction
