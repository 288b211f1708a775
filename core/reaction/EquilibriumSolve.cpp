// The outer loop of an equilibrium solution: Newton iterations between which
// condensed phases are admitted and dropped, until the phases settle and the
// energy balance of the result holds.
#include "reaction/Equilibrium.h"
#include "thermo/LogChannel.h"

#include "math/Lanes.h"
#include "math/matrix/Exception.h"
#include "reaction/ExpBatch.h"
#include "reaction/LeastGibbs.h"
#include "reaction/NewtonSums.h"
#include "reaction/NewtonWorkspace.h"
#include "reaction/PotentialLnN.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/VectorClones.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace reaction {

using thermo::constants::R;

namespace {

// The largest share of all the gas that the gases other than the small ones
// may hold at a start settled on the small gases alone.
constexpr double TRACE_SHARE = 1e-3;

std::vector<std::string> condensedNames(const ReactingMixture& m)
{
    std::vector<std::string> names;
    for (std::size_t j = m.getFirstCondensed(); j < m.size(); ++j) names.push_back(m.getName(j));
    return names;
}

using math::Lanes;

// The terms of the moved start of every gas, in every lane, made once
// before a loop over the gases; room for up to MAX elements.
template <int N, std::size_t MAX>
struct MoveLanes {
    MoveLanes(const double* d_lnT, const double* d_lnp, std::size_t E, double dlnT_, double dlnp_, double lnTotal)
        : baseT(d_lnT[E]), baseP(d_lnp[E] - 1.0), dlnT(dlnT_), dlnp(dlnp_), top(lnTotal)
    {
        for (std::size_t i = 0; i < E; ++i) dT[i] = d_lnT[i], dP[i] = d_lnp[i];
    }
    Lanes<N> baseT, baseP, dlnT, dlnp, top, dT[MAX], dP[MAX];
};

// The moved start's ln n of N gases side by side, of H~ h and ln n lnn,
// atom(i) their atoms of element i: ln n + (H~ + d ln n/d ln T + sum a
// d pi/d ln T) dlnT + (d ln n/d ln p - 1 + sum a d pi/d ln p) dlnp, no more
// than the moved total, into out; false where one is not finite. elements
// is a count, or a std::integral_constant where the count is fixed.
template <int N, std::size_t MAX, class Count, class Atom>
ZORVAN_ALWAYS_INLINE bool movedLnN(Lanes<N> h, Lanes<N> lnn, Count elements, Atom atom, const MoveLanes<N, MAX>& c,
                                   Lanes<N>& out)
{
    Lanes<N> slopeT = h + c.baseT, slopeP = c.baseP;
    for (std::size_t i = 0; i < elements; ++i) {
        const Lanes<N> a = atom(i);
        slopeT += a * c.dT[i];
        slopeP += a * c.dP[i];
    }
    const Lanes<N> l = lnn + slopeT * c.dlnT + slopeP * c.dlnp;
    if (!all(isfinite(l))) return false;
    out = select(c.top < l, c.top, l);
    return true;
}

// The same for the banded gases j, ..., j + N - 1 (entry = place, their
// atoms element by element at the given stride).
template <int N, std::size_t E>
ZORVAN_ALWAYS_INLINE bool movedBandedLnN(std::size_t j, const double* atoms, std::size_t stride, const double* H,
                                         const double* LNN, const MoveLanes<N, E>& c, double* lnN)
{
    const std::integral_constant<std::size_t, E> elements;
    const auto atom = [&](std::size_t i) { return Lanes<N>::load(atoms + i * stride + j); };
    Lanes<N> l;
    if (!movedLnN<N>(Lanes<N>::load(H + j), Lanes<N>::load(LNN + j), elements, atom, c, l)) return false;
    l.store(lnN + j);
    return true;
}

// And for the banded gases [0, ng), four side by side, E <= 4.
template <std::size_t E>
ZORVAN_ALWAYS_INLINE bool movedBandedLnN(std::size_t ng, const double* atoms, std::size_t stride, const double* H,
                                         const double* LNN, const double* d_lnT, const double* d_lnp, double dlnT,
                                         double dlnp, double lnTotal, double* lnN)
{
    const MoveLanes<4, E> four(d_lnT, d_lnp, E, dlnT, dlnp, lnTotal);
    std::size_t j = 0;
    for (; j + 4 <= ng; j += 4) {
        if (!movedBandedLnN(j, atoms, stride, H, LNN, four, lnN)) return false;
    }
    const MoveLanes<1, E> one(d_lnT, d_lnp, E, dlnT, dlnp, lnTotal);
    for (; j < ng; ++j) {
        if (!movedBandedLnN(j, atoms, stride, H, LNN, one, lnN)) return false;
    }
    return true;
}

ZORVAN_AVX2_CLONES
bool movedBandedLnN(std::size_t ng, std::size_t E, const double* atoms, std::size_t stride, const double* H,
                    const double* LNN, const double* d_lnT, const double* d_lnp, double dlnT, double dlnp,
                    double lnTotal, double* lnN)
{
    switch (E) {
    case 1: return movedBandedLnN<1>(ng, atoms, stride, H, LNN, d_lnT, d_lnp, dlnT, dlnp, lnTotal, lnN);
    case 2: return movedBandedLnN<2>(ng, atoms, stride, H, LNN, d_lnT, d_lnp, dlnT, dlnp, lnTotal, lnN);
    case 3: return movedBandedLnN<3>(ng, atoms, stride, H, LNN, d_lnT, d_lnp, dlnT, dlnp, lnTotal, lnN);
    default: return movedBandedLnN<4>(ng, atoms, stride, H, LNN, d_lnT, d_lnp, dlnT, dlnp, lnTotal, lnN);
    }
}

// The ln n that the element potentials pi give the banded gases j, ...,
// j + N - 1 (as above), no more than top; p holds pi, shift and top in
// every lane.
template <int N, std::size_t E>
ZORVAN_ALWAYS_INLINE void bandedLnNFromPotentials(std::size_t j, const double* atoms, std::size_t stride,
                                                  const double* G, const Lanes<N> (&p)[E + 2], double* lnN)
{
    const Lanes<N> l = lnNFromPotentials<N>(
        Lanes<N>::load(G + j), p[E], std::integral_constant<std::size_t, E>(),
        [&](std::size_t i) { return Lanes<N>::load(atoms + i * stride + j); }, [&](std::size_t i) { return p[i]; });
    select(p[E + 1] < l, p[E + 1], l).store(lnN + j);
}

template <int N, std::size_t E>
void potentialLanes(const double* pi, double shift, double top, Lanes<N> (&p)[E + 2])
{
    for (std::size_t i = 0; i < E; ++i) p[i] = pi[i];
    p[E] = shift;
    p[E + 1] = top;
}

template <std::size_t E>
ZORVAN_ALWAYS_INLINE void bandedLnNFromPotentials(std::size_t ng, const double* atoms, std::size_t stride,
                                                  const double* G, double shift, const double* pi, double top,
                                                  double* lnN)
{
    Lanes<4> four[E + 2];
    potentialLanes<4, E>(pi, shift, top, four);
    std::size_t j = 0;
    for (; j + 4 <= ng; j += 4) bandedLnNFromPotentials<4, E>(j, atoms, stride, G, four, lnN);
    Lanes<1> one[E + 2];
    potentialLanes<1, E>(pi, shift, top, one);
    for (; j < ng; ++j) bandedLnNFromPotentials<1, E>(j, atoms, stride, G, one, lnN);
}

ZORVAN_AVX2_CLONES
void bandedLnNFromPotentials(std::size_t ng, std::size_t E, const double* atoms, std::size_t stride,
                             const double* G, double shift, const double* pi, double top, double* lnN)
{
    switch (E) {
    case 1: return bandedLnNFromPotentials<1>(ng, atoms, stride, G, shift, pi, top, lnN);
    case 2: return bandedLnNFromPotentials<2>(ng, atoms, stride, G, shift, pi, top, lnN);
    case 3: return bandedLnNFromPotentials<3>(ng, atoms, stride, G, shift, pi, top, lnN);
    default: return bandedLnNFromPotentials<4>(ng, atoms, stride, G, shift, pi, top, lnN);
    }
}

} // namespace

