// The Newton iteration of one equilibrium problem: corrections from the
// linear system, a damped step in ln n and ln T, the convergence tests, the
// handling of a temperature that oscillates, and the results of the state
// it stops at.
#include "reaction/Equilibrium.h"
#include "reaction/NewtonSums.h"

#include "math/Lanes.h"
#include "math/matrix/Exception.h"
#include "reaction/ExpBatch.h"
#include "reaction/NewtonWorkspace.h"
#include "reaction/PotentialLnN.h"
#include "util/VectorClones.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace reaction {

using thermo::constants::R;
using F = ProductField;

namespace {

const double LN_1E8 = std::log(1e-8);
const double LN_1E5 = std::log(1e-5);
// A gas of the table's bands whose ln of mole fraction falls below the trace
// size (LN_TRACE_SIZE) at a fixed pressure leaves the iteration: its amount
// reads 0, which every sum takes as a trace's, and while the other three
// gases of its group of four have left too, the group takes no correction,
// step or exponential. Once the rest has converged, each gas that left takes
// the amount its element potentials give, and one that comes out above the
// limit goes back into the iteration. The answer is the iteration's without
// the gases that left, whose amounts then add to it: against a limit of
// 1e-14 it moves a chamber temperature by about 1e-8 of itself and a wall's
// results behind a kerosene film by up to some 1e-5 of their own, far inside
// the agreement with CEA, and it takes about a twentieth of the work out of
// a kerosene or methane analysis.
const double LN_LEFT = LN_TRACE_SIZE;
constexpr std::size_t LEAVING_GASES = TRACE_SIZE_GASES;
// The most steps an equilibrium tried only to start another may take.
constexpr std::size_t TRIAL_LIMIT = 40;
// The tolerance such a trial settles to. The small gases' equilibrium that
// starts a hot one differs from the whole set's by some 1e-5 (the other
// gases take their share of the atoms and the energy), which the whole set's
// first steps take up anyway; its own steps below 1e-3 leave it within 1e-6
// and start the whole set just as well.
constexpr double TRIAL_TOLERANCE = 1e-3;

// The terms of a gas's correction of ln n other than its atoms' potentials.
struct CorrectionTerms {
    double energyShift; // 1 at fixed volume (U0 = H0 - RT), else 0
    double xT;          // correction of ln T
    double fixedL;      // log partial pressure less ln n_j
    double x0p;         // correction of ln n at fixed pressure, else 0
    double lnn;
    double x0;
};

using math::LaneMask;
using math::Lanes;

// The terms of a correction in every lane, made once before a loop over the
// gases.
template <int N>
struct CorrectionLanes {
    explicit CorrectionLanes(const CorrectionTerms& c)
        : energyShift(c.energyShift), xT(c.xT), fixedL(c.fixedL), x0p(c.x0p), lnn(c.lnn), x0(c.x0), ln1e8(LN_1E8),
          ln1e5(LN_1E5)
    {
    }
    Lanes<N> energyShift, xT, fixedL, x0p, lnn, x0, ln1e8, ln1e5;
};

// The corrections of ln n of N gases side by side, from the sums d of their
// atoms' potentials (in element order) and their H~, G~ and ln n; the bounds
// of the step widen lane by lane: big, the largest |correction| of a gas
// predicted above a mole fraction of 1e-8, and small, the smallest step
// that takes one below it to 1e-5 at once (a largest and a smallest value,
// which no order of comparison changes).
template <int N>
ZORVAN_ALWAYS_INLINE Lanes<N> gasCorrections(Lanes<N> d, Lanes<N> h, Lanes<N> g, Lanes<N> lnn, const CorrectionLanes<N>& c,
                                      Lanes<N>& big, Lanes<N>& small)
{
    d += (h - c.energyShift) * c.xT - (g + lnn + c.fixedL) + c.x0p;
    const Lanes<N> y = lnn + d - c.lnn - c.x0; // predicted log mole fraction
    const LaneMask<N> above = y > c.ln1e8;
    const Lanes<N> ad = abs(d);
    big = select(above & (big < ad), ad, big);
    const Lanes<N> step = abs((c.ln1e5 - y) / (d - c.x0));
    small = select(~above & (d >= Lanes<N>(0.0)) & (step < small), step, small);
    return d;
}

// The groups of four of the banded gases [0, whole) (whole a multiple of
// four, entry = place) that hold a gas still in the iteration (an amount
// other than 0; a NaN amount stays), their first places into groups;
// returns their count.
ZORVAN_AVX2_CLONES
std::size_t iteratedGroups(std::size_t whole, const double* N, std::uint32_t* groups)
{
    std::size_t count = 0;
    for (std::size_t j = 0; j < whole; j += 4) {
        groups[count] = static_cast<std::uint32_t>(j);
        count += !all(Lanes<4>::load(N + j) == Lanes<4>(0.0));
    }
    return count;
}

// The corrections of ln n of the groups of four of the table's banded gases
// (entry = place) that start at groups[0, count), for E elements.
template <std::size_t E>
ZORVAN_ALWAYS_INLINE void bandedCorrectionsPass(const std::uint32_t* groups, std::size_t count, const double* atoms,
                                                std::size_t stride, const double* pi, const double* H, const double* G,
                                                const double* LNN, const CorrectionTerms& terms, double* delta,
                                                double& largest, double& lambda2)
{
    const CorrectionLanes<4> c(terms);
    Lanes<4> p[4];
    for (std::size_t e = 0; e < E; ++e) p[e] = pi[e];
    Lanes<4> big = largest, small = lambda2;
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t j = groups[g];
        Lanes<4> d = 0.0;
        for (std::size_t e = 0; e < E; ++e) d += Lanes<4>::load(atoms + e * stride + j) * p[e];
        gasCorrections<4>(d, Lanes<4>::load(H + j), Lanes<4>::load(G + j), Lanes<4>::load(LNN + j), c, big, small)
            .store(delta + j);
    }
    for (int k = 0; k < 4; ++k) {
        largest = std::max(largest, big[k]);
        lambda2 = std::min(lambda2, small[k]);
    }
}

