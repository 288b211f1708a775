// Which condensed phases take part in an equilibrium: the one absent phase
// that lowers the Gibbs energy most is admitted, and products whose amount
// turned negative or whose temperature range no longer holds T are dropped,
// or replaced by a phase of the same formula that holds it.
#include "reaction/ReactingMixture.h"

#include "thermo/ChemicalFormula.h"
#include "thermo/Exception.h"
#include "thermo/Species.h"
#include "util/Log.h"

#include <algorithm>

namespace reaction {

using F = ProductField;
using Entry = CandidateTable::Entry;

namespace {
// How far below its data a condensed phase is still tried, K.
constexpr double BELOW_RANGE = 50.0;
} // namespace

bool ReactingMixture::checkNewCondesedPhases(double T, const double* x, int offset, bool belowRange)
{
    if (!multiphase_) return false;
    const CandidateTable& t = *table_;
    const std::size_t E = t.elementCount();
    long best = -1;
    double bestValue = 0;
    // The gases, which lead the candidates, are no phase to admit.
    for (auto c = static_cast<std::uint32_t>(t.gasCandidateCount()); c < t.candidateCount(); ++c) {
        const Entry& e = t.entry(c);
        // A phase whose data begin a little above T is tried at its lowest
        // temperature: a gas extended below its data may be supersaturated
        // with it, and condensing warms the gas back into its range.
        if (!e.condensed || T > e.Tmax) continue;
        if (T < e.Tmin) {
            const bool lowest = e.family < 0 || e.kind == CandidateTable::LOW_PHASE;
            if (!belowRange || !lowest || T < e.Tmin - BELOW_RANGE) continue;
        }
        const double Tc = std::max(T, e.Tmin);
        // Present, or another product of its substance's band present: at a
        // band's end both have one Gibbs energy, and the two together would
        // leave the system singular.
        const bool present = std::any_of(set_.begin() + static_cast<long>(firstCondensed_), set_.end(),
                                         [&](std::uint32_t q) {
                                             return q == c || (e.family >= 0 && t.entry(q).family == e.family);
                                         });
        if (present) continue;
        double g;
        try {
            g = functionG0_tilde(c, Tc);
            // Below the data, G = H(Tmin) - T S(Tmin) to first order.
            if (Tc != T) g = (g + functionS0_tilde(c, Tc)) * Tc / T - functionS0_tilde(c, Tc);
        } catch (const thermo::Exception&) {
            continue; // a phase that cannot take T is no candidate now
        }
        if (x) {
            const double* a = t.coefficients(c);
            for (std::size_t i = 0; i < E; ++i) g -= x[offset + static_cast<long>(i)] * a[i];
        }
        if (g < bestValue) {
            best = static_cast<long>(c);
            bestValue = g;
        }
    }
    if (best < 0) return false;
    const auto c = static_cast<std::uint32_t>(best);
    evaluate(c, std::max(T, t.entry(c).Tmin));
    setEntryN(c, 0.1);
    add(c);
    util::Log::warnf("THERMO", "T=%7.4f Include %s\n", T, t.entry(c).name.c_str());
    return true;
}

bool ReactingMixture::checkPresentCondesedPhases(double T, bool f1, bool f2, double band, const std::uint32_t* groups,
                                                 std::size_t count)
{
    const CandidateTable& t = *table_;
    const bool allGases = groups ? evaluateGasGroups(T, groups, count) : evaluateGases(T);
    bool changed = false;
    // Gases that are all neutral and all took T need no look (the small
    // gases that start a hot equilibrium are no banded set, but as neutral).
    for (std::size_t pos = allGases && (banded_ || t.gasesNeutral()) ? firstCondensed_ : 0; pos < set_.size();) {
        const std::uint32_t q = set_[pos];
        // Gases were moved to T above; one without data there goes on like a
        // condensed product out of its range.
        if (t.isNeutralGas(q) && (allGases || t.entry(q).species->findInterval(T))) {
            ++pos;
            continue;
        }
        const Entry& e = t.entry(q);
        if ((f1 || f2) && state(F::N, q) < 0) {
            setEntryN(q, 0.1);
            set_.erase(set_.begin() + static_cast<long>(pos));
            changed = true;
            continue;
        }
        // A product exactly at an end of its range is in range.
        double distance, edge;
        if (e.Tmin - T > 0) {
            distance = e.Tmin - T;
            edge = e.Tmin;
        } else if (T - e.Tmax > 0) {
            distance = T - e.Tmax;
            edge = e.Tmax;
        } else {
            evaluate(q, T);
            ++pos;
            continue;
        }
        const bool near = distance < band;
        if (near) evaluate(q, edge);

        bool placed = false;
        const thermo::ChemicalFormula& formula = e.species->getFormula();
        // A phase of a banded substance that leaves its range passes into
        // the band first, wherever the step took T: the latent heat is
        // taken up there, and a step across the band is no reason to skip
        // it.
        const bool intoBand = e.family >= 0 && e.kind != CandidateTable::BAND;
        for (std::uint32_t c = 0; c < t.candidateCount() && !placed; ++c) {
            const Entry& other = t.entry(c);
            if (!other.condensed || other.phase == e.phase || !(other.species->getFormula() == formula)) continue;
            if (intoBand ? !(other.family == e.family && other.kind == CandidateTable::BAND)
                         : !(other.Tmin - band <= T && T <= other.Tmax + band)) {
                continue;
            }
            if (std::find(set_.begin(), set_.end(), c) != set_.end()) {
                if (!near) setEntryN(c, state(F::N, c) + state(F::N, q));
                continue;
            }
            evaluate(c, std::min(std::max(T, other.Tmin), other.Tmax));
            if (near) {
                util::Log::warnf("THERMO", "T=%f Add %s\n", T, other.name.c_str());
                set_.push_back(c);
                setEntryN(q, 0.5 * state(F::N, q));
                setEntryN(c, state(F::N, q));
            } else {
                util::Log::warnf("THERMO", "T=%f Replace %s with %s\n", T, e.name.c_str(), other.name.c_str());
                setEntryN(c, state(F::N, q));
                setEntryN(q, 0.1);
                set_[pos] = c;
            }
            placed = true;
        }
        if (placed) {
            changed = true;
            ++pos;
            continue;
        }
        // A step of the phase search, not a finding: the log file's
        // developer reads it, no user is warned.
        util::Log::debugf("THERMO", "T=%f Remove %s\n", T, e.name.c_str());
        setEntryN(q, 0.1);
        set_.erase(set_.begin() + static_cast<long>(pos));
        changed = true;
    }
    if (changed) sortProducts(true);
    return changed;
}

} // namespace reaction