void Equilibrium::reset(bool includeCondensedAtStart)
{
    resetSet(includeCondensedAtStart);
    setUniformAmounts();
}

void Equilibrium::resetSet(bool includeCondensedAtStart)
{
    productsChange();
    ReactingMixture& m = *mixture_;
    m.reset();
    if (m.isMultiphase() && (includeCondensedAtStart || T_ < 373)) m.checkNewCondesedPhases(T_, nullptr, 1);
    // NASA's initial estimate: 0.1 mol of gas in all. (More gas at the start
    // only lengthens the way of the many species that end as traces.)
    n_ = 0.1;
    lnn_ = std::log(0.1);
    lnT_ = std::log(T_);
    RT_ = R * T_;
    warm_ = false;
}

void Equilibrium::setUniformAmounts()
{
    productsChange();
    ReactingMixture& m = *mixture_;
    const std::size_t ng = m.getFirstCondensed();
    const double n0 = ng > 0 ? 0.1 / static_cast<double>(ng) : 0.0, lnN0 = ng > 0 ? std::log(n0) : 0.0;
    for (std::size_t j = 0; j < m.size(); ++j) {
        if (j < ng) m.setN(j, n0, lnN0);
        else m.setN(j, 0.0, 0.0);
    }
}

void Equilibrium::startFromReactants()
{
    productsChange();
    ReactingMixture& m = *mixture_;
    m.reset();
    thermo::Mixture reactants(m.table().reactants());
    const std::size_t ng = m.getFirstCondensed();
    n_ = 0;
    for (std::size_t j = 0; j < ng; ++j) {
        double n = 1e-6;
        const thermo::ChemicalFormula& formula = m.product(j)->getFormula();
        for (unsigned r = 0; r < reactants.size(); ++r) {
            if (*reactants.getSpecies(static_cast<int>(r)) == formula) n += reactants.getMolarFraction(static_cast<int>(r));
        }
        m.setN(j, n);
        n_ += n;
    }
    lnn_ = std::log(n_);
    lnT_ = std::log(T_);
    RT_ = R * T_;
    warm_ = false;
}