ZORVAN_AVX2_CLONES
void bandedCorrections(const std::uint32_t* groups, std::size_t count, std::size_t E, const double* atoms,
                       std::size_t stride, const double* pi, const double* H, const double* G, const double* LNN,
                       const CorrectionTerms& c, double* delta, double& largest, double& lambda2)
{
    switch (E) {
    case 1: return bandedCorrectionsPass<1>(groups, count, atoms, stride, pi, H, G, LNN, c, delta, largest, lambda2);
    case 2: return bandedCorrectionsPass<2>(groups, count, atoms, stride, pi, H, G, LNN, c, delta, largest, lambda2);
    case 3: return bandedCorrectionsPass<3>(groups, count, atoms, stride, pi, H, G, LNN, c, delta, largest, lambda2);
    default: return bandedCorrectionsPass<4>(groups, count, atoms, stride, pi, H, G, LNN, c, delta, largest, lambda2);
    }
}

// The step of the banded gases' ln n (entry = place) in the groups of four
// that start at groups[0, count) and of the gases [whole, ng) after the last
// group, their new ln n also into lnOut in that order; returns how many.
ZORVAN_AVX2_CLONES
std::size_t stepIteratedGases(const std::uint32_t* groups, std::size_t count, std::size_t whole, std::size_t ng,
                              double lambda, const double* delta, double* LNN, double* lnOut)
{
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t j = groups[g];
        const Lanes<4> l = Lanes<4>::load(LNN + j) + lambda * Lanes<4>::load(delta + j);
        l.store(LNN + j);
        l.store(lnOut + 4 * g);
    }
    std::size_t k = 4 * count;
    for (std::size_t j = whole; j < ng; ++j) {
        LNN[j] += lambda * delta[j];
        lnOut[k++] = LNN[j];
    }
    return k;
}

// The amounts n of those gases, in the order of stepIteratedGases, to
// their places, each 0 where its ln n lies below lnLeft (it leaves the
// iteration).
ZORVAN_AVX2_CLONES
void storeIteratedGases(const std::uint32_t* groups, std::size_t count, std::size_t whole, std::size_t ng,
                        const double* n, double lnLeft, const double* LNN, double* N)
{
    const Lanes<4> left = lnLeft, zero = 0.0;
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t j = groups[g];
        select(Lanes<4>::load(LNN + j) < left, zero, Lanes<4>::load(n + 4 * g)).store(N + j);
    }
    std::size_t k = 4 * count;
    for (std::size_t j = whole; j < ng; ++j, ++k) N[j] = LNN[j] < lnLeft ? 0.0 : n[k];
}

// The atoms of one element in the banded gases of amounts N (entry =
// place): four running sums side by side over the groups of four that start
// at groups[0, count), then the gases [whole, ng) in order. A group left
// out holds gases out of the iteration only, whose amounts 0 add +0 to
// every lane, so the sums are those over every group to the bit.
ZORVAN_AVX2_CLONES
double bandedAtoms(const std::uint32_t* groups, std::size_t count, std::size_t whole, std::size_t ng,
                   const double* atoms, const double* N)
{
    Lanes<4> sum = 0.0;
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t j = groups[g];
        sum += Lanes<4>::load(atoms + j) * Lanes<4>::load(N + j);
    }
    double total = math::sum(sum);
    for (std::size_t j = whole; j < ng; ++j) total += atoms[j] * N[j];
    return total;
}

// The banded gases [0, ng) (entry = place) whose ln n lies below lnLeft
// leave the iteration: their amounts read 0.
ZORVAN_AVX2_CLONES
void leaveBelow(std::size_t ng, double lnLeft, const double* LNN, double* N)
{
    const Lanes<4> left = lnLeft, zero = 0.0;
    std::size_t j = 0;
    for (; j + 4 <= ng; j += 4) {
        select(Lanes<4>::load(LNN + j) < left, zero, Lanes<4>::load(N + j)).store(N + j);
    }
    for (; j < ng; ++j) N[j] = LNN[j] < lnLeft ? 0.0 : N[j];
}

// leaveBelow() and then iteratedGroups() over the groups [0, whole), in one
// pass.
ZORVAN_AVX2_CLONES
std::size_t leaveBelowByGroups(std::size_t ng, double lnLeft, const double* LNN, double* N, std::uint32_t* groups)
{
    const Lanes<4> left = lnLeft, zero = 0.0;
    std::size_t count = 0, j = 0;
    for (; j + 4 <= ng; j += 4) {
        const Lanes<4> n = select(Lanes<4>::load(LNN + j) < left, zero, Lanes<4>::load(N + j));
        n.store(N + j);
        groups[count] = static_cast<std::uint32_t>(j);
        count += !all(n == zero);
    }
    for (; j < ng; ++j) N[j] = LNN[j] < lnLeft ? 0.0 : N[j];
    return count;
}

// Whether any of N gases changes its amount by more than the tolerance of
// the total.
template <int N>
ZORVAN_ALWAYS_INLINE bool movedAny(Lanes<N> n, Lanes<N> delta, double total, double tol)
{
    return any(n * abs(delta) / total > tol);
}

