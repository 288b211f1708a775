// The Newton systems of the Gibbs-energy minimisation (element potentials,
// reduced to the gases' logarithmic and the condensed products' absolute
// corrections) and the sums over the product set they are made of.
#include "reaction/Equilibrium.h"

#include "math/matrix/Exception.h"
#include "reaction/NewtonWorkspace.h"
#include "util/VectorClones.h"
#include "thermo/Constants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace reaction {

using thermo::constants::R;
using F = ProductField;

namespace {

// sum over [from, to) of f(j).
template <class Fn>
double sumOver(std::size_t from, std::size_t to, Fn f)
{
    double s = 0;
    for (std::size_t j = from; j < to; ++j) s += f(j);
    return s;
}

} // namespace

// Per-product terms.

double Equilibrium::L(std::size_t j) const
{
    return mixture_->isCondensed(j) ? 0.0 : mixture_->ln_n(j) - lnn_ + pi_p_;
}

double Equilibrium::L_V(std::size_t j) const { return mixture_->isCondensed(j) ? 0.0 : mixture_->ln_n(j) + lambda_v_; }

double Equilibrium::PSI(std::size_t j) const { return mixture_->G0_tilde(j) + L(j); }

double Equilibrium::PSI_V(std::size_t j) const { return mixture_->G0_tilde(j) + L_V(j); }

// Sums that need no equilibrium state.

double Equilibrium::sum_n(std::size_t from, std::size_t to, const ReactingMixture* m)
{
    return sumOver(from, to, [m](std::size_t j) { return m->n(j); });
}

double Equilibrium::sum_nH(std::size_t from, std::size_t to, const ReactingMixture* m)
{
    return sumOver(from, to, [m](std::size_t j) { return m->n(j) * m->H0_tilde(j); });
}

double Equilibrium::sum_nU(std::size_t from, std::size_t to, const ReactingMixture* m)
{
    return sumOver(from, to, [m](std::size_t j) { return m->n(j) * m->U0_tilde(j); });
}

double Equilibrium::sum_nS(std::size_t from, std::size_t to, const ReactingMixture* m)
{
    return sumOver(from, to, [m](std::size_t j) { return m->n(j) * m->S0_tilde(j); });
}

double Equilibrium::sum_nH_nCp(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2,
                               const ReactingMixture* m)
{
    return sumOver(from, to, [m](std::size_t j) { return m->n(j) * m->H0_tilde(j) * m->H0_tilde(j); }) +
           sumOver(from2, to2, [m](std::size_t j) { return m->n(j) * m->Cp0_tilde(j); });
}

double Equilibrium::sum_nU_nCv(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2,
                               const ReactingMixture* m)
{
    return sumOver(from, to, [m](std::size_t j) { return m->n(j) * m->U0_tilde(j) * m->U0_tilde(j); }) +
           sumOver(from2, to2, [m](std::size_t j) { return m->n(j) * m->Cv0_tilde(j); });
}

double Equilibrium::sum_an(std::size_t i, std::size_t from, std::size_t to, const ReactingMixture* m)
{
    return sumOver(from, to, [m, i](std::size_t j) { return m->a(i, j) * m->n(j); });
}

double Equilibrium::sum_aan(std::size_t i, std::size_t k, std::size_t from, std::size_t to, const ReactingMixture* m)
{
    return sumOver(from, to, [m, i, k](std::size_t j) { return m->a(i, j) * m->a(k, j) * m->n(j); });
}

double Equilibrium::sum_anH(std::size_t i, std::size_t from, std::size_t to, const ReactingMixture* m)
{
    return sumOver(from, to, [m, i](std::size_t j) { return m->a(i, j) * m->n(j) * m->H0_tilde(j); });
}

double Equilibrium::sum_anU(std::size_t i, std::size_t from, std::size_t to, const ReactingMixture* m)
{
    return sumOver(from, to, [m, i](std::size_t j) { return m->a(i, j) * m->n(j) * m->U0_tilde(j); });
}