bool Equilibrium::startFrom(const Equilibrium& solved)
{
    productsChange();
    if (&solved == this) return warm_;
    if (!solved.warm_ || !mixture_->takeProducts(*solved.mixture_)) return false;
    // The amounts are per mole of reactants: scaled as takeProducts scaled
    // the products'.
    const double scale = mixture_->table().reactantMm() / solved.mixture_->table().reactantMm();
    n_ = solved.n_ * scale;
    lnn_ = solved.lnn_ + std::log(scale);
    if (isVariableT()) setT(solved.T_);
    warm_ = true;
    return true;
}

bool Equilibrium::moveStartAlong(const Equilibrium& upstream, double T)
{
    productsChange();
    ReactingMixture& m = *mixture_;
    const ReactingMixture& u = *upstream.mixture_;
    if (&upstream == this || !warm_ || !upstream.warm_ || !m.table().sharesCandidates(u.table()) ||
        m.size() != u.size() || m.getFirstCondensed() != u.getFirstCondensed() ||
        std::memcmp(m.setEntries(), u.setEntries(), m.size() * sizeof(std::uint32_t)) != 0) {
        return false;
    }
    // Only onwards, and not too far beyond the two states.
    const double r = (1.0 / T - 1.0 / T_) / (1.0 / T_ - 1.0 / upstream.T_);
    if (!(r > 0 && r <= 100)) return false;
    const std::size_t ng = m.getFirstCondensed();
    const double* LNN = m.field(ProductField::LN_N);
    const double* upstreamLNN = u.field(ProductField::LN_N);
    const std::uint32_t* set = m.setEntries();
    NewtonWorkspace& w = workspace();
    w.reserve(0, m.elSize(), m.getCandidateCount());
    double* lnN = w.lnScratch.data();
    // No gas above all the gas there is.
    for (std::size_t j = 0; j < ng; ++j) {
        const std::uint32_t c = set[j];
        lnN[j] = std::min(LNN[c] + (LNN[c] - upstreamLNN[c]) * r, lnn_);
    }
    // Far from the two states the line can bend away from the way the
    // gases go (several of them pressed against that bound): a start that
    // holds less than half or more than twice its atoms of an element is no
    // better than the one held. Within that band the Newton iteration takes
    // the moved start in fewer steps than the held one (a hydrocarbon's
    // exit section moved on from the throat holds its atoms to some 1.4 to
    // 1.7 times).
    const CandidateTable& t = m.table();
    const std::size_t E = m.elSize();
    const double* N = m.field(ProductField::N);
    double* n = w.nScratch.data();
    expBatch(ng, lnN, n);
    for (std::size_t i = 0; i < E; ++i) {
        const double b = t.bAtoms(i);
        if (!(b > 0)) continue;
        double sum = 0;
        for (std::size_t j = 0; j < ng; ++j) sum += t.coefficient(i, set[j]) * n[j];
        for (std::size_t j = ng; j < m.size(); ++j) sum += t.coefficient(i, set[j]) * N[set[j]];
        if (!(sum >= 0.5 * b && sum <= 2.0 * b)) return false;
    }
    // The amounts were taken for the check just above.
    const double total = w.storeGases(m, ng, set);
    n_ = total;
    lnn_ = std::log(total);
    return true;
}

