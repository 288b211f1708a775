#include "reaction/ReactingMixture.h"

#include "math/Lanes.h"
#include "reaction/ThreadShelf.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/VectorClones.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace reaction {

using thermo::constants::R;
using F = ProductField;
using Entry = CandidateTable::Entry;

// Construction.

ReactingMixture::ReactingMixture(thermo::Propellant& p) : ReactingMixture(p, true, false) {}

ReactingMixture::ReactingMixture(thermo::Propellant& p, bool multiphase, bool ions)
    : multiphase_(multiphase), ions_(ions)
{
    // The candidate table keeps a copy of its own.
    build(p.mixture(), {}, {});
}

ReactingMixture::ReactingMixture(thermo::Mixture& m) : ReactingMixture(m, true, false) {}

ReactingMixture::ReactingMixture(thermo::Mixture& m, bool multiphase, bool ions) : multiphase_(multiphase), ions_(ions)
{
    build(m, {}, {});
}

namespace {

// The value blocks of mixtures that ended on this thread: an analysis makes
// a mixture for its chamber and copies it for its throat and its exit, each
// block a few kilobytes (the candidates times the fields), too large for
// the allocator's quick reuse. Whoever takes one writes every value.
using StateShelf = ValueShelf<Scratch<double>, 4>;

// The fields a snapshot holds of its gases.
constexpr std::size_t SNAPSHOT_GAS_FIELDS[] = {F::N, F::T, F::H_TILDE, F::CP_TILDE};

} // namespace

ReactingMixture::ReactingMixture(const ReactingMixture& other, bool keepCondensed, bool keepIons)
    : table_(other.table_), multiphase_(other.multiphase_), ions_(other.ions_), stride_(other.stride_)
{
    StateShelf::take(state_);
    state_.assign(other.state_.begin(), other.state_.end());
    if (keepCondensed && keepIons) {
        // The same set: its gases are counted already (every change of a
        // set counts them again), and walking the candidates' entries to
        // count them anew costs a cache miss a product on each copy.
        set_ = other.set_;
        firstCondensed_ = other.firstCondensed_;
        banded_ = other.banded_;
        return;
    }
    set_.reserve(other.set_.size());
    for (std::uint32_t c : other.set_) {
        const Entry& e = table_->entry(c);
        if ((e.condensed && !keepCondensed) || (e.ion && !keepIons)) continue;
        set_.push_back(c);
        if (!e.condensed) ++firstCondensed_;
    }
    noteSet();
}

ReactingMixture::ReactingMixture(const ReactingMixture& other, SetOnly)
    : table_(other.table_), multiphase_(other.multiphase_), ions_(other.ions_)
{
    retakeSet(other);
}

void ReactingMixture::retakeSet(const ReactingMixture& other)
{
    std::tie(table_, multiphase_, ions_) = std::tie(other.table_, other.multiphase_, other.ions_);
    set_ = other.set_;
    firstCondensed_ = other.firstCondensed_;
    banded_ = other.banded_;
    // The products of an earlier set read arrays that are about to change.
    objects_.clear();
    placed_.clear();
    forgetGases();
    gasesAll_ = false;
    // The entries run up to the last the snapshot holds, the gases' first
    // (entry = place): the arrays are as long as the set reaches, not as
    // the candidates. The gases of a banded set are the entries 0, 1, ...
    // in order: one block a field.
    const std::size_t block = banded_ ? firstCondensed_ : 0;
    // The condensed products whole, and the phases of their transition
    // products (their objects read them).
    const auto eachCondensed = [this](auto&& take) {
        for (std::size_t j = firstCondensed_; j < set_.size(); ++j) {
            const std::uint32_t c = set_[j];
            take(c);
            const Entry& e = table_->entry(c);
            if (e.kind == CandidateTable::PLAIN || e.kind == CandidateTable::PHASE) continue;
            take(e.first);
            if (e.kind == CandidateTable::BAND) take(e.second);
        }
    };
    std::size_t reach = block;
    for (std::size_t j = block; j < firstCondensed_; ++j) reach = std::max<std::size_t>(reach, set_[j] + 1);
    eachCondensed([&reach](std::uint32_t c) { reach = std::max<std::size_t>(reach, c + 1); });
    stride_ = reach;
    state_.resize(F::COUNT * stride_);
    // Of the gases, the fields the derivatives and the transport properties
    // read; copying the others would cost as much again.
    for (std::size_t f : SNAPSHOT_GAS_FIELDS) {
        std::copy(other.field(f), other.field(f) + block, field(f));
        for (std::size_t j = block; j < firstCondensed_; ++j) state(f, set_[j]) = other.state(f, set_[j]);
    }
    eachCondensed([&](std::uint32_t c) {
        for (std::size_t f = 0; f < F::COUNT; ++f) state_[f * stride_ + c] = other.state(f, c);
    });
}