// The same on this equilibrium's products, and the sums of its state.

double Equilibrium::sum_n(std::size_t from, std::size_t to) const { return sum_n(from, to, mixture_.get()); }
double Equilibrium::sum_nH(std::size_t from, std::size_t to) const { return sum_nH(from, to, mixture_.get()); }
double Equilibrium::sum_nU(std::size_t from, std::size_t to) const { return sum_nU(from, to, mixture_.get()); }
double Equilibrium::sum_nS(std::size_t from, std::size_t to) const { return sum_nS(from, to, mixture_.get()); }

double Equilibrium::sum_nH_nCp(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2) const
{
    return sum_nH_nCp(from, to, from2, to2, mixture_.get());
}

double Equilibrium::sum_nU_nCv(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2) const
{
    return sum_nU_nCv(from, to, from2, to2, mixture_.get());
}

double Equilibrium::sum_an(std::size_t i, std::size_t from, std::size_t to) const
{
    return sum_an(i, from, to, mixture_.get());
}

double Equilibrium::sum_aan(std::size_t i, std::size_t k, std::size_t from, std::size_t to) const
{
    return sum_aan(i, k, from, to, mixture_.get());
}

double Equilibrium::sum_anH(std::size_t i, std::size_t from, std::size_t to) const
{
    return sum_anH(i, from, to, mixture_.get());
}

double Equilibrium::sum_anU(std::size_t i, std::size_t from, std::size_t to) const
{
    return sum_anU(i, from, to, mixture_.get());
}

double Equilibrium::sum_nPSI(std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this](std::size_t j) { return mixture_->n(j) * PSI(j); });
}

double Equilibrium::sum_nPSI_V(std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this](std::size_t j) { return mixture_->n(j) * PSI_V(j); });
}

double Equilibrium::sum_nHPSI(std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this](std::size_t j) { return mixture_->n(j) * mixture_->H0_tilde(j) * PSI(j); });
}

double Equilibrium::sum_nUPSI(std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this](std::size_t j) { return mixture_->n(j) * mixture_->U0_tilde(j) * PSI_V(j); });
}

double Equilibrium::sum_anPSI(std::size_t i, std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this, i](std::size_t j) { return mixture_->a(i, j) * mixture_->n(j) * PSI(j); });
}

double Equilibrium::sum_anPSI_V(std::size_t i, std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this, i](std::size_t j) { return mixture_->a(i, j) * mixture_->n(j) * PSI_V(j); });
}

double Equilibrium::sum_nS_L(std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this](std::size_t j) { return mixture_->n(j) * (mixture_->S0_tilde(j) - L(j)); });
}

double Equilibrium::sum_nS_L_V(std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this](std::size_t j) { return mixture_->n(j) * (mixture_->S0_tilde(j) - L_V(j)); });
}

double Equilibrium::sum_anS_L_1(std::size_t i, std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this, i](std::size_t j) {
        return mixture_->a(i, j) * mixture_->n(j) * (mixture_->S0_tilde(j) - L(j) - 1.0);
    });
}

double Equilibrium::sum_anS_L_V_1(std::size_t i, std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this, i](std::size_t j) {
        return mixture_->a(i, j) * mixture_->n(j) * (mixture_->S0_tilde(j) - L_V(j) - 1.0);
    });
}

double Equilibrium::sum_nHS_nCp(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2) const
{
    return sumOver(from, to,
                   [this](std::size_t j) {
                       return mixture_->n(j) * mixture_->H0_tilde(j) * (mixture_->S0_tilde(j) - L(j) - 1.0);
                   }) +
           sumOver(from2, to2, [this](std::size_t j) { return mixture_->n(j) * mixture_->Cp0_tilde(j); });
}