// No banded gas moved (entry = place), four at a time over the groups that
// start at groups[0, count), then the gases [whole, ng); the gases of the
// other groups have left the iteration.
ZORVAN_AVX2_CLONES
bool bandedGasesSettled(const std::uint32_t* groups, std::size_t count, std::size_t whole, std::size_t ng,
                        const double* N, const double* delta, double total, double tol)
{
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t j = groups[g];
        if (movedAny<4>(Lanes<4>::load(N + j), Lanes<4>::load(delta + j), total, tol)) return false;
    }
    for (std::size_t j = whole; j < ng; ++j) {
        if (movedAny<1>(N[j], delta[j], total, tol)) return false;
    }
    return true;
}

// The banded gases [0, ng) (entry = place) whose amount is 0 (those that
// left the iteration), in order: their places into left and their ln n
// into lnOut; returns their count. With POTENTIALS, each first takes the
// ln n that the element potentials pi give it, -G - shift + sum of a_i pi_i,
// into LNN too, and back is set where one of them lies at or above lnLeft;
// the other gases keep theirs.
template <std::size_t E, bool POTENTIALS>
ZORVAN_ALWAYS_INLINE std::size_t leftGasesPass(std::size_t ng, const double* atoms, std::size_t stride,
                                               const double* pi, const double* G, double shift, double lnLeft,
                                               const double* N, double* LNN, std::uint32_t* left, double* lnOut,
                                               bool& back)
{
    const std::integral_constant<std::size_t, E> elements;
    Lanes<4> p[E > 0 ? E : 1];
    for (std::size_t e = 0; e < E; ++e) p[e] = pi[e];
    const Lanes<4> zero = 0.0, shift4 = shift, left4 = lnLeft;
    LaneMask<4> up = LaneMask<4>::all(false);
    std::size_t count = 0;
    std::size_t j = 0;
    for (; j + 4 <= ng; j += 4) {
        const LaneMask<4> out = Lanes<4>::load(N + j) == zero;
        if (!any(out)) continue;
        Lanes<4> l = Lanes<4>::load(LNN + j);
        if (POTENTIALS) {
            const auto atom = [&](std::size_t e) { return Lanes<4>::load(atoms + e * stride + j); };
            const auto potential = [&](std::size_t e) { return p[e]; };
            const Lanes<4> fromPi = lnNFromPotentials<4>(Lanes<4>::load(G + j), shift4, elements, atom, potential);
            l = select(out, fromPi, l);
            l.store(LNN + j);
            up = up | (out & (fromPi >= left4));
        }
        // Each place is written, and kept where its gas left (there is
        // room: the count never passes the place).
        for (int k = 0; k < 4; ++k) {
            left[count] = static_cast<std::uint32_t>(j) + static_cast<std::uint32_t>(k);
            lnOut[count] = l[k];
            count += out[k];
        }
    }
    back = any(up);
    for (; j < ng; ++j) {
        if (N[j] != 0) continue;
        if (POTENTIALS) {
            const double l = lnNFromPotentials<1>(
                G[j], shift, elements, [&](std::size_t e) { return Lanes<1>(atoms[e * stride + j]); },
                [&](std::size_t e) { return Lanes<1>(pi[e]); })[0];
            LNN[j] = l;
            back |= l >= lnLeft;
        }
        left[count] = static_cast<std::uint32_t>(j);
        lnOut[count++] = LNN[j];
    }
    return count;
}

// The same, from the potentials pi where they are given, for E elements.
ZORVAN_AVX2_CLONES
std::size_t leftGases(std::size_t ng, std::size_t E, const double* atoms, std::size_t stride, const double* pi,
                      const double* G, double shift, double lnLeft, const double* N, double* LNN,
                      std::uint32_t* left, double* lnOut, bool& back)
{
    back = false;
    if (!pi) return leftGasesPass<0, false>(ng, atoms, stride, pi, G, shift, lnLeft, N, LNN, left, lnOut, back);
    switch (E) {
    case 1: return leftGasesPass<1, true>(ng, atoms, stride, pi, G, shift, lnLeft, N, LNN, left, lnOut, back);
    case 2: return leftGasesPass<2, true>(ng, atoms, stride, pi, G, shift, lnLeft, N, LNN, left, lnOut, back);
    case 3: return leftGasesPass<3, true>(ng, atoms, stride, pi, G, shift, lnLeft, N, LNN, left, lnOut, back);
    default: return leftGasesPass<4, true>(ng, atoms, stride, pi, G, shift, lnLeft, N, LNN, left, lnOut, back);
    }
}

// The gases the phase check took out of the set while the temperature stood
// beyond their data (above 6000 K, say) whose own data hold T again come
// back, each at the trace lnTrace; true where any did. A set of the table's
// banded gases holds every gas and asks for no walk. A set with condensed
// products cannot take gases back here: its first lost gas is named in
// `lost` and nothing changes.
bool returnGasesLostInRange(ReactingMixture& m, double T, double lnTrace, const char*& lost)
{
    lost = nullptr;
    if (m.tableGases()) return false;
    const CandidateTable& t = m.table();
    const std::size_t ng = m.getFirstCondensed();
    // The gases lead the candidates.
    std::uint32_t gases = 0;
    std::size_t allowed = 0;
    for (; gases < t.candidateCount() && !t.entry(gases).condensed; ++gases)
        allowed += !t.entry(gases).ion || m.isIons();
    if (allowed == ng) return false;
    std::vector<char> held(gases, 0);
    const std::uint32_t* set = m.setEntries();
    for (std::size_t j = 0; j < ng; ++j) held[set[j]] = 1;
    std::vector<std::uint32_t> kept(set, set + ng);
    for (std::uint32_t c = 0; c < gases; ++c) {
        const CandidateTable::Entry& e = t.entry(c);
        if (held[c] || (e.ion && !m.isIons()) || !(e.Tmin <= T && T <= e.Tmax)) continue;
        if (!lost) lost = e.name.c_str();
        kept.push_back(c);
    }
    if (!lost || ng != m.size()) return false;
    std::sort(kept.begin(), kept.end(), [&t](std::uint32_t a, std::uint32_t b) { return t.entry(a).rank < t.entry(b).rank; });
    m.keepGases(kept);
    m.evaluateGases(T);
    const double trace = std::exp(lnTrace);
    for (std::size_t j = 0; j < kept.size(); ++j)
        if (!held[m.setEntries()[j]]) m.setN(j, trace, lnTrace);
    return true;
}