void ReactingMixture::dropSet()
{
    objects_.clear();
    placed_.clear();
    set_.clear();
    table_.reset();
}

ReactingMixture::~ReactingMixture()
{
    // The products' objects read the block: they go first.
    objects_.clear();
    placed_.clear();
    if (state_.capacity() > 0) StateShelf::keep(std::move(state_));
}

bool ReactingMixture::takeProducts(const ReactingMixture& other)
{
    if (&other == this) return true;
    if (!table_->sharesCandidates(*other.table_) || multiphase_ != other.multiphase_ || ions_ != other.ions_ ||
        stride_ != other.stride_) {
        return false;
    }
    // Same candidates, same layout: the product objects stay bound to these
    // arrays.
    std::copy(other.state_.begin(), other.state_.end(), state_.begin());
    const double scale = table_->reactantMm() / other.table_->reactantMm();
    const double lnScale = std::log(scale);
    double* N = field(F::N);
    double* LNN = field(F::LN_N);
    for (std::size_t c = 0; c < stride_; ++c) {
        N[c] *= scale;
        if (!table_->entry(c).condensed) LNN[c] += lnScale;
    }
    set_ = other.set_;
    firstCondensed_ = other.firstCondensed_;
    banded_ = other.banded_;
    placed_.clear();
    forgetGases();
    return true;
}

void deleteReactingMixture(ReactingMixture* r) { delete r; }

void ReactingMixture::build(const thermo::Mixture& reactants, const std::vector<std::string>& included,
                            const std::vector<std::string>& omitted)
{
    table_ = CandidateTable::of(reactants, multiphase_, ions_, included, omitted);
    stride_ = table_->entryCount();
    if (state_.capacity() == 0) StateShelf::take(state_);
    state_.assign(F::COUNT * stride_, 0.0);
    std::fill(field(F::SHARE), field(F::SHARE) + stride_, 0.5);
    objects_.clear();
    placed_.clear();
    set_.clear();
    firstCondensed_ = 0;
    banded_ = false;
    forgetGases();
}

void ReactingMixture::init()
{
    // The table goes on living in the copies that share it.
    std::shared_ptr<const CandidateTable> old = table_;
    build(old->reactants(), old->included(), old->omitted());
}

// The product set.

void ReactingMixture::reset()
{
    forgetGases();
    placed_.clear();
    set_.clear();
    // Room for every candidate once, so that neither this nor a later
    // admission of a condensed product grows the set.
    set_.reserve(table_->candidateCount());
    const std::vector<std::uint32_t>& gases = table_->gasSet(ions_);
    set_.assign(gases.begin(), gases.end());
    firstCondensed_ = set_.size();
    noteSet();
}

void ReactingMixture::sortProducts(bool)
{
    const CandidateTable& t = *table_;
    const auto byRank = [&t](std::uint32_t a, std::uint32_t b) { return t.entry(a).rank < t.entry(b).rank; };
    // The ranks are distinct: a set already in order (a new one, built in
    // candidate order) is the sorted set.
    if (!std::is_sorted(set_.begin(), set_.end(), byRank)) std::sort(set_.begin(), set_.end(), byRank);
    firstCondensed_ = static_cast<std::size_t>(std::count_if(
        set_.begin(), set_.end(), [&t](std::uint32_t c) { return !t.entry(c).condensed; }));
    noteSet();
}