double Equilibrium::sum_nUS_nCv(std::size_t from, std::size_t to, std::size_t from2, std::size_t to2) const
{
    return sumOver(from, to,
                   [this](std::size_t j) {
                       return mixture_->n(j) * mixture_->U0_tilde(j) * (mixture_->S0_tilde(j) - L_V(j) - 1.0);
                   }) +
           sumOver(from2, to2, [this](std::size_t j) { return mixture_->n(j) * mixture_->Cv0_tilde(j); });
}

double Equilibrium::sum_nS_L_1_PSI(std::size_t from, std::size_t to) const
{
    return sumOver(from, to,
                   [this](std::size_t j) { return mixture_->n(j) * PSI(j) * (mixture_->S0_tilde(j) - L(j) - 1.0); });
}

double Equilibrium::sum_nS_L_V_1_PSI_V(std::size_t from, std::size_t to) const
{
    return sumOver(from, to, [this](std::size_t j) {
        return mixture_->n(j) * PSI_V(j) * (mixture_->S0_tilde(j) - L_V(j) - 1.0);
    });
}

// The systems. Both are built in one pass over the products from the cached
// values (the sums above, fused), then solved in place.

namespace {

// The sums one pass over the product set gathers. "g" marks sums over the
// gases, "c" over the condensed products; e-sums are per element.
struct Sums {
    double n = 0, nE = 0, nPSI = 0, nEPSI = 0, nE2 = 0, nCp = 0;
    double nS_L = 0, nES_L_1 = 0, nS_L_1_PSI = 0;
    double cE = 0, cCp = 0, cS = 0;
    // Per element i: an, anE, anPSI, anS_L_1, an over condensed.
    double* an;
    double* anE;
    double* anPSI;
    double* anS_L_1;
    double* anCondensed;
    double* aan; // E x E
    std::uint32_t* active; // room for every gas
    double* weights; // four rows of room for every gas
};

// The sums over the gases for E elements (E > 0 fixed at compile time, or
// 0 for any number up to MAX_ELEMENTS), accumulated in locals so that they
// stay in registers. For a fixed-pressure problem the energy of a gas is
// H0/(RT) and its log partial pressure ln n_j - ln n + pi_p (shift = pi_p -
// ln n); at fixed volume the energy is U0/(RT) = H0/(RT) - 1 and the log
// partial pressure ln n_j + lambda_v (shift = lambda_v).
constexpr std::size_t MAX_ELEMENTS = 32;

template <std::size_t FIXED_E, bool ENTROPY>
void gatherGases(const ReactingMixture& m, std::size_t elements, double shift, double gasShift, Sums& out)
{
    const std::size_t E = FIXED_E ? FIXED_E : elements;
    constexpr std::size_t CAP = FIXED_E ? FIXED_E : MAX_ELEMENTS;
    const CandidateTable& t = m.table();
    const std::size_t ng = m.getFirstCondensed();
    const std::uint32_t* set = m.setEntries();
    const auto [N, LNN, G, H, S, CP, T] = ProductValues(m);

    double an[CAP] = {}, anE[CAP] = {}, anPSI[CAP] = {}, anS[CAP] = {}, aan[CAP][CAP] = {};
    double sn = 0, snE = 0, snPSI = 0, snEPSI = 0, snE2 = 0, snCp = 0, snS_L = 0, snES = 0, snSPSI = 0;
    for (std::size_t j = 0; j < ng; ++j) {
        const std::uint32_t c = set[j];
        const double n = N[c];
        const double e = H[c] - gasShift;
        const double L = LNN[c] + shift;
        const double psi = G[c] + L;
        const double* a = t.coefficients(c);
        const double ne = n * e;
        sn += n;
        snE += ne;
        snPSI += n * psi;
        snEPSI += ne * psi;
        snE2 += ne * e;
        snCp += n * (CP[c] - gasShift);
        double sl1 = 0;
        if (ENTROPY) {
            sl1 = S[c] - L - 1.0;
            snS_L += n * (sl1 + 1.0);
            snES += ne * sl1;
            snSPSI += n * psi * sl1;
        }
        for (std::size_t i = 0; i < E; ++i) {
            const double ai = a[i] * n;
            an[i] += ai;
            anE[i] += ai * e;
            anPSI[i] += ai * psi;
            if (ENTROPY) anS[i] += ai * sl1;
            for (std::size_t k = i; k < E; ++k) aan[i][k] += ai * a[k];
        }
    }
    out.n = sn;
    out.nE = snE;
    out.nPSI = snPSI;
    out.nEPSI = snEPSI;
    out.nE2 = snE2;
    out.nCp = snCp;
    out.nS_L = snS_L;
    out.nES_L_1 = snES;
    out.nS_L_1_PSI = snSPSI;
    for (std::size_t i = 0; i < E; ++i) {
        out.an[i] = an[i];
        out.anE[i] = anE[i];
        out.anPSI[i] = anPSI[i];
        out.anS_L_1[i] = anS[i];
        for (std::size_t k = 0; k < E; ++k) out.aan[i * E + k] = k >= i ? aan[i][k] : aan[k][i];
    }
}

#if defined(__GNUC__)
// gatherGases for up to four elements with the atoms padded to four: the
// accumulators side by side in vectors of four, each one fed by the same
// operations in the same order as above. Where the processor has AVX2, a
// vector is one register. A trace gas (below CandidateTable::traceLimits(),
// less than 1e-30 of each of its elements) is left out: its terms lie some
// fourteen orders below the rounding of the sums they would join. (That
// holds exactly only where a sum is no smaller than its share of the trace's
// element; the results of the examples are the same to the bit either way.)
typedef double Vector4 __attribute__((vector_size(32)));

// The pass itself, for a problem with or without the entropy sums and with
// four elements or fewer (the products of a fourth element are then left
// out: they would only add zeros).
template <bool ENTROPY, bool FOURTH>
inline __attribute__((always_inline)) void gatherGases4Pass(const ReactingMixture& m, double shift, double gasShift,
                                                            Sums& out)
{
    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount();
    const auto [N, LNN, G, H, S, CP, T] = ProductValues(m);

    // The gases that are no traces (a NaN amount stays, to fail the solve).
    std::uint32_t* active = out.active;
    const std::size_t count = m.nonTraceGases(active);

    Vector4 an = {}, anE = {}, anPSI = {}, anS = {}, aan[4] = {};
    // {n, nE, nPSI, nEPSI} and {nE2, nCp, nS_L, nES_L_1}
    Vector4 s1 = {}, s2 = {};
    double snSPSI = 0;
    for (std::size_t j = 0; j < count; ++j) {
        const std::uint32_t c = active[j];
        const double n = N[c];
        const double e = H[c] - gasShift;
        const double L = LNN[c] + shift;
        const double psi = G[c] + L;
        Vector4 a;
        std::memcpy(&a, t.coefficients4(c), sizeof a);
        const double ne = n * e;
        const double sl1 = ENTROPY ? S[c] - L - 1.0 : 0.0;
        s1 += Vector4{n, ne, n, ne} * Vector4{1.0, 1.0, psi, psi};
        s2 += Vector4{ne, n, n, ne} * Vector4{e, CP[c] - gasShift, sl1 + 1.0, sl1};
        if (ENTROPY) snSPSI += n * psi * sl1;
        const Vector4 ai = a * n;
        an += ai;
        anE += ai * e;
        anPSI += ai * psi;
        if (ENTROPY) anS += ai * sl1;
        aan[0] += ai[0] * a;
        aan[1] += ai[1] * a;
        aan[2] += ai[2] * a;
        if (FOURTH) aan[3] += ai[3] * a;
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
    for (std::size_t i = 0; i < E; ++i) {
        out.an[i] = an[i];
        out.anE[i] = anE[i];
        out.anPSI[i] = anPSI[i];
        out.anS_L_1[i] = anS[i];
        for (std::size_t k = 0; k < E; ++k) out.aan[i * E + k] = k >= i ? aan[i][k] : aan[k][i];
    }
}

// The fewest gases that take the banded sums below: for a few gases, most of
// them far from traces, the sums gas by gas cost no more.
constexpr std::size_t BANDED_SUMS = 32;

// The same sums over the table's banded gases in order (entry = place),
// four gases side by side in each vector: first every gas's weights n,
// n e, n psi and n (S - L - 1) into scratch rows, with the sums that need
// more than a weight, then the sums of the weights and each element's sums
// from its row of atoms; few running sums a pass, so that they stay in
// registers. A trace gas takes the weight 0 instead of being left out. The
// sums come in another order than gas by gas, so they may differ from those
// in their last bits.
inline double total(const Vector4& v) { return (v[0] + v[1]) + (v[2] + v[3]); }

// Element I's sums and those of the elements after it, over `size` places
// (a multiple of four) of the weight rows.
template <std::size_t E, std::size_t I, bool ENTROPY>
inline __attribute__((always_inline)) void elementSums(const double* atoms, std::size_t stride, std::size_t size,
                                                       const double* weights, Sums& out)
{
    const double* wn = weights;
    const double* wne = wn + stride;
    const double* wnpsi = wne + stride;
    const double* wnsl = wnpsi + stride;
    const double* ai = atoms + I * stride;
    Vector4 an = {}, anE = {}, anPSI = {}, anS = {}, aan[E - I] = {};
    for (std::size_t q = 0; q < size; q += 4) {
        Vector4 a, n, ne, npsi;
        std::memcpy(&a, ai + q, sizeof a);
        std::memcpy(&n, wn + q, sizeof n);
        std::memcpy(&ne, wne + q, sizeof ne);
        std::memcpy(&npsi, wnpsi + q, sizeof npsi);
        const Vector4 an1 = a * n;
        an += an1;
        anE += a * ne;
        anPSI += a * npsi;
        if (ENTROPY) {
            Vector4 nsl;
            std::memcpy(&nsl, wnsl + q, sizeof nsl);
            anS += a * nsl;
        }
        for (std::size_t k = 0; k < E - I; ++k) {
            Vector4 ak;
            std::memcpy(&ak, atoms + (I + k) * stride + q, sizeof ak);
            aan[k] += an1 * ak;
        }
    }
    out.an[I] = total(an);
    out.anE[I] = total(anE);
    out.anPSI[I] = total(anPSI);
    out.anS_L_1[I] = ENTROPY ? total(anS) : 0.0;
    for (std::size_t k = I; k < E; ++k) out.aan[I * E + k] = out.aan[k * E + I] = total(aan[k - I]);
    if constexpr (I + 1 < E) elementSums<E, I + 1, ENTROPY>(atoms, stride, size, weights, out);
}

template <std::size_t E, bool ENTROPY>
inline __attribute__((always_inline)) void gatherBandedPass(const ReactingMixture& m, double shift, double gasShift,
                                                            Sums& out)
{
    const CandidateTable& t = m.table();
    const std::size_t ng = m.getFirstCondensed();
    const std::size_t stride = t.gasAtomStride();
    const auto [N, LNN, G, H, S, CP, T] = ProductValues(m);
    const double* limit = t.traceLimits();
    double* wn = out.weights;

    const Vector4 zero = {};
    Vector4 snepsi = {}, sne2 = {}, sncp = {}, snesl = {}, snslpsi = {};
    // Whole vectors over the last gases: the rest of the stride reads as
    // traces (atoms 0, weights 0).
    std::size_t j = 0;
    for (; j < ng; j += 4) {
        Vector4 n, lim, h, g, lnn, cp, sj;
        if (ng - j >= 4) {
            std::memcpy(&n, N + j, sizeof n);
            std::memcpy(&lim, limit + j, sizeof lim);
            std::memcpy(&h, H + j, sizeof h);
            std::memcpy(&g, G + j, sizeof g);
            std::memcpy(&lnn, LNN + j, sizeof lnn);
            std::memcpy(&cp, CP + j, sizeof cp);
            if (ENTROPY) std::memcpy(&sj, S + j, sizeof sj);
        } else {
            n = h = g = lnn = cp = sj = zero;
            lim = zero + 1.0; // n = 0 below it
            for (std::size_t k = 0; k < ng - j; ++k) {
                n[k] = N[j + k];
                lim[k] = limit[j + k];
                h[k] = H[j + k];
                g[k] = G[j + k];
                lnn[k] = LNN[j + k];
                cp[k] = CP[j + k];
                if (ENTROPY) sj[k] = S[j + k];
            }
        }
        // A trace's terms are zeros (a NaN amount stays, to fail the solve).
        const auto trace = n < lim;
        n = trace ? zero : n;
        const Vector4 e = trace ? zero : h - gasShift;
        const Vector4 L = lnn + shift;
        const Vector4 psi = trace ? zero : g + L;
        const Vector4 ne = n * e;
        const Vector4 npsi = n * psi;
        snepsi += ne * psi;
        sne2 += ne * e;
        sncp += n * (cp - gasShift);
        std::memcpy(wn + j, &n, sizeof n);
        std::memcpy(wn + stride + j, &ne, sizeof ne);
        std::memcpy(wn + 2 * stride + j, &npsi, sizeof npsi);
        if (ENTROPY) {
            const Vector4 sl1 = trace ? zero : sj - L - 1.0;
            snesl += ne * sl1;
            snslpsi += npsi * sl1;
            const Vector4 nsl = n * sl1;
            std::memcpy(wn + 3 * stride + j, &nsl, sizeof nsl);
        }
    }
    const std::size_t size = j; // a multiple of four, within the stride
    Vector4 sn = {}, sne = {}, snpsi = {}, snsl = {};
    for (std::size_t q = 0; q < size; q += 4) {
        Vector4 v;
        std::memcpy(&v, wn + q, sizeof v);
        sn += v;
        std::memcpy(&v, wn + stride + q, sizeof v);
        sne += v;
        std::memcpy(&v, wn + 2 * stride + q, sizeof v);
        snpsi += v;
        if (ENTROPY) {
            std::memcpy(&v, wn + 3 * stride + q, sizeof v);
            snsl += v;
        }
    }
    out.n = total(sn);
    out.nE = total(sne);
    out.nPSI = total(snpsi);
    out.nEPSI = total(snepsi);
    out.nE2 = total(sne2);
    out.nCp = total(sncp);
    out.nS_L = ENTROPY ? total(snsl) + out.n : 0.0;
    out.nES_L_1 = ENTROPY ? total(snesl) : 0.0;
    out.nS_L_1_PSI = ENTROPY ? total(snslpsi) : 0.0;
    elementSums<E, 0, ENTROPY>(t.gasAtoms(), stride, size, wn, out);
}

ZORVAN_AVX2_CLONES
void gatherBanded(const ReactingMixture& m, bool entropy, double shift, double gasShift, Sums& out)
{
    switch (m.table().elementCount()) {
    case 1: return entropy ? gatherBandedPass<1, true>(m, shift, gasShift, out)
                           : gatherBandedPass<1, false>(m, shift, gasShift, out);
    case 2: return entropy ? gatherBandedPass<2, true>(m, shift, gasShift, out)
                           : gatherBandedPass<2, false>(m, shift, gasShift, out);
    case 3: return entropy ? gatherBandedPass<3, true>(m, shift, gasShift, out)
                           : gatherBandedPass<3, false>(m, shift, gasShift, out);
    default: return entropy ? gatherBandedPass<4, true>(m, shift, gasShift, out)
                            : gatherBandedPass<4, false>(m, shift, gasShift, out);
    }
}

ZORVAN_AVX2_CLONES
void gatherGases4(const ReactingMixture& m, bool entropy, double shift, double gasShift, Sums& out)
{
    const bool fourth = m.table().elementCount() == 4;
    if (entropy) {
        if (fourth) gatherGases4Pass<true, true>(m, shift, gasShift, out);
        else gatherGases4Pass<true, false>(m, shift, gasShift, out);
    } else {
        if (fourth) gatherGases4Pass<false, true>(m, shift, gasShift, out);
        else gatherGases4Pass<false, false>(m, shift, gasShift, out);
    }
}
#endif

template <bool ENTROPY>
void gatherGases(const ReactingMixture& m, double shift, double gasShift, Sums& s)
{
    const std::size_t E = m.elSize();
#if defined(__GNUC__)
    const CandidateTable& t = m.table();
    const std::size_t ng = m.getFirstCondensed();
    if (t.gasAtoms() && ng >= BANDED_SUMS && m.tableGases()) {
        return gatherBanded(m, ENTROPY, shift, gasShift, s);
    }
    if (t.coefficients4(0)) return gatherGases4(m, ENTROPY, shift, gasShift, s);
#endif
    switch (E) {
    case 1: return gatherGases<1, ENTROPY>(m, E, shift, gasShift, s);
    case 2: return gatherGases<2, ENTROPY>(m, E, shift, gasShift, s);
    case 3: return gatherGases<3, ENTROPY>(m, E, shift, gasShift, s);
    case 4: return gatherGases<4, ENTROPY>(m, E, shift, gasShift, s);
    case 5: return gatherGases<5, ENTROPY>(m, E, shift, gasShift, s);
    case 6: return gatherGases<6, ENTROPY>(m, E, shift, gasShift, s);
    case 7: return gatherGases<7, ENTROPY>(m, E, shift, gasShift, s);
    case 8: return gatherGases<8, ENTROPY>(m, E, shift, gasShift, s);
    default: return gatherGases<0, ENTROPY>(m, E, shift, gasShift, s);
    }
}

// Gathers every sum of the systems over the product set.
void gather(const ReactingMixture& m, double shift, bool pressure, bool entropy, Sums& s)
{
    if (m.elSize() > MAX_ELEMENTS) throw math::matrix::Exception(3);
    const double gasShift = pressure ? 0.0 : 1.0;
    if (entropy) gatherGases<true>(m, shift, gasShift, s);
    else gatherGases<false>(m, shift, gasShift, s);

    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount();
    const std::uint32_t* set = m.setEntries();
    const double* N = m.field(F::N);
    const double* H = m.field(F::H_TILDE);
    const double* S = m.field(F::S_TILDE);
    const double* CP = m.field(F::CP_TILDE);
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
}

Sums sumsIn(NewtonWorkspace& w, std::size_t E)
{
    Sums s;
    double* p = w.elementSums.data();
    s.an = p;
    s.anE = p + E;
    s.anPSI = p + 2 * E;
    s.anS_L_1 = p + 3 * E;
    s.anCondensed = p + 4 * E;
    s.aan = w.aan.data();
    s.active = w.active.data();
    s.weights = w.weights.data();
    return s;
}

// Solves the first `dimension` rows of the workspace's system into x.
const double* solveIn(NewtonWorkspace& w, std::size_t dimension)
{
    w.system->solveInto(w.rhs.data(), w.x.data(), dimension);
    for (std::size_t k = 0; k < dimension; ++k) {
        if (!std::isfinite(w.x[k])) throw math::matrix::Exception(3);
    }
    return w.x.data();
}

} // namespace

const double* Equilibrium::solveSystemP() { return solveSystem(true); }

const double* Equilibrium::solveSystemV() { return solveSystem(false); }

// Unknowns in order: at fixed pressure the correction of ln n (column 0);
// the element potentials; at variable temperature the correction of ln T;
// the corrections of the condensed amounts. At fixed volume there is no ln n
// unknown and no moles row, the energy of a gas is U0/(RT) and its log
// partial pressure ln n_j + lambda_v; the rows are otherwise the same.
const double* Equilibrium::solveSystem(bool pressure)
{
    const ReactingMixture& m = *mixture_;
    const CandidateTable& t = m.table();
    const std::size_t E = t.elementCount();
    const std::size_t ng = m.getFirstCondensed(), np = m.size();
    const bool variableT = isVariableT();
    const bool entropy = type_ == PS || type_ == VS;
    const std::size_t p0 = pressure ? 1 : 0; // first potential
    const std::size_t iT = p0 + E;
    const std::size_t c0 = iT + (variableT ? 1 : 0);
    const std::size_t D = c0 + (np - ng);

    NewtonWorkspace& w = workspace();
    w.reserve(D, E, std::max(np, m.getCandidateCount()));
    w.dimension = D;
    Sums s = sumsIn(w, E);
    gather(m, pressure ? pi_p_ - lnn_ : lambda_v_, pressure, entropy, s);

    for (std::size_t r = 0; r < D; ++r) {
        for (std::size_t k = 0; k < D; ++k) w.A(r, k) = 0.0;
    }
    const std::uint32_t* set = m.setEntries();
    const double* G = m.field(F::G_TILDE);
    const double* H = m.field(F::H_TILDE);
    const double* S = m.field(F::S_TILDE);

    if (pressure) {
        // Total moles of gas.
        w.A(0, 0) = s.n - n_;
        for (std::size_t k = 0; k < E; ++k) w.A(0, p0 + k) = s.an[k];
        if (variableT) w.A(0, iT) = s.nE;
        w.rhs[0] = n_ - s.n + s.nPSI;
    }
    for (std::size_t i = 0; i < E; ++i) {
        const std::size_t r = p0 + i;
        if (pressure) w.A(r, 0) = s.an[i];
        for (std::size_t k = 0; k < E; ++k) w.A(r, p0 + k) = s.aan[i * E + k];
        if (variableT) w.A(r, iT) = s.anE[i];
        for (std::size_t j = ng; j < np; ++j) w.A(r, c0 + j - ng) = t.coefficient(i, set[j]);
        w.rhs[r] = t.bAtoms(i) - (s.an[i] + s.anCondensed[i]) + s.anPSI[i];
    }
    if (variableT && entropy) {
        if (pressure) w.A(iT, 0) = s.nS_L;
        for (std::size_t k = 0; k < E; ++k) w.A(iT, p0 + k) = s.anS_L_1[k];
        w.A(iT, iT) = s.nES_L_1 + s.nCp + s.cCp;
        for (std::size_t j = ng; j < np; ++j) w.A(iT, c0 + j - ng) = S[set[j]];
        w.rhs[iT] = S_ / R - s.nS_L - s.cS + s.nS_L_1_PSI;
    } else if (variableT) {
        // Enthalpy at fixed pressure, internal energy at fixed volume (a
        // condensed product's equals its enthalpy).
        if (pressure) w.A(iT, 0) = s.nE;
        for (std::size_t k = 0; k < E; ++k) w.A(iT, p0 + k) = s.anE[k];
        w.A(iT, iT) = s.nE2 + s.nCp + s.cCp;
        for (std::size_t j = ng; j < np; ++j) w.A(iT, c0 + j - ng) = H[set[j]];
        w.rhs[iT] = (pressure ? H_ : U_) / RT_ - (s.nE + s.cE) + s.nEPSI;
    }
    for (std::size_t j = ng; j < np; ++j) {
        const std::size_t r = c0 + j - ng;
        for (std::size_t k = 0; k < E; ++k) w.A(r, p0 + k) = t.coefficient(k, set[j]);
        if (variableT) w.A(r, iT) = H[set[j]];
        w.rhs[r] = G[set[j]];
    }
    return solveIn(w, D);
}

} // namespace reaction
