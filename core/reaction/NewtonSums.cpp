// The sums of the equilibrium's Newton systems over the product set, in the
// two orders a problem may take: gas by gas, or the table's gases four side
// by side.
#include "reaction/NewtonSums.h"

#include "math/Lanes.h"
#include "math/matrix/Exception.h"
#include "reaction/NewtonWorkspace.h"
#include "reaction/ReactingMixture.h"
#include "util/VectorClones.h"

#include <algorithm>

namespace reaction {

namespace {

using math::LaneMask;
using math::Lanes;

// The gas sums gas by gas over `count` gases (candidate entries) in order.
// The atoms of a gas are a row of `stride` values (FIXED_STRIDE, or E where
// that is 0), its elements taken N side by side, each lane with the
// operations of one element; the sums of a gas's own terms run side by side
// in two groups of four lanes, each lane with its own sum's operations
// (times 1.0 where a sum takes a plain term). So the sums are the same to
// the bit whatever N.
template <int N, std::size_t FIXED_STRIDE, bool ENTROPY>
ZORVAN_ALWAYS_INLINE void gasByGas(const ReactingMixture& m, const double* atoms, std::size_t E, const std::uint32_t* gases,
                          std::size_t count, double shift, double gasShift, NewtonSums& out)
{
    constexpr std::size_t ROWS = FIXED_STRIDE ? FIXED_STRIDE : MAX_NEWTON_ELEMENTS;
    constexpr std::size_t GROUPS = ROWS / N;
    const std::size_t stride = FIXED_STRIDE ? FIXED_STRIDE : E;
    const std::size_t groups = stride / N;
    const ProductValues v(m);

    Lanes<N> an[GROUPS], anE[GROUPS], anPSI[GROUPS], anS[GROUPS], aan[ROWS][GROUPS];
    for (std::size_t g = 0; g < groups; ++g) {
        an[g] = anE[g] = anPSI[g] = anS[g] = 0.0;
        for (std::size_t i = 0; i < stride; ++i) aan[i][g] = 0.0;
    }
    // {n, nE, nPSI, nEPSI} and {nE2, nCp, nS_L, nES_L_1}
    Lanes<4> s1 = 0.0, s2 = 0.0;
    double snSPSI = 0;
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint32_t c = gases[j];
        const double n = v.N[c];
        const double e = v.H[c] - gasShift;
        const double L = v.LNN[c] + shift;
        const double psi = v.G[c] + L;
        const double ne = n * e;
        const double sl1 = ENTROPY ? v.S[c] - L - 1.0 : 0.0;
        s1 += Lanes<4>{n, ne, n, ne} * Lanes<4>{1.0, 1.0, psi, psi};
        s2 += Lanes<4>{ne, n, n, ne} * Lanes<4>{e, v.CP[c] - gasShift, sl1 + 1.0, sl1};
        if (ENTROPY) snSPSI += n * psi * sl1;
        const double* a = atoms + c * stride;
        for (std::size_t g = 0; g < groups; ++g) {
            const Lanes<N> ai = Lanes<N>::load(a + g * N) * n;
            an[g] += ai;
            anE[g] += ai * e;
            anPSI[g] += ai * psi;
            if (ENTROPY) anS[g] += ai * sl1;
            // The groups from the row's own on: the upper triangle, which
            // is all that is read.
            for (int k = 0; k < N; ++k) {
                for (std::size_t h = g; h < groups; ++h) aan[g * N + k][h] += ai[k] * Lanes<N>::load(a + h * N);
            }
        }
    }
    out.n = s1[0];
    out.nE = s1[1];
    out.nPSI = s1[2];
    out.nEPSI = s1[3];
    out.nE2 = s2[0];
    out.nCp = s2[1];
    out.nS_L = ENTROPY ? s2[2] : 0.0;
    out.nES_L_1 = ENTROPY ? s2[3] : 0.0;
    out.nS_L_1_PSI = snSPSI;
    const auto at = [](const Lanes<N>* row, std::size_t i) { return row[i / N][static_cast<int>(i % N)]; };
    for (std::size_t i = 0; i < E; ++i) {
        out.an[i] = at(an, i);
        out.anE[i] = at(anE, i);
        out.anPSI[i] = at(anPSI, i);
        out.anS_L_1[i] = at(anS, i);
        // The upper triangle's sums (a_i n) a_k, k >= i, for both.
        for (std::size_t k = 0; k < E; ++k) out.aan[i * E + k] = k >= i ? at(aan[i], k) : at(aan[k], i);
    }
}

// The gases gas by gas: up to four elements the atoms padded to four, in one
// group of lanes; more, one at a time.
ZORVAN_AVX2_CLONES
void gasByGas4(const ReactingMixture& m, bool entropy, double shift, double gasShift, std::size_t count,
               NewtonSums& out)
{
    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount();
    if (entropy) gasByGas<4, 4, true>(m, t.coefficients4(0), E, out.active, count, shift, gasShift, out);
    else gasByGas<4, 4, false>(m, t.coefficients4(0), E, out.active, count, shift, gasShift, out);
}

template <std::size_t FIXED_E>
void gasByGas1(const ReactingMixture& m, bool entropy, double shift, double gasShift, std::size_t count,
               NewtonSums& out)
{
    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount();
    if (entropy) gasByGas<1, FIXED_E, true>(m, t.coefficients(0), E, out.active, count, shift, gasShift, out);
    else gasByGas<1, FIXED_E, false>(m, t.coefficients(0), E, out.active, count, shift, gasShift, out);
}

// The fewest gases that take the banded sums below: for a few gases, most of
// them far from traces, the sums gas by gas cost no more.
constexpr std::size_t BANDED_SUMS = 32;

// The same sums over the table's banded gases in order (entry = place),
// four gases side by side in each group of lanes: first every gas's weights
// n, n e, n psi and n (S - L - 1) into scratch rows, with every sum that
// takes no atoms, then each element's sums from its row of atoms. A trace
// gas takes the weight 0, which adds nothing to any sum (every running sum
// starts at +0, which no term turns to -0), and a group of four traces is
// passed over.
// The sums come in another order than gas by gas, so they may differ from
// those in their last bits.

// Element I's sums and those of the elements after it, over the groups of
// four places of the weight rows that start at live[0, count).
template <std::size_t E, std::size_t I, bool ENTROPY>
ZORVAN_ALWAYS_INLINE void elementSums(const double* atoms, std::size_t stride, const std::uint32_t* live,
                                      std::size_t count, const double* weights, NewtonSums& out)
{
    const double* wn = weights;
    const double* wne = wn + stride;
    const double* wnpsi = wne + stride;
    const double* wnsl = wnpsi + stride;
    const double* ai = atoms + I * stride;
    Lanes<4> an = 0.0, anE = 0.0, anPSI = 0.0, anS = 0.0, aan[E - I];
    for (std::size_t k = 0; k < E - I; ++k) aan[k] = 0.0;
    for (std::size_t g = 0; g < count; ++g) {
        const std::size_t q = live[g];
        const Lanes<4> a = Lanes<4>::load(ai + q);
        const Lanes<4> an1 = a * Lanes<4>::load(wn + q);
        an += an1;
        anE += a * Lanes<4>::load(wne + q);
        anPSI += a * Lanes<4>::load(wnpsi + q);
        if (ENTROPY) anS += a * Lanes<4>::load(wnsl + q);
        for (std::size_t k = 0; k < E - I; ++k) aan[k] += an1 * Lanes<4>::load(atoms + (I + k) * stride + q);
    }
    out.an[I] = math::sum(an);
    out.anE[I] = math::sum(anE);
    out.anPSI[I] = math::sum(anPSI);
    out.anS_L_1[I] = ENTROPY ? math::sum(anS) : 0.0;
    for (std::size_t k = I; k < E; ++k) out.aan[I * E + k] = out.aan[k * E + I] = math::sum(aan[k - I]);
    if constexpr (I + 1 < E) elementSums<E, I + 1, ENTROPY>(atoms, stride, live, count, weights, out);
}

template <std::size_t E, bool ENTROPY>
ZORVAN_ALWAYS_INLINE void bandedPass(const ReactingMixture& m, double shift, double gasShift, NewtonSums& out)
{
    const CandidateTable& t = m.table();
    const std::size_t ng = m.getFirstCondensed();
    const std::size_t stride = t.gasAtomStride();
    const ProductValues v(m);
    const double* limit = t.traceLimits();
    double* wn = out.weights;
    // The groups with a gas that is no trace; a group of traces only adds
    // zeros to every lane's sums, so leaving it out changes no bit of them.
    std::uint32_t* live = out.active;
    std::size_t count = 0;

    const Lanes<4> zero = 0.0, one = 1.0, gasShift4 = gasShift, shift4 = shift;
    Lanes<4> sn = 0.0, sne = 0.0, snpsi = 0.0, snsl = 0.0;
    Lanes<4> snepsi = 0.0, sne2 = 0.0, sncp = 0.0, snesl = 0.0, snslpsi = 0.0;
    // Whole groups over the last gases: the rest of the stride reads as
    // traces (atoms 0, weights 0).
    std::size_t j = 0;
    for (; j < ng; j += 4) {
        Lanes<4> n, lim, h, g, lnn, cp, sj;
        if (ng - j >= 4) {
            n = Lanes<4>::load(v.N + j);
            // Four gases out of the Newton iteration (amounts 0) are traces,
            // whose terms are all zeros.
            if (all(n == zero)) continue;
            lim = Lanes<4>::load(limit + j);
            h = Lanes<4>::load(v.H + j);
            g = Lanes<4>::load(v.G + j);
            lnn = Lanes<4>::load(v.LNN + j);
            cp = Lanes<4>::load(v.CP + j);
            if (ENTROPY) sj = Lanes<4>::load(v.S + j);
        } else {
            n = h = g = lnn = cp = sj = zero;
            lim = one; // n = 0 below it
            for (std::size_t k = 0; k < ng - j; ++k) {
                const int q = static_cast<int>(k);
                n.set(q, v.N[j + k]);
                lim.set(q, limit[j + k]);
                h.set(q, v.H[j + k]);
                g.set(q, v.G[j + k]);
                lnn.set(q, v.LNN[j + k]);
                cp.set(q, v.CP[j + k]);
                if (ENTROPY) sj.set(q, v.S[j + k]);
            }
        }
        // A trace's terms are zeros (a NaN amount stays, to fail the solve).
        const LaneMask<4> trace = n < lim;
        live[count] = static_cast<std::uint32_t>(j);
        count += !all(trace);
        n = select(trace, zero, n);
        const Lanes<4> e = select(trace, zero, h - gasShift4);
        const Lanes<4> L = lnn + shift4;
        const Lanes<4> psi = select(trace, zero, g + L);
        const Lanes<4> ne = n * e;
        const Lanes<4> npsi = n * psi;
        sn += n;
        sne += ne;
        snpsi += npsi;
        snepsi += ne * psi;
        sne2 += ne * e;
        sncp += n * (cp - gasShift4);
        n.store(wn + j);
        ne.store(wn + stride + j);
        npsi.store(wn + 2 * stride + j);
        if (ENTROPY) {
            const Lanes<4> sl1 = select(trace, zero, sj - L - one);
            const Lanes<4> nsl = n * sl1;
            snsl += nsl;
            snesl += ne * sl1;
            snslpsi += npsi * sl1;
            nsl.store(wn + 3 * stride + j);
        }
    }
    out.n = math::sum(sn);
    out.nE = math::sum(sne);
    out.nPSI = math::sum(snpsi);
    out.nEPSI = math::sum(snepsi);
    out.nE2 = math::sum(sne2);
    out.nCp = math::sum(sncp);
    out.nS_L = ENTROPY ? math::sum(snsl) + out.n : 0.0;
    out.nES_L_1 = ENTROPY ? math::sum(snesl) : 0.0;
    out.nS_L_1_PSI = ENTROPY ? math::sum(snslpsi) : 0.0;
    elementSums<E, 0, ENTROPY>(t.gasAtoms(), stride, live, count, wn, out);
}

ZORVAN_AVX2_CLONES
void banded(const ReactingMixture& m, bool entropy, double shift, double gasShift, NewtonSums& out)
{
    switch (m.table().elementCount()) {
    case 1: return entropy ? bandedPass<1, true>(m, shift, gasShift, out) : bandedPass<1, false>(m, shift, gasShift, out);
    case 2: return entropy ? bandedPass<2, true>(m, shift, gasShift, out) : bandedPass<2, false>(m, shift, gasShift, out);
    case 3: return entropy ? bandedPass<3, true>(m, shift, gasShift, out) : bandedPass<3, false>(m, shift, gasShift, out);
    default:
        return entropy ? bandedPass<4, true>(m, shift, gasShift, out) : bandedPass<4, false>(m, shift, gasShift, out);
    }
}

// Whatever the order, a trace gas (below CandidateTable::traceLimits(), less
// than 1e-30 of each of its elements) adds nothing to the sums: its terms
// lie some fourteen orders below the rounding of the sums they would join.
// Gas by gas leaves it out, banded gives it the weight 0. A NaN amount is no
// trace, so that it fails the solve.
GasSumOrder gatherGases(const ReactingMixture& m, bool entropy, double shift, double gasShift, NewtonSums& s,
                        GasSumOrder order)
{
    const CandidateTable& t = m.table();
    const bool bandable = t.gasAtoms() && m.tableGases();
    if (bandable && (order == GasSumOrder::Banded ||
                     (order == GasSumOrder::Chosen && m.getFirstCondensed() >= BANDED_SUMS))) {
        banded(m, entropy, shift, gasShift, s);
        return GasSumOrder::Banded;
    }
    const std::size_t count = m.nonTraceGases(s.active);
    if (t.coefficients4(0)) {
        gasByGas4(m, entropy, shift, gasShift, count, s);
        return GasSumOrder::GasByGas;
    }
    switch (t.elementCount()) {
    case 5: gasByGas1<5>(m, entropy, shift, gasShift, count, s); break;
    case 6: gasByGas1<6>(m, entropy, shift, gasShift, count, s); break;
    case 7: gasByGas1<7>(m, entropy, shift, gasShift, count, s); break;
    case 8: gasByGas1<8>(m, entropy, shift, gasShift, count, s); break;
    default: gasByGas1<0>(m, entropy, shift, gasShift, count, s); break;
    }
    return GasSumOrder::GasByGas;
}

} // namespace