// Whether gases leave the iteration of this set (see LN_LEFT): at a fixed
// pressure, over enough of the table's banded gases.
bool gasesLeave(const ReactingMixture& m, bool pressure)
{
    return pressure && m.tableGases() && m.table().gasAtoms() && m.getFirstCondensed() >= LEAVING_GASES;
}

// The lowest temperatures a Newton iteration may go to (0: none).
struct TemperatureFloors {
    double gas = 0, condensed = 0;
};

TemperatureFloors temperatureFloors(const ReactingMixture& m)
{
    TemperatureFloors f;
    // The gases' data, extended below their lowest temperature, bound the
    // temperature from below; a gas that keeps pressing there is
    // supersaturated with a condensed phase, which the outer loop admits.
    double Tfloor = 1e300;
    const CandidateTable& t = m.table();
    const std::uint32_t* set = m.setEntries();
    // The table's banded gases keep their lowest temperature at hand:
    // a walk over every entry costs a cache miss a gas on each solve.
    if (m.tableGases()) {
        Tfloor = t.lowestBandedTmin();
    } else {
        for (std::size_t j = 0, ng = m.getFirstCondensed(); j < ng; ++j) {
            Tfloor = std::min(Tfloor, t.entry(set[j]).Tmin);
        }
    }
    f.gas = Tfloor < 1e300 ? CandidateTable::GAS_EXTENSION * Tfloor : 0.0;
    // Nor does a condensed substance go below the data of its lowest phase
    // here (it was admitted there, and leaves in the outer loop).
    for (std::size_t j = m.getFirstCondensed(); j < m.size(); ++j) {
        const CandidateTable::Entry& e = t.entry(set[j]);
        double lowest = e.Tmin;
        if (e.family >= 0) {
            for (std::uint32_t c = 0; c < t.candidateCount(); ++c) {
                if (t.entry(c).family == e.family) lowest = std::min(lowest, t.entry(c).Tmin);
            }
        }
        f.condensed = std::max(f.condensed, lowest);
    }
    return f;
}

// The corrections of ln n of the set's gases from `first` to ng, one gas at
// a time, the sum over a small number of elements unrolled; largest and
// lambda2 as the banded corrections keep them.
void gasCorrectionsOneByOne(const CandidateTable& t, const std::uint32_t* set, std::size_t first, std::size_t ng,
                            std::size_t E, const double* pi, const double* H, const double* G, const double* LNN,
                            const CorrectionTerms& terms, double* delta, double& largest, double& lambda2)
{
    auto corrections = [&](auto elements) {
        constexpr std::size_t FIXED_E = decltype(elements)::value;
        const std::size_t n = FIXED_E ? FIXED_E : E;
        const CorrectionLanes<1> one(terms);
        Lanes<1> big = largest, small = lambda2;
        for (std::size_t j = first; j < ng; ++j) {
            const std::uint32_t k = set[j];
            const double* a = t.coefficients(k);
            Lanes<1> d = 0.0;
            for (std::size_t e = 0; e < n; ++e) d += a[e] * pi[e];
            delta[j] = gasCorrections<1>(d, H[k], G[k], LNN[k], one, big, small)[0];
        }
        largest = big[0];
        lambda2 = small[0];
    };
    switch (E) {
    case 2: corrections(std::integral_constant<std::size_t, 2>()); break;
    case 3: corrections(std::integral_constant<std::size_t, 3>()); break;
    case 4: corrections(std::integral_constant<std::size_t, 4>()); break;
    case 5: corrections(std::integral_constant<std::size_t, 5>()); break;
    default: corrections(std::integral_constant<std::size_t, 0>()); break;
    }
}

// Where the products hold the reactants' atoms to within balanceTolerance
// gram-atoms per mole of reactants, and no net charge beyond tol. The
// banded gases that left the iteration (outside `groups`) count as none.
bool balanced(const ReactingMixture& m, bool banded, const std::uint32_t* groups, std::size_t groupCount,
              std::size_t whole, const double* N, double balanceTolerance, double tol)
{
    const CandidateTable& t = m.table();
    const std::uint32_t* set = m.setEntries();
    const std::size_t E = m.elSize(), ng = m.getFirstCondensed(), np = m.size();
    for (std::size_t e = 0; e < E; ++e) {
        std::size_t j = 0;
        double sum = 0;
        if (banded) {
            sum = bandedAtoms(groups, groupCount, whole, ng, t.gasAtoms() + e * t.gasAtomStride(), N);
            j = ng;
        }
        for (; j < np; ++j) sum += t.coefficient(e, set[j]) * N[set[j]];
        if (std::fabs(sum - t.bAtoms(e)) > balanceTolerance) return false;
    }
    // Without ions among the candidates nothing carries a charge.
    if (t.ions()) {
        double charge = 0;
        for (std::size_t j = 0; j < np; ++j) charge += N[set[j]] * t.entry(set[j]).charge;
        if (std::fabs(charge) > tol) return false;
    }
    return true;
}