bool Equilibrium::moveStartOn(const double* d_lnT, const double* d_lnp, double T, double p)
{
    productsChange();
    ReactingMixture& m = *mixture_;
    if (!warm_ || !d_lnT || !d_lnp || !(T > 0) || !(p > 0) || !std::isfinite(T) || !std::isfinite(p) ||
        !(p_ > 0) || m.elSize() > MAX_NEWTON_ELEMENTS) {
        return false;
    }
    const std::size_t E = m.elSize(), ng = m.getFirstCondensed();
    const double dlnT = std::log(T / T_), dlnp = std::log(p / p_);
    const double* LNN = m.field(ProductField::LN_N);
    const double* H = m.field(ProductField::H_TILDE);
    const std::uint32_t* set = m.setEntries();
    const CandidateTable& t = m.table();
    NewtonWorkspace& w = workspace();
    w.reserve(0, E, m.getCandidateCount());
    double* lnN = w.lnScratch.data();
    const double lnTotal = lnn_ + d_lnT[E] * dlnT + d_lnp[E] * dlnp;
    if (!std::isfinite(lnTotal)) return false;
    if (m.tableGases() && t.gasAtoms()) {
        if (!movedBandedLnN(ng, E, t.gasAtoms(), t.gasAtomStride(), H, LNN, d_lnT, d_lnp, dlnT, dlnp, lnTotal, lnN)) {
            return false;
        }
    } else {
        const MoveLanes<1, MAX_NEWTON_ELEMENTS> one(d_lnT, d_lnp, E, dlnT, dlnp, lnTotal);
        for (std::size_t j = 0; j < ng; ++j) {
            const std::uint32_t c = set[j];
            const double* a = t.coefficients(c);
            Lanes<1> l;
            if (!movedLnN<1>(H[c], LNN[c], E, [a](std::size_t i) { return Lanes<1>(a[i]); }, one, l)) return false;
            lnN[j] = l[0];
        }
    }
    const double total = w.setGases(m, ng, set);
    n_ = total;
    lnn_ = std::log(total);
    setT(T);
    return true;
}

bool Equilibrium::keepSmallGases()
{
    ReactingMixture& m = *mixture_;
    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount();
    const std::size_t gases = m.size();
    if (gases == 0 || m.getFirstCondensed() != gases || E > 64) return false;
    // The small gases of the set; they must hold every element, and be few
    // among the gases (where they are most of them, the whole set is solved
    // as soon).
    NewtonWorkspace& w = workspace();
    std::vector<std::uint32_t>& small = w.smallGases;
    small.clear();
    small.reserve(gases);
    std::uint64_t covered = 0;
    const std::uint32_t* set = m.setEntries();
    for (std::size_t j = 0; j < gases; ++j) {
        const std::uint32_t c = set[j];
        if (!t.isSmallGas(c)) continue;
        small.push_back(c);
        const double* a = t.coefficients(c);
        for (std::size_t i = 0; i < E; ++i) covered |= a[i] != 0 ? std::uint64_t(1) << i : 0;
    }
    const std::size_t smallCount = small.size();
    const std::uint64_t every = E == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << E) - 1;
    if (smallCount == 0 || 2 * smallCount > gases || covered != every) return false;
    // The whole set, to come back to.
    w.wholeSet.assign(set, set + gases);
    m.keepGases(small);
    return true;
}