void ReactingMixture::setSpecies(const std::vector<std::string>& included, const std::vector<std::string>& omitted)
{
    std::vector<std::string> in = table_->included(), out = table_->omitted();
    in.insert(in.end(), included.begin(), included.end());
    out.insert(out.end(), omitted.begin(), omitted.end());
    std::shared_ptr<const CandidateTable> old = table_;
    build(old->reactants(), in, out);
    reset();
}

void ReactingMixture::removeIons()
{
    ions_ = false;
    init();
}

long ReactingMixture::position(std::uint32_t c) const
{
    for (std::size_t j = 0; j < set_.size(); ++j) {
        if (set_[j] == c) return static_cast<long>(j);
    }
    return -1;
}

bool ReactingMixture::contains(const Product* p) const
{
    return std::any_of(set_.begin(), set_.end(), [&](std::uint32_t c) { return table_->entry(c).id == p->getType(); });
}

void ReactingMixture::add(std::uint32_t c)
{
    if (!table_->entry(c).condensed) forgetGases();
    set_.push_back(c);
    sortProducts();
}

void ReactingMixture::addProduct(Product* p)
{
    const long c = p ? table_->findId(p->getType()) : -1;
    if (c < 0) {
        util::Log::errorf("THERMO", "Reacting Mixture: unknown species%s", util::EOL);
        throw thermo::Exception(4, "Unknown species");
    }
    add(static_cast<std::uint32_t>(c));
}

Product* ReactingMixture::object(std::uint32_t c)
{
    if (objects_.size() != stride_) objects_.resize(stride_);
    if (objects_[c]) return objects_[c].get();
    const Entry& e = table_->entry(c);
    std::unique_ptr<Product> p;
    if (e.kind == CandidateTable::PLAIN || e.kind == CandidateTable::PHASE) {
        p = std::make_unique<Product>(*e.species);
    } else {
        auto t = std::make_unique<TransitionProduct>(*e.species, e.T1, e.T2);
        t->setFirstPhase(object(e.first));
        if (e.kind == CandidateTable::BAND) t->setSecondPhase(object(e.second));
        t->ownsPhases_ = false; // the phases are this mixture's objects
        p = std::move(t);
    }
    p->bind(&state_[c], stride_, table_->coefficients(c), table_->elementCount());
    objects_[c] = std::move(p);
    return objects_[c].get();
}

Product* ReactingMixture::placedOrObject(std::uint32_t c)
{
    for (auto& p : placed_) {
        if (p.first == c) return p.second.get();
    }
    return object(c);
}

void ReactingMixture::placeProduct(std::size_t j, std::unique_ptr<Product> p)
{
    const std::uint32_t c = set_[j];
    for (auto& placed : placed_) {
        if (placed.first == c) {
            placed.second = std::move(p);
            return;
        }
    }
    placed_.emplace_back(c, std::move(p));
}

void ReactingMixture::keepGases(const std::vector<std::uint32_t>& gases)
{
    forgetGases();
    placed_.clear();
    set_ = gases;
    firstCondensed_ = set_.size();
    noteSet();
}

void ReactingMixture::removeProduct(std::size_t j)
{
    if (j < firstCondensed_) --firstCondensed_;
    set_.erase(set_.begin() + static_cast<long>(j));
    noteSet();
}

// Amounts and temperatures.

void ReactingMixture::setEntryN(std::uint32_t c, double n)
{
    state(F::N, c) = n;
    state(F::LN_N, c) = n != 0 ? std::log(n) : 0.0;
}

void ReactingMixture::setN(std::size_t j, double n) { setEntryN(set_[j], n); }

void ReactingMixture::setN(std::size_t j, double n, double lnN)
{
    state(F::N, set_[j]) = n;
    state(F::LN_N, set_[j]) = lnN;
}