// The gases' sums of a stored result take their terms in set order, one
// chain of additions each: that order is what every other sum of these
// quantities follows. The terms themselves are independent of one another,
// and so are formed here first, side by side, for the `count` banded gases
// from a chunk's first (entry = place): five rows of RESULT_CHUNK values,
// n M, n (G + L), n (S - L), n R T H and n R T (H - 1), L = (ln n_j - a) + b,
// with the operations of the one-at-a-time loop for each.
constexpr std::size_t RESULT_CHUNK = 64;

// One gas's five terms; L = (ln n_j - a) + b.
struct ResultTerm {
    double mass, g, s, h, u;
};

inline ResultTerm resultTerm(double n, double lnn, double G, double S, double H, double T, double formulaMass,
                             double a, double b)
{
    const double L = lnn - a + b;
    const double RTj = R * T;
    return {n * formulaMass, n * (G + L), n * (S - L), n * RTj * H, n * RTj * (H - 1.0)};
}

ZORVAN_AVX2_CLONES
void resultTerms(std::size_t count, const double* N, const double* LNN, const double* G, const double* S,
                 const double* H, const double* T, const double* formulaMass, double a, double b, double* out)
{
    double* __restrict mass = out;
    double* __restrict g = out + RESULT_CHUNK;
    double* __restrict s = out + 2 * RESULT_CHUNK;
    double* __restrict h = out + 3 * RESULT_CHUNK;
    double* __restrict u = out + 4 * RESULT_CHUNK;
    for (std::size_t k = 0; k < count; ++k) {
        const ResultTerm r = resultTerm(N[k], LNN[k], G[k], S[k], H[k], T[k], formulaMass[k], a, b);
        mass[k] = r.mass;
        g[k] = r.g;
        s[k] = r.s;
        h[k] = r.h;
        u[k] = r.u;
    }
}

} // namespace

// The temperature's history in a Newton iteration, counted from the step
// `since`.
struct Equilibrium::TemperatureHistory {
    std::size_t since = 0, countdown = 0;
    double Tbest = 0, gprev = 0;
};

bool Equilibrium::temperatureReturns(TemperatureHistory& h, std::size_t steps, bool condensed, double total)
{
    NewtonWorkspace& w = workspace();
    bool stop = false;
    std::size_t W = 10;
    double tT = 1e-5;
    if (steps > 70) W = 20, tT = 1e-4;
    if (steps > 140) W = 60, tT = 1e-3;
    tT *= relativeTolerance_;
    const double g = RT_ * sumNMu() / total / mixture_->getMm();
    if (h.countdown == 0 || --h.countdown == 0) {
        if (h.Tbest > 0 && std::fabs(T_ - h.Tbest) / T_ < tT && (h.gprev == 0 || g <= h.gprev)) {
            stop = true;
        } else {
            h.Tbest = 0;
            h.countdown = 0;
            const std::size_t size = w.historySize;
            for (std::size_t k = size; k-- > 1;) {
                if (std::fabs(T_ - w.temperatures[k]) / T_ >= tT) continue;
                std::size_t lowest = k;
                for (std::size_t q = k + 1; q < size; ++q) {
                    if (w.gibbs[q] < w.gibbs[lowest]) lowest = q;
                }
                h.Tbest = w.temperatures[lowest];
                h.countdown = lowest - k;
                break;
            }
        }
    }
    if (w.historySize == NewtonWorkspace::HISTORY) {
        std::copy(w.temperatures.begin() + 1, w.temperatures.end(), w.temperatures.begin());
        std::copy(w.gibbs.begin() + 1, w.gibbs.end(), w.gibbs.begin());
        --w.historySize;
    }
    w.temperatures[w.historySize] = T_;
    w.gibbs[w.historySize] = g;
    ++w.historySize;
    h.gprev = condensed ? 0.0 : g;
    while (w.historySize > W) {
        std::copy(w.temperatures.begin() + 1, w.temperatures.begin() + static_cast<long>(w.historySize),
                  w.temperatures.begin());
        std::copy(w.gibbs.begin() + 1, w.gibbs.begin() + static_cast<long>(w.historySize), w.gibbs.begin());
        --w.historySize;
    }
    return stop;
}

double Equilibrium::sumNMu() const
{
    const ReactingMixture& m = *mixture_;
    const bool pressure = isPressureProblem();
    const std::size_t ng = m.getFirstCondensed();
    double sum = 0;
    for (std::size_t j = 0; j < m.size(); ++j) {
        double mu = m.G0_tilde(j);
        if (j < ng) mu += pressure ? m.ln_n(j) - lnn_ + pi_p_ : m.ln_n(j) + lambda_v_;
        sum += m.n(j) * mu;
    }
    return sum;
}

void Equilibrium::recover(std::size_t& limit)
{
    ReactingMixture& m = *mixture_;
    // The gases that left were not evaluated at every step; those raised
    // below take part in the systems again, at this temperature.
    m.evaluateGases(T_);
    limit = 2 * (std::max<std::size_t>(50, maxCycles_) + 2 * m.size());
    const std::size_t ng = m.getFirstCondensed();
    for (std::size_t j = 0; j < ng; ++j) {
        const std::string& name = m.getName(j);
        if ((name == "O2" || name == "H2") && m.n(j) < 1e-4) m.setN(j, 1e-4);
        else if (m.n(j) == 0) m.setN(j, 1e-6);
    }
    try {
        isPressureProblem() ? solveSystemP() : solveSystemV();
        return;
    } catch (const math::matrix::Exception&) {
    }
    // Traces leave the system; they come back from a tiny amount, not from
    // the one mole that ln n = 0 would mean.
    for (std::size_t j = 0; j < ng; ++j) {
        if (m.n(j) < 1e-8) m.setN(j, 0.0, std::min(m.ln_n(j), LN_1E8));
    }
    isPressureProblem() ? solveSystemP() : solveSystemV();
}