const double* Equilibrium::solveSmallGases()
{
    // A trial that stopped short of its tests has stored its results over
    // the target.
    aimAtTarget();
    trial_ = true;
    const double* x = nullptr;
    try {
        mixture_->checkPresentCondesedPhases(T_, true, false, 0);
        x = _solve();
        if (!converged_) x = nullptr;
    } catch (const std::exception&) {
        x = nullptr;
    }
    trial_ = false;
    converged_ = atGasFloor_ = false;
    solved_ = false;
    return x;
}

bool Equilibrium::otherGasesFromPotentials(const double* x, double maxShare)
{
    // Every other gas from the potentials, no more than all the gas there is.
    ReactingMixture& m = *mixture_;
    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount();
    NewtonWorkspace& w = workspace();
    const bool pressure = isPressureProblem();
    const double* pi = x + (pressure ? 1 : 0);
    m.keepGases(w.wholeSet);
    m.evaluateGases(T_);
    const double shift = pressure ? pi_p_ - lnn_ : lambda_v_;
    const double* G = m.field(ProductField::G_TILDE);
    const std::size_t ng = m.size();
    w.reserve(0, E, m.getCandidateCount());
    std::uint32_t* others = w.active.data();
    double* lnN = w.lnScratch.data();
    std::size_t count = 0;
    const std::uint32_t* set = m.setEntries();
    if (m.tableGases() && t.gasAtoms() && ng == m.getFirstCondensed()) {
        // Every gas's ln n side by side (into the amounts' scratch, which
        // the exponentials below overwrite), then the others in set order.
        double* all = w.nScratch.data();
        bandedLnNFromPotentials(ng, E, t.gasAtoms(), t.gasAtomStride(), G, shift, pi, lnn_, all);
        for (std::uint32_t c = 0; c < ng; ++c) {
            if (t.isSmallGas(c)) continue;
            others[count] = c;
            lnN[count++] = all[c];
        }
    } else {
        for (std::size_t j = 0; j < ng; ++j) {
            const std::uint32_t c = set[j];
            if (t.isSmallGas(c)) continue;
            const double* a = t.coefficients(c);
            const double l = lnNFromPotentials<1>(
                G[c], shift, E, [a](std::size_t i) { return Lanes<1>(a[i]); },
                [pi](std::size_t i) { return Lanes<1>(pi[i]); })[0];
            others[count] = c;
            lnN[count++] = std::min(l, lnn_);
        }
    }
    expBatch(count, lnN, w.nScratch.data());
    if (maxShare < std::numeric_limits<double>::infinity()) {
        double share = 0;
        for (std::size_t k = 0; k < count; ++k) share += w.nScratch[k];
        if (!(share <= maxShare * n_)) return false;
    }
    w.storeGases(m, count, others);
    // The sums kept by the last solve hold only the gases it solved for.
    productsChange();
    return true;
}

bool Equilibrium::startFromSmallGases(bool includeCondensedAtStart)
{
    ReactingMixture& m = *mixture_;
    if (!keepSmallGases()) return false;
    const std::vector<std::uint32_t>& small = workspace().smallGases;
    const std::size_t smallCount = small.size();
    const double T0 = T_, n0 = n_;
    const double* x = nullptr;
    // From the gases of least Gibbs energy; where that start leads astray,
    // from the uniform composition.
    for (int start = 0; start < 2 && !x; ++start) {
        if (start == 0 && !startFromLeastGibbs()) continue;
        if (start == 1) {
            m.keepGases(small);
            setT(T0);
            n_ = n0;
            lnn_ = std::log(n0);
            const double amount = n0 / static_cast<double>(smallCount), lnAmount = std::log(amount);
            for (std::size_t j = 0; j < smallCount; ++j) m.setN(j, amount, lnAmount);
        }
        x = solveSmallGases();
    }
    if (!x) {
        setT(T0);
        resetSet(includeCondensedAtStart);
        return false;
    }
    otherGasesFromPotentials(x, std::numeric_limits<double>::infinity());
    return true;
}