void ReactingMixture::evaluate(std::uint32_t c, double T)
{
    const Entry& e = table_->entry(c);
    if (e.kind != CandidateTable::PLAIN && e.kind != CandidateTable::PHASE) {
        object(c)->setT(T);
        return;
    }
    if (!e.condensed) forgetGases();
    state(F::T, c) = T;
    thermo::StandardState s;
    if (!table_->evaluate(c, thermo::TemperaturePowers(T), s)) throw thermo::Exception(1, "Invalid temperature");
    state(F::G_TILDE, c) = s.G0_tilde;
    state(F::H_TILDE, c) = s.H0_tilde;
    state(F::S_TILDE, c) = s.S0_tilde;
    state(F::CP_TILDE, c) = s.Cp0_tilde;
}

void ReactingMixture::noteSet()
{
    const std::size_t count = table_->gasBands().count();
    banded_ = count > 0 && firstCondensed_ == count &&
              std::memcmp(set_.data(), table_->gasOrder(), count * sizeof(std::uint32_t)) == 0;
}

namespace {

// Whether each of the n values equals T, four side by side: the phase check
// after a Newton step asks it of every gas, most often for the temperature
// they all hold already.
ZORVAN_AVX2_CLONES
bool allEqual(const double* values, std::size_t n, double T)
{
    using math::Lanes;
    const Lanes<4> t = T;
    math::LaneMask<4> same = math::LaneMask<4>::all(true);
    std::size_t c = 0;
    for (; c + 4 <= n; c += 4) same = same & (Lanes<4>::load(values + c) == t);
    bool result = all(same);
    for (; c < n; ++c) result = result && values[c] == T;
    return result;
}

} // namespace

bool ReactingMixture::evaluateGases(double T)
{
    const CandidateTable& t = *table_;
    double* temperature = field(F::T);
    // The Newton iteration ends on the temperature it evaluated last, and
    // the phase check after it asks for that one again. A gas moved by its
    // product object (or new in the set) has another temperature.
    if (T == gasesAt_) {
        bool same = true;
        if (banded_) {
            // Entry = place, every gas neutral.
            same = allEqual(temperature, firstCondensed_, T);
        } else {
            for (std::size_t j = 0; j < firstCondensed_ && same; ++j) {
                const std::uint32_t c = set_[j];
                same = !t.isNeutralGas(c) || temperature[c] == T;
            }
        }
        if (same) return gasesAll_;
    }
    const thermo::TemperaturePowers powers(T);
    double* g = field(F::G_TILDE);
    double* h = field(F::H_TILDE);
    double* s = field(F::S_TILDE);
    double* cp = field(F::CP_TILDE);
    // The usual set: every gaseous candidate, all of them neutral. Inside a
    // band of the table's gases, one flat pass over the band's coefficients.
    // A set of fewer of them takes the same pass: it costs less than their
    // own evaluations, and leaves the others their values at T.
    // The small gases alone (an equilibrium that starts a hot one) take
    // their own bands.
    const std::vector<std::uint32_t>& small = t.smallGases();
    if (firstCondensed_ == small.size() && t.smallGasBands().count() == small.size() && !small.empty() &&
        std::memcmp(set_.data(), small.data(), small.size() * sizeof(std::uint32_t)) == 0) {
        if (const double* band = t.smallGasBands().find(T)) {
            for (std::uint32_t c : small) temperature[c] = T;
            t.smallGasBands().evaluate(band, powers, small.data(), g, h, s, cp);
            gasesAt_ = T;
            gasesAll_ = true;
            return true;
        }
    }
    const std::size_t bandedCount = t.gasBands().count();
    if (bandedCount > 0) {
        if (const double* band = t.gasBands().find(T)) {
            std::fill(temperature, temperature + bandedCount, T);
            t.gasBands().evaluate(band, powers, g, h, s, cp);
            gasesAt_ = T;
            gasesAll_ = true;
            return true;
        }
    }
    // First the intervals, then the polynomials in one branch-free pass.
    if (intervals_.size() < stride_) intervals_.resize(stride_);
    std::size_t count = 0;
    bool all = true;
    for (std::size_t j = 0; j < firstCondensed_; ++j) {
        const std::uint32_t c = set_[j];
        if (!t.isNeutralGas(c)) continue;
        temperature[c] = T;
        if (!t.isFlat(c)) {
            thermo::StandardState v;
            if (!t.evaluate(c, powers, v)) {
                all = false;
                continue;
            }
            g[c] = v.G0_tilde;
            h[c] = v.H0_tilde;
            s[c] = v.S0_tilde;
            cp[c] = v.Cp0_tilde;
            continue;
        }
        const CandidateTable::Interval* i = t.findGasInterval(c, T);
        if (!i) {
            all = false;
            continue;
        }
        intervals_[count++] = {c, i};
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t c = intervals_[k].first;
        thermo::StandardState v;
        intervals_[k].second->evaluate(powers, v);
        g[c] = v.G0_tilde;
        h[c] = v.H0_tilde;
        s[c] = v.S0_tilde;
        cp[c] = v.Cp0_tilde;
    }
    gasesAt_ = T;
    gasesAll_ = all;
    return all;
}