const double* Equilibrium::_solve()
{
    ReactingMixture& m = *mixture_;
    NewtonWorkspace& w = workspace();
    const bool pressure = isPressureProblem();
    const bool variableT = isVariableT();
    const std::size_t E = m.elSize();
    const std::size_t offset = pressure ? 1 : 0; // x[offset + i]: potential of element i
    const std::size_t iT = offset + E;
    std::size_t limit = std::max<std::size_t>(50, maxCycles_) + 2 * m.size();
    const double tol = trial_ ? std::max(TRIAL_TOLERANCE, relativeTolerance_ * tolerance_)
                              : relativeTolerance_ * tolerance_;
    const double balanceTolerance = 1e-6 * m.table().maxBAtoms();
    bool accepted = false; // stopped without meeting the tests
    // The temperature's history below is counted from the last change of
    // the gases the iteration moves (groups of four leaving, or gases that
    // had left coming back): a gas that has left stays at its trace until
    // the stop tests it again, so the iteration after the change is one of
    // its own. Where its stop is called from the history before, one that
    // has all but met its tests stops at a temperature the gases that left
    // would still move by tens of kelvin.
    TemperatureHistory history;
    std::size_t iteratedBefore = 0;
    const auto restartHistory = [&](std::size_t from) {
        history = TemperatureHistory{from};
        w.historySize = 0;
    };
    int late = 0;
    w.historySize = 0;
    // The temperature stays within the data of the gases (extended below
    // them) and of the condensed products' lowest phases.
    double Tfloor = 0, TfloorCondensed = 0;
    int pinned = 0;
    atGasFloor_ = false;
    if (variableT) {
        const TemperatureFloors floors = temperatureFloors(m);
        Tfloor = floors.gas;
        TfloorCondensed = floors.condensed;
    }

    // Gases leave the iteration at a fixed pressure, over enough of the
    // table's banded gases; a start's gases below the limit have left before
    // the first step.
    const bool leave = gasesLeave(m, pressure);
    const bool leftAlready = leftAtStart_;
    leftAtStart_ = false;
    if (leave && !leftAlready) leaveBelow(m.getFirstCondensed(), lnn_ + LN_LEFT, m.field(F::LN_N), m.field(F::N));
    for (std::size_t i = 0;; ++i) {
        if (m.size() == 0) throw thermo::Exception(0, "Invalid state");
        const double* x;
        try {
            x = pressure ? solveSystemP() : solveSystemV();
        } catch (const math::matrix::Exception& e) {
            if (e.getType() != 3 && e.getType() != 4) throw;
            recover(limit);
            x = w.x.data();
        }
        const std::size_t ng = m.getFirstCondensed(), np = m.size();
        const std::size_t c0 = iT + (variableT ? 1 : 0);
        const double x0 = pressure ? x[0] : 0.0;
        const double xT = variableT ? x[iT] : 0.0;
        const std::uint32_t* set = m.setEntries();
        const CandidateTable& t = m.table();
        double* N = m.field(F::N);
        double* LNN = m.field(F::LN_N);
        const double* G = m.field(F::G_TILDE);
        const double* H = m.field(F::H_TILDE);
        double* delta = w.delta.data();

        // Corrections of ln n of the gases, and the step length: no gas
        // predicted above a mole fraction of 1e-8 changes its ln n by more
        // than 2, and none below it passes 1e-5 at once.
        double lambda1 = 1, lambda2 = 1;
        double largest = -1; // largest |correction| of such a gas
        const double c = variableT ? 5 * std::fabs(xT) : 1.0;
        const double* pi = x + offset;
        const double energyShift = pressure ? 0.0 : 1.0;
        const double fixedL = pressure ? -lnn_ + pi_p_ : lambda_v_;
        // The table's banded gases in order take the four-wide passes.
        std::size_t first = 0;
        const bool banded = t.gasAtoms() && m.tableGases();
        const CorrectionTerms terms{energyShift, xT, fixedL, pressure ? x0 : 0.0, lnn_, x0};
        // The groups of four still in the iteration (every group where no
        // gas leaves it).
        std::uint32_t* groups = w.iterated.data();
        const std::size_t whole = ng & ~std::size_t(3);
        std::size_t groupCount = 0;
        if (banded) {
            if (leave) {
                groupCount = iteratedGroups(whole, N, groups);
                if (i > 0 && groupCount != iteratedBefore) restartHistory(i);
                iteratedBefore = groupCount;
            } else {
                for (std::size_t j = 0; j < whole; j += 4) groups[groupCount++] = static_cast<std::uint32_t>(j);
            }
            bandedCorrections(groups, groupCount, E, t.gasAtoms(), t.gasAtomStride(), pi, H, G, LNN, terms, delta,
                              largest, lambda2);
            first = whole;
        }
        gasCorrectionsOneByOne(t, set, first, ng, E, pi, H, G, LNN, terms, delta, largest, lambda2);
        if (largest >= 0) lambda1 = 2.0 / std::max({largest, 5 * std::fabs(x0), c});
        const double lambda = std::min({1.0, lambda1, lambda2});

        // The step.
        bool converged = true;
        if (pressure) {
            lnn_ += lambda * x0;
            n_ = std::exp(lnn_);
            converged = std::fabs(x0) <= tol;
        } else {
            n_ = 0;
        }
        if (banded && leave) {
            double* lnScratch = w.lnScratch.data();
            double* nScratch = w.nScratch.data();
            const std::size_t k = stepIteratedGases(groups, groupCount, whole, ng, lambda, delta, LNN, lnScratch);
            expBatch(k, lnScratch, nScratch);
            storeIteratedGases(groups, groupCount, whole, ng, nScratch, lnn_ + LN_LEFT, LNN, N);
        } else if (banded && pressure) {
            stepIteratedGases(groups, groupCount, whole, ng, lambda, delta, LNN, w.lnScratch.data());
            expBatch(ng, LNN, N);
        } else {
            // The exponentials in one batch, taken in set order.
            double* lnScratch = w.lnScratch.data();
            for (std::size_t j = 0; j < ng; ++j) lnScratch[j] = LNN[set[j]] + lambda * delta[j];
            const double gas = w.setGases(m, ng, set);
            if (!pressure) n_ = gas;
        }
        if (!pressure) lnn_ = std::log(n_);
        double total = n_;
        for (std::size_t j = ng; j < np; ++j) {
            const std::uint32_t k = set[j];
            N[k] += lambda * x[c0 + j - ng];
            LNN[k] = 0;
            total += N[k];
        }

        // Convergence tests.
        if (banded) {
            converged = converged && bandedGasesSettled(groups, groupCount, whole, ng, N, delta, total, tol);
        } else {
            for (std::size_t j = 0; j < ng && converged; ++j) {
                if (movedAny<1>(N[set[j]], delta[j], total, tol)) converged = false;
            }
        }
        for (std::size_t j = ng; j < np && converged; ++j) {
            if (std::fabs(x[c0 + j - ng]) / total > tol) converged = false;
        }
        if (variableT) {
            lnT_ += lambda * xT;
            T_ = std::exp(lnT_);
            if (T_ < Tfloor) {
                T_ = Tfloor;
                lnT_ = std::log(T_);
                converged = false;
                if (++pinned > 3 && m.isMultiphase()) accepted = atGasFloor_ = true;
            }
            if (T_ < TfloorCondensed) {
                T_ = TfloorCondensed;
                lnT_ = std::log(T_);
                converged = false;
            }
            RT_ = R * T_;
            if (!pressure) updateLambdaV();
            if (std::fabs(xT) > tol) converged = false;
        }
        // No test on the element potentials: while an excess reactant
        // fades to the trace its rounding leaves (1e-30 of oxygen in a
        // stoichiometric mixture at low temperature) they keep moving, and
        // the tests above already bound every amount that matters.
        if (converged) converged = balanced(m, banded, groups, groupCount, whole, N, balanceTolerance, tol);

        bool stop = accepted;
        // A temperature that keeps returning to earlier values: stop at the
        // lowest Gibbs energy seen since.
        const std::size_t steps = i - history.since;
        if (variableT && ((converged && steps > 50) || (!converged && steps > 70))) {
            if (temperatureReturns(history, steps, ng < np, total)) stop = accepted = true;
        }
        // At a fixed temperature, a state that passes its tests while the
        // phases keep changing near the limit is taken.
        if (!variableT) {
            if (converged && i + 10 > limit) {
                if (++late > 5) stop = accepted = true;
            } else {
                late = 0;
            }
        }
        // Every product to the present temperature; phases out of range go.
        // Where most groups of four gases have left the iteration, they are
        // not evaluated until they come back (where few have, the one
        // evaluation of every gas at the end costs more than it saves). A
        // step that may be the last evaluates every gas at once: the gases
        // that left are evaluated at the stop anyway, and the groups would
        // be evaluated twice.
        const bool leaving = banded && leave;
        const bool few = leaving && 8 * groupCount < whole && !stop && !converged;
        const bool changed = m.checkPresentCondesedPhases(T_, false, true, 0, few ? groups : nullptr, groupCount);
        if (!changed && converged) stop = true;
        // The gases that left come back, all evaluated at the present
        // temperature; one above the limit takes more steps. A stop taken
        // short of the tests (the temperature held at the gases' lowest, say)
        // has no element potentials to trust: from them a trace could come
        // back at many times all the gas there is, and the next cycle (a
        // condensed phase admitted, say) would start from that. There the
        // gases that left come back at the ln n they hold, still traces.
        // A state that met the tests has them, even where the temperature's
        // history called the stop: it met them without the gases that left,
        // and at a few hundred kelvin one of those can hold a share that
        // moves the temperature by tens of kelvin. One that comes back
        // starts the stop tests afresh.
        if (stop && leaving) {
            m.evaluateGases(T_);
            if (returnLeftGases(converged ? pi : nullptr)) {
                stop = accepted = false;
                late = 0;
                restartHistory(i + 1);
            }
        }
        // A converged state holds every product it should: one that lost a
        // gas while its temperature stood beyond the gas's data, and came
        // back within them, is no equilibrium (hydrogen beside oxygen at
        // 600 K, its water gone at 6000 K). The gases come back as traces and
        // the iteration goes on; where they cannot, there is no answer.
        if (stop && !accepted && !trial_) {
            const char* lost = nullptr;
            if (returnGasesLostInRange(m, T_, lnn_ + LN_1E8, lost)) {
                w.reserve(0, E, m.getCandidateCount());
                // The whole set takes the steps a start of it would.
                limit = std::max(limit, i + 1 + std::max<std::size_t>(50, maxCycles_) + 2 * m.size());
                stop = false;
                late = 0;
                restartHistory(i + 1);
            } else if (lost) {
                util::Log::errorf("THERMO",
                                  "Could not solve the equilibrium: the iteration passed beyond the data of %s and "
                                  "ended at %.2f K without it.%s",
                                  lost, T_, util::EOL);
                throw thermo::Exception(8, "Could not find equilibrium");
            }
        }
        if (stop) {
            converged_ = !accepted;
            break;
        }
        // A trial that has not settled by now is no quicker start.
        if (trial_ && i + 1 >= TRIAL_LIMIT) throw thermo::Exception(8, "Could not find equilibrium");
        if (i + 1 >= limit) {
            if (!trial_) {
                util::Log::errorf("THERMO",
                                  "Could not solve the equilibrium: maximum number of iterations is exceeded.%s",
                                  util::EOL);
            }
            throw thermo::Exception(8, "Could not find equilibrium");
        }
    }
    storeResults();
    return w.x.data();
}