bool Equilibrium::settleSmallGases()
{
    productsChange();
    ReactingMixture& m = *mixture_;
    if (!warm_) return false;
    if (!solved_) {
        targetH_ = H_;
        targetS_ = S_;
        targetU_ = U_;
    }
    if (!keepSmallGases()) return false;
    // The amounts held, to come back to where the small gases do not settle.
    NewtonWorkspace& w = workspace();
    const std::vector<std::uint32_t>& small = w.smallGases;
    const std::size_t smallCount = small.size();
    const double* LNN = m.field(ProductField::LN_N);
    w.heldLnN.resize(smallCount);
    for (std::size_t k = 0; k < smallCount; ++k) w.heldLnN[k] = LNN[small[k]];
    const double T0 = T_, n0 = n_, lnn0 = lnn_;
    const auto restoreHeld = [&] {
        w.reserve(0, m.elSize(), m.getCandidateCount());
        std::copy(w.heldLnN.begin(), w.heldLnN.end(), w.lnScratch.data());
        w.setGases(m, smallCount, small.data());
        setT(T0);
        n_ = n0;
        lnn_ = lnn0;
    };
    // The small gases start from those of least Gibbs energy at the present
    // temperature: a state held from far up the expansion (a throat some
    // 1500 K hotter) leaves the water-gas balance and the oxygen-bearing
    // radicals far from where they settle, and its damped steps cost more
    // than that start. Where there is none, from the amounts held.
    if (!startFromLeastGibbs()) restoreHeld();
    // Where the other gases come to more than traces, the small gases alone
    // were no answer: a fuel-rich exit cool enough for methane and soot
    // (carbon then kept in the small gases only) ends far off, its start
    // worse than the one held.
    const double* x = solveSmallGases();
    const bool settled = x && otherGasesFromPotentials(x, TRACE_SHARE);
    if (!settled) {
        m.keepGases(w.wholeSet);
        restoreHeld();
    }
    // The next solve aims at the target, not at the trial's results.
    aimAtTarget();
    return settled;
}

bool Equilibrium::startFromLeastGibbs()
{
    ReactingMixture& m = *mixture_;
    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount(), ng = m.size();
    if (!isPressureProblem() || m.getFirstCondensed() != ng || E == 0 || E > 8 || ng > 64) return false;
    if (!m.evaluateGases(T_)) return false;
    NewtonWorkspace& w = workspace();
    w.reserve(E + 1, E, m.getCandidateCount());
    const std::uint32_t* set = m.setEntries();
    const double* G = m.field(ProductField::G_TILDE);
    std::vector<double>& atoms = w.lpAtoms;
    atoms.resize(ng * E + 2 * ng + E);
    double* g = atoms.data() + ng * E;
    double* n = g + ng;
    double* b = n + ng;
    for (std::size_t j = 0; j < ng; ++j) {
        const double* a = t.coefficients(set[j]);
        std::copy(a, a + E, atoms.data() + j * E);
        g[j] = G[set[j]];
    }
    for (std::size_t i = 0; i < E; ++i) b[i] = t.bAtoms(i);
    std::size_t basis[8];
    if (!leastGibbsAmounts(ng, E, atoms.data(), g, b, n, basis, w.lpWork)) return false;
    double total = 0;
    for (std::size_t i = 0; i < E; ++i) total += n[basis[i]];
    if (!(total > 0) || !std::isfinite(total)) return false;
    // The element potentials that give the basis gases their mole fractions
    // (ln x_j + ln p/p0 = sum_i a_ij pi_i - g_j), by Gaussian elimination
    // with partial pivoting on the basis' atoms.
    double A[8][9];
    for (std::size_t k = 0; k < E; ++k) {
        const std::size_t j = basis[k];
        const double x = std::max(n[j] / total, 1e-8);
        for (std::size_t i = 0; i < E; ++i) A[k][i] = atoms[j * E + i];
        A[k][E] = g[j] + std::log(x) + pi_p_;
    }
    for (std::size_t c = 0; c < E; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < E; ++r) {
            if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
        }
        if (std::fabs(A[p][c]) < 1e-12) return false;
        if (p != c) std::swap(A[p], A[c]);
        for (std::size_t r = c + 1; r < E; ++r) {
            const double f = A[r][c] / A[c][c];
            for (std::size_t k = c; k <= E; ++k) A[r][k] -= f * A[c][k];
        }
    }
    double pi[8];
    for (std::size_t c = E; c-- > 0;) {
        double v = A[c][E];
        for (std::size_t k = c + 1; k < E; ++k) v -= A[c][k] * pi[k];
        pi[c] = v / A[c][c];
    }
    // Every gas's mole fraction from the potentials, no more than 1.
    double* lnX = w.lnScratch.data();
    for (std::size_t j = 0; j < ng; ++j) {
        const double* a = atoms.data() + j * E;
        const double l = lnNFromPotentials<1>(
            g[j], pi_p_, E, [a](std::size_t i) { return Lanes<1>(a[i]); },
            [&pi](std::size_t i) { return Lanes<1>(pi[i]); })[0];
        lnX[j] = std::min(l, 0.0);
    }
    // Beside the basis gases, the others the potentials give (the radicals
    // of a hot chamber) come to a good share more: taken as they stand, the
    // start holds half as much gas again as the basis, and the first steps
    // go to taking it back. Scaled to the basis' total, the fractions sum to
    // one and the start is a mixture of that total.
    double* x = w.nScratch.data();
    expBatch(ng, lnX, x);
    double sum = 0;
    for (std::size_t j = 0; j < ng; ++j) sum += x[j];
    if (!(sum > 0) || !std::isfinite(sum)) return false;
    const double scale = total / sum, lnScale = std::log(scale);
    for (std::size_t j = 0; j < ng; ++j) {
        x[j] *= scale;
        lnX[j] += lnScale;
    }
    w.storeGases(m, ng, set);
    n_ = total;
    lnn_ = std::log(total);
    return true;
}