GasSumOrder gatherNewtonSums(const ReactingMixture& m, double shift, bool pressure, bool entropy, NewtonSums& s,
                             GasSumOrder order)
{
    if (m.elSize() > MAX_NEWTON_ELEMENTS) throw math::matrix::Exception(3);
    const double gasShift = pressure ? 0.0 : 1.0;
    const GasSumOrder taken = gatherGases(m, entropy, shift, gasShift, s, order);

    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount();
    const std::uint32_t* set = m.setEntries();
    const double* N = m.field(ProductField::N);
    const double* H = m.field(ProductField::H_TILDE);
    const double* S = m.field(ProductField::S_TILDE);
    const double* CP = m.field(ProductField::CP_TILDE);
    std::fill(s.anCondensed, s.anCondensed + E, 0.0);
    s.cE = s.cCp = s.cS = 0;
    for (std::size_t j = m.getFirstCondensed(); j < m.size(); ++j) {
        const std::uint32_t c = set[j];
        const double n = N[c];
        const double* a = t.coefficients(c);
        for (std::size_t i = 0; i < E; ++i) s.anCondensed[i] += a[i] * n;
        s.cE += n * H[c];
        s.cCp += n * CP[c];
        s.cS += n * S[c];
    }
    return taken;
}

} // namespace reaction