bool ReactingMixture::evaluateGasGroups(double T, const std::uint32_t* groups, std::size_t count)
{
    const GasBands& bands = table_->gasBands();
    const double* band = banded_ && bands.count() == firstCondensed_ ? bands.find(T) : nullptr;
    // Gases that all hold T already (the whole set evaluated just before a
    // solve's start) need no evaluation.
    if (!band || T == gasesAt_) return evaluateGases(T);
    double* temperature = field(F::T);
    const std::size_t whole = firstCondensed_ & ~std::size_t(3);
    for (std::size_t q = 0; q < count; ++q) std::fill(temperature + groups[q], temperature + groups[q] + 4, T);
    std::fill(temperature + whole, temperature + firstCondensed_, T);
    bands.evaluateGroups(band, thermo::TemperaturePowers(T), groups, count, whole, field(F::G_TILDE),
                         field(F::H_TILDE), field(F::S_TILDE), field(F::CP_TILDE));
    // Not every gas took T.
    forgetGases();
    return true;
}

double ReactingMixture::functionG0_tilde(std::uint32_t c, double T)
{
    const Entry& e = table_->entry(c);
    if (e.kind == CandidateTable::PLAIN || e.kind == CandidateTable::PHASE) return e.species->G0_tilde(T);
    return object(c)->G0_tilde(T);
}

double ReactingMixture::functionS0_tilde(std::uint32_t c, double T)
{
    const Entry& e = table_->entry(c);
    if (e.kind == CandidateTable::PLAIN || e.kind == CandidateTable::PHASE) return e.species->S0_tilde(T);
    return object(c)->S0_tilde(T);
}

double ReactingMixture::setT(double T) { return setT(T, false); }

double ReactingMixture::setT(double T, bool clamp)
{
    for (std::uint32_t c : set_) {
        const Entry& e = table_->entry(c);
        evaluate(c, clamp ? std::min(std::max(T, e.Tmin), e.Tmax) : T);
    }
    return getH();
}

double ReactingMixture::setH(double H)
{
    double T = set_.empty() ? 0.0 : state(F::T, set_[0]);
    double h = getH();
    // Newton steps on the frozen composition's heat capacity, at most 200 K
    // each; the mean enthalpy rises with T, so this settles in a few steps.
    for (int step = 0; step < 200; ++step) {
        if (std::fabs(h - H) <= 1e-4 * std::max(std::fabs(h), R * T)) return T;
        double nSum = 0, cp = 0;
        for (std::uint32_t c : set_) {
            nSum += state(F::N, c);
            cp += state(F::N, c) * R * state(F::CP_TILDE, c);
        }
        cp = nSum != 0 ? cp / nSum : 0.0;
        double dT = cp > 0 ? (H - h) / cp : (H > h ? 200.0 : -200.0);
        dT = std::max(-200.0, std::min(200.0, dT));
        if (T + dT <= 0) dT = -0.5 * T;
        T += dT;
        h = setT(T);
    }
    util::Log::errorf("THERMO", "Could not find the temperature of the enthalpy %f J/mol%s", H, util::EOL);
    throw thermo::Exception(1, "Invalid temperature");
}

// Sums over the set.

double ReactingMixture::getN() const
{
    double sum = 0;
    for (std::uint32_t c : set_) sum += state(F::N, c);
    return sum;
}