const double* Equilibrium::solveCycle(const std::vector<std::string>& condensedBefore)
{
    try {
        return _solve();
    } catch (const math::matrix::Exception& e) {
        if (e.getType() == 3) {
            util::Log::errorf(thermo::LOG_CHANNEL, "Singularity!%s", util::EOL);
            const ReactingMixture& m = *mixture_;
            for (std::size_t j = m.getFirstCondensed(); j < m.size(); ++j) {
                const std::string& name = m.getName(j);
                if (std::find(condensedBefore.begin(), condensedBefore.end(), name) != condensedBefore.end()) continue;
                util::Log::errorf(thermo::LOG_CHANNEL, "List of condensed species so far:%s", util::EOL);
                for (const std::string& s : condensedBefore)
                    util::Log::errorf(thermo::LOG_CHANNEL, "\t%s%s", s.c_str(), util::EOL);
                util::Log::errorf(thermo::LOG_CHANNEL, "New species added: %s%s", name.c_str(), util::EOL);
                util::Log::errorf(thermo::LOG_CHANNEL, "Consider to add %s into the list of omitted products%s",
                                  name.c_str(), util::EOL);
                throw thermo::Exception(thermo::SINGULAR_AFTER_CONDENSED, name);
            }
        }
        throw thermo::Exception(8, "Could not find equilibrium");
    } catch (const runtime::Exception&) {
        // The iteration limit, an empty set, a temperature a product cannot take.
        throw thermo::Exception(8, "Could not find equilibrium");
    }
}

void Equilibrium::aimAtTarget()
{
    if (type_ == PH) H_ = targetH_;
    else if (type_ == PS || type_ == VS) S_ = targetS_;
    else U_ = targetU_;
}