void Equilibrium::checkPhasesAtStart(bool warm)
{
    ReactingMixture& m = *mixture_;
    leftAtStart_ = false;
    // A warm start's gases below the trace size leave at the first step, and
    // nothing reads their values until the stop evaluates every gas at its
    // own temperature. Where most groups of four leave (a hydrocarbon's
    // throat or exit, started from the chamber's products), only the groups
    // that keep a gas are evaluated here, as the steps evaluate them; the
    // gases leave now rather than at the first step, the same amounts. A
    // cold start holds no gas below the trace size, or has just evaluated
    // every gas.
    if (warm && gasesLeave(m, isPressureProblem()) && m.table().gasBands().find(T_)) {
        const std::size_t ng = m.getFirstCondensed(), whole = ng & ~std::size_t(3);
        NewtonWorkspace& w = workspace();
        w.reserve(0, m.elSize(), m.getCandidateCount());
        std::uint32_t* groups = w.iterated.data();
        const std::size_t count = leaveBelowByGroups(ng, lnn_ + LN_LEFT, m.field(F::LN_N), m.field(F::N), groups);
        leftAtStart_ = true;
        if (8 * count < whole) {
            m.checkPresentCondesedPhases(T_, true, false, 0, groups, count);
            return;
        }
    }
    m.checkPresentCondesedPhases(T_, true, false, 0);
}