double ReactingMixture::getNg() const
{
    double sum = 0;
    for (std::size_t j = 0; j < firstCondensed_; ++j) sum += state(F::N, set_[j]);
    return sum;
}

double ReactingMixture::getH() const
{
    double nh = 0, n = 0;
    for (std::uint32_t c : set_) {
        nh += state(F::N, c) * R * state(F::T, c) * state(F::H_TILDE, c);
        n += state(F::N, c);
    }
    return nh / n;
}

double ReactingMixture::getS(double p) const
{
    const double lnNg = std::log(getNg());
    const double lnP = std::log(p / 100000.0);
    double ns = 0, n = 0;
    for (std::size_t j = 0; j < set_.size(); ++j) {
        const std::uint32_t c = set_[j];
        double s = state(F::S_TILDE, c);
        if (j < firstCondensed_) s += -state(F::LN_N, c) + lnNg - lnP;
        ns += state(F::N, c) * R * s;
        n += state(F::N, c);
    }
    return ns / n;
}

double ReactingMixture::getMm() const
{
    // From the atomic weights of the formulas, as a mixture computes it.
    double mass = 0, n = 0;
    for (std::uint32_t c : set_) {
        mass += state(F::N, c) * table_->formulaMass(c);
        n += state(F::N, c);
    }
    return mass / n / 1000.0;
}

double ReactingMixture::getHspec() const
{
    // getH() / getMm() in one walk of the set, each sum in its own order:
    // the three sums' additions overlap instead of waiting on each other.
    double nh = 0, n = 0, mass = 0;
    for (std::uint32_t c : set_) {
        const double N = state(F::N, c);
        nh += N * R * state(F::T, c) * state(F::H_TILDE, c);
        mass += N * table_->formulaMass(c);
        n += N;
    }
    return nh / n / (mass / n / 1000.0);
}

double ReactingMixture::getSspec(double p) const { return getS(p) / getMm(); }

// Mixtures of the set.

thermo::Mixture* ReactingMixture::copyInitialMixture() const { return new thermo::Mixture(table_->reactants()); }

namespace {

double clampInto(const thermo::Species& s, double T)
{
    return std::min(std::max(T, s.getMinimalT()), s.getMaximalT());
}

} // namespace

void ReactingMixture::getResultingComponents(std::vector<ResultingComponent>& out) const
{
    out.clear();
    const double N = getN();
    for (std::uint32_t c : set_) {
        const Entry& e = table_->entry(c);
        const double n = state(F::N, c), T = state(F::T, c);
        if (e.kind == CandidateTable::PLAIN) {
            out.push_back({e.species, n / N, T});
            continue;
        }
        const thermo::Species& first = *table_->entry(e.first).species;
        if (e.kind != CandidateTable::BAND) {
            out.push_back({&first, n / N, clampInto(first, T)});
            continue;
        }
        const double w1 = state(F::SHARE, c);
        const thermo::Species& second = *table_->entry(e.second).species;
        out.push_back({&first, w1 * n / N, clampInto(first, T)});
        out.push_back({&second, (1.0 - w1) * n / N, clampInto(second, T)});
    }
}

thermo::Mixture* ReactingMixture::copyResultingMixture() const
{
    std::vector<ResultingComponent> components;
    getResultingComponents(components);
    auto m = std::make_unique<thermo::Mixture>(thermo::_Species::MOLAR);
    for (const ResultingComponent& c : components) m->addSpecies(c.species, c.T, c.x);
    m->checkFractions(false);
    return m.release();
}

std::vector<const thermo::Species*>* ReactingMixture::copyAllCondensedSpecies() const
{
    auto v = std::make_unique<std::vector<const thermo::Species*>>();
    for (std::size_t j = firstCondensed_; j < set_.size(); ++j) {
        const Entry& e = table_->entry(set_[j]);
        if (e.kind == CandidateTable::PLAIN) {
            v->push_back(e.species);
            continue;
        }
        v->push_back(table_->entry(e.first).species);
        if (e.kind == CandidateTable::BAND) v->push_back(table_->entry(e.second).species);
    }
    return v.release();
}

} // namespace reaction