void Equilibrium::solve(bool includeCondensedAtStart)
{
    productsChange();
    ReactingMixture& m = *mixture_;
    converged_ = false;
    const bool cold = !warm_ || m.size() == 0;
    if (!cold) {
        // From the solution held: its products, at the present temperature.
        warm_ = false;
        lnT_ = std::log(T_);
        RT_ = R * T_;
    } else {
        resetSet(includeCondensedAtStart);
    }
    if (!solved_) {
        targetH_ = H_;
        targetS_ = S_;
        targetU_ = U_;
    }
    const double T0 = T_;
    // Where the small gases are most of a gaseous set, the whole set starts
    // from its gases of least Gibbs energy: the uniform start would take
    // twice the steps to the same answer.
    const bool smallStart = cold && smallGasesFirst_ &&
                            (startFromSmallGases(includeCondensedAtStart) ||
                             (m.getFirstCondensed() == m.size() && startFromLeastGibbs()));
    // Each of these starts sets every amount of the set; the others take
    // the uniform amounts.
    if (cold && !smallStart) setUniformAmounts();
    checkPhasesAtStart(!cold);

    const bool pressure = isPressureProblem();
    const double dT = std::min(relativeTolerance_ * 1e-4, 0.01);
    const double dTa = std::min(0.001 * std::log(std::max(relativeTolerance_, std::exp(1.0))), 0.01);
    std::size_t cycle = 0;
    int stall = 0;
    double Tr = 0;
    std::vector<std::string> condensed;
    bool settled = false;
    bool secondStart = false;
    bool uniformStart = !smallStart;
    const char* why = nullptr;
    // The small gases' estimate led astray: the uniform start.
    auto restartUniform = [&] {
        uniformStart = true;
        setT(T0);
        reset(includeCondensedAtStart);
        m.checkPresentCondesedPhases(T_, true, false, 0);
    };
    for (;;) {
        aimAtTarget();
        solved_ = false;
        productsChange();
        const double Tb = T_;
        const double* x = nullptr;
        // While another start remains, the first cycle's messages wait: a
        // start that leads astray is no failure of the problem.
        std::vector<util::Log::Recording::Entry> held;
        try {
            if (cycle == 0 && !secondStart) util::Log::holding(held, [&] { x = solveCycle(condensed); });
            else x = solveCycle(condensed);
        } catch (const thermo::Exception& e) {
            // The uniform start can strand a dilute excess reactant at low
            // temperature (hydrogen in argon): the species that must carry
            // it sinks to 1e-30 while the other reactant still holds its
            // element. One more try from the reactants themselves.
            if (e.getType() != 8 || cycle > 0 || secondStart) {
                util::Log::replay(held);
                throw;
            }
            util::Log::replayAsDebug(held);
            if (!uniformStart) {
                restartUniform();
                continue;
            }
            secondStart = true;
            T_ = T0;
            startFromReactants();
            continue;
        } catch (...) {
            util::Log::replay(held);
            throw;
        }
        const bool cycleConverged = converged_;
        // A first cycle from the small gases' estimate that stopped short of
        // its tests, not on the gases' lowest temperature (where a condensed
        // phase is due), was led astray: far fuel-rich, the small gases
        // hold the carbon only at a temperature the whole set wanders off
        // from. The uniform start, as where that estimate fails outright.
        if (cycle == 0 && !uniformStart && !cycleConverged && !atGasFloor_) {
            util::Log::replayAsDebug(held);
            restartUniform();
            continue;
        }
        util::Log::replay(held);
        converged_ = false; // until the loop has settled
        condensed = condensedNames(m);

        if (cycle > 30 && cycle % 2 == 0) {
            if (std::fabs(Tr - T_) / T_ < dT) {
                if (stall > 5) {
                    why = "the temperature stalls";
                    break;
                }
                ++stall;
            } else {
                stall = 0;
            }
            Tr = T_;
        }
        if ((cycle > 50 && std::fabs(Tb - T_) < dTa) || cycle > 200) {
            why = cycle > 200 ? "too many phase changes" : "the phases keep changing";
            break;
        }
        ++cycle;
        if (m.checkNewCondesedPhases(T_, atGasFloor_ ? nullptr : x, pressure ? 1 : 0, isVariableT())) {
            // A phase admitted below its data (a gas extended below its own
            // and supersaturated): the search goes on from the phase's
            // lowest temperature, as the heat it sets free warms the gas.
            if (isVariableT()) {
                double Tlow = T_;
                const std::uint32_t* set = m.setEntries();
                for (std::size_t j = m.getFirstCondensed(); j < m.size(); ++j) {
                    Tlow = std::max(Tlow, m.table().entry(set[j]).Tmin);
                }
                if (Tlow > T_) {
                    setT(Tlow);
                    m.checkPresentCondesedPhases(T_, false, true, 0);
                }
            }
            continue;
        }
        if (m.checkPresentCondesedPhases(T_, true, false, 0)) continue;
        const double Np = getResultingMixtureQuantaty();
        if (type_ == PH && std::fabs(targetH_ - Np * H_) > 0.01 * std::fabs(targetH_)) continue;
        if ((type_ == PS || type_ == VS) && std::fabs(targetS_ - Np * S_) > 0.01 * std::fabs(targetS_)) continue;
        if (type_ == VU && std::fabs(targetU_ - Np * U_) > 0.01 * std::fabs(targetU_)) continue;
        settled = cycleConverged;
        if (!settled) why = "the iteration stopped at an oscillating temperature";
        break;
    }
    converged_ = settled;
    warm_ = settled;
    if (!settled) {
        util::Log::warnf(thermo::LOG_CHANNEL, "Equilibrium not converged at T=%f K (%s).%s", T_, why, util::EOL);
    }
}

} // namespace reaction