bool Equilibrium::returnLeftGases(const double* pi)
{
    ReactingMixture& m = *mixture_;
    const CandidateTable& t = m.table();
    const std::size_t E = m.elSize(), ng = m.getFirstCondensed();
    const double* N = m.field(F::N);
    double* LNN = m.field(F::LN_N);
    NewtonWorkspace& w = workspace();
    std::uint32_t* left = w.active.data();
    bool back = false;
    const std::size_t count = leftGases(ng, E, t.gasAtoms(), t.gasAtomStride(), pi, m.field(F::G_TILDE),
                                        pi_p_ - lnn_, lnn_ + LN_LEFT, N, LNN, left, w.lnScratch.data(), back);
    w.setGases(m, count, left);
    return back;
}

void Equilibrium::storeResults()
{
    const ReactingMixture& m = *mixture_;
    const bool pressure = isPressureProblem();
    const std::size_t ng = m.getFirstCondensed(), np = m.size();
    const std::uint32_t* set = m.setEntries();
    const ProductValues v(m);
    const double *N = v.N, *LNN = v.LNN, *G = v.G, *H = v.H, *S = v.S, *T = v.T;
    // The Gibbs energy (as sumNMu() sums it), the entropy, the
    // enthalpy, the internal energy and the products' mass and amount (as
    // ReactingMixture::getMm() sums them), each summed in set order.
    const CandidateTable& t = m.table();
    double total = n_, g = 0, s = 0, h = 0, u = 0, mass = 0, amount = 0;
    // The gases first, then the condensed products, each loop free of the
    // other's terms: the same sums in the same order. At fixed pressure
    // L = ln n_j - ln n + pi_p; at fixed volume ln n_j + lambda_v, the
    // subtraction of zero exact.
    const double a = pressure ? lnn_ : 0.0, b = pressure ? pi_p_ : lambda_v_;
    if (m.tableGases()) {
        const double* formulaMass = t.formulaMasses();
        double terms[5 * RESULT_CHUNK];
        for (std::size_t first = 0; first < ng; first += RESULT_CHUNK) {
            const std::size_t count = std::min(RESULT_CHUNK, ng - first);
            resultTerms(count, N + first, LNN + first, G + first, S + first, H + first, T + first, formulaMass + first,
                        a, b, terms);
            for (std::size_t k = 0; k < count; ++k) {
                mass += terms[k];
                amount += N[first + k];
                g += terms[RESULT_CHUNK + k];
                s += terms[2 * RESULT_CHUNK + k];
                h += terms[3 * RESULT_CHUNK + k];
                u += terms[4 * RESULT_CHUNK + k];
            }
        }
    } else {
        for (std::size_t j = 0; j < ng; ++j) {
            const std::uint32_t c = set[j];
            const ResultTerm r = resultTerm(N[c], LNN[c], G[c], S[c], H[c], T[c], t.formulaMass(c), a, b);
            mass += r.mass;
            amount += N[c];
            g += r.g;
            s += r.s;
            h += r.h;
            u += r.u;
        }
    }
    for (std::size_t j = ng; j < np; ++j) {
        const std::uint32_t c = set[j];
        const double n = N[c];
        mass += n * t.formulaMass(c);
        amount += n;
        g += n * G[c];
        s += n * S[c];
        const double RTj = R * T[c];
        h += n * RTj * H[c];
        u += n * RTj * H[c];
        total += n;
    }
    G_ = RT_ * g;
    if (type_ != PS && type_ != VS) S_ = R * s;
    // p-H and v-U keep their target.
    if (type_ != PH) H_ = h;
    if (type_ != VU) U_ = u;
    H_ /= total;
    S_ /= total;
    U_ /= total;
    G_ /= total;
    const double Mp = mass / amount / 1000.0;
    Hspec_ = H_ / Mp;
    Sspec_ = S_ / Mp;
    Uspec_ = U_ / Mp;
    Gspec_ = G_ / Mp;
    solved_ = true;
    storedMass_ = mass;
    storedAmount_ = amount;
    stored_ = true;
}

} // namespace reaction
