// Transport properties of the gas phase of equilibrium products (RP-1311,
// part I, section 5): viscosity and frozen conductivity by the mixing rules
// of Wilke and Mason-Saxena over pure-species and pair data (estimated where
// the transport file has none), and the reaction contributions to
// conductivity and heat capacity of a gas in local equilibrium after Butler
// and Brokaw.
#include "reaction/Derivatives.h"

#include "math/Lanes.h"
#include "math/matrix/Exception.h"
#include "math/matrix/LinearSystem.h"
#include "reaction/Equilibrium.h"
#include "reaction/NewtonSums.h"
#include "reaction/ReactingMixture.h"
#include "reaction/TransportTable.h"
#include "reaction/TransportWork.h"
#include "util/VectorClones.h"
#include "runtime/Exception.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/StandardState.h"
#include "thermo/properties/TransportProperties.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>

namespace reaction {

using thermo::constants::R;
using thermo::constants::Rkmol;
using F = ProductField;

namespace {

// Bands of mole fraction in which the gases are taken, and the smallest mole
// fraction that takes part in the reactions.
const double LIMITS[3] = {1e-4, 1e-8, 1e-10};
constexpr double REACTING_FRACTION = 1e-10;
// Values past the last species in the vectors that kernels read in groups of four.
constexpr std::size_t PAD = 3;

constexpr double AVOGADRO_E23 = 6.02214179;
constexpr double BOLTZMANN_E23 = 1.3806503217520556;
// sqrt(7.29764695189136e-43) * 3.125e22: the Chapman-Enskog viscosity
// factor for a molar mass in g/mol, T in K and a result in micropoise.
const double CHAPMAN_ENSKOG = std::sqrt(7.29764695189136e-43) * 3.125e22;
using thermo::constants::pi;
const double LN_50 = std::log(50.0);

// Makes room for n values. The thread's storage only grows: a calculation
// writes every value it reads, so one after a smaller calculation need not
// have the values past the smaller one's set to zero first.
template <class T>
void room(std::vector<T>& v, std::size_t n)
{
    if (v.size() < n) v.resize(n);
}

// Makes room for n values and the PAD after them, and sets the padding to 1
// (finite and positive, as the kernels need it); the n values are the
// caller's to write.
void padded(std::vector<double>& v, std::size_t n)
{
    room(v, n + PAD);
    std::fill(v.begin() + static_cast<std::ptrdiff_t>(n), v.begin() + static_cast<std::ptrdiff_t>(n + PAD), 1.0);
}

// Conductivity of a gas from its viscosity (modified Eucken), W/(m K).
double eucken(double eta, double Cp, double M)
{
    return eta * 1e6 * R * (0.00375 + 0.00132 * (Cp / R - 2.5)) / M;
}

using math::LaneMask;
using math::Lanes;

// The places first, first + 1, ... of a group of four lanes (exact as
// doubles), for the masks of a group's entries.
ZORVAN_ALWAYS_INLINE Lanes<4> placesFrom(std::size_t first) { return Lanes<4>{0.0, 1.0, 2.0, 3.0} + static_cast<double>(first); }

// Factors a symmetric positive definite S = L D L^T (m x m by rows of
// `stride` values, a multiple of four; the upper triangle is overwritten by
// U = D L^T, L with a unit diagonal), solves L y = b in place (b holds
// `stride` values) and returns y^T D^-1 y (= b^T S^-1 b, a sum of
// positive terms); a negative value when S is not positive definite. No
// square roots and one division a row: the rows of U keep their scale, and
// the pivot's reciprocal turns the entries of row k into the multipliers
// of the rows below. Row by row from the top: row j of U is its row of S
// less, for each k < j in turn, f_kj times row k of U (f_kj = U_kj / d_k),
// four entries at a time in vector lanes at places that are multiples of
// four, up to the stride, two groups side by side kept in registers over
// the rows k; the entries left of the diagonal in its group and the padding
// after m are made too (the solution never reads them). Every entry takes
// the same operations in the same order as when each finished row is taken
// off all the rows below it at once, so the values are those. y_j is b_j
// less U_kj (y_k / d_k) for each k < j in turn. work holds 3 m values: the
// pivots' reciprocals, y_k / d_k and the multipliers of the row.
ZORVAN_AVX2_CLONES
double ldlForward(double* S, double* b, std::size_t m, std::size_t stride, double* work)
{
    double* __restrict inverses = work;
    double* __restrict gs = work + m;
    double* __restrict f = work + 2 * m;
    double sum = 0;
    for (std::size_t j = 0; j < m; ++j) {
        double* __restrict rj = S + j * stride;
        double y = b[j];
        for (std::size_t k = 0; k < j; ++k) {
            const double ukj = S[k * stride + j];
            f[k] = ukj * inverses[k];
            y = y - ukj * gs[k];
        }
        // Two groups of the row at a time over the rows above, then a last one.
        std::size_t q = j & ~std::size_t(3);
        for (; q + 8 <= stride; q += 8) {
            Lanes<4> r0 = Lanes<4>::load(rj + q), r1 = Lanes<4>::load(rj + q + 4);
            const double* u = S + q;
            for (std::size_t k = 0; k < j; ++k, u += stride) {
                const Lanes<4> fk = f[k];
                r0 = r0 - fk * Lanes<4>::load(u);
                r1 = r1 - fk * Lanes<4>::load(u + 4);
            }
            r0.store(rj + q);
            r1.store(rj + q + 4);
        }
        if (q < stride) {
            Lanes<4> r = Lanes<4>::load(rj + q);
            const double* u = S + q;
            for (std::size_t k = 0; k < j; ++k, u += stride) r = r - Lanes<4>(f[k]) * Lanes<4>::load(u);
            r.store(rj + q);
        }
        b[j] = y;
        const double d = rj[j];
        if (!(d > 0)) return -1.0;
        const double inverse = 1.0 / d;
        sum += y * (y * inverse);
        inverses[j] = inverse;
        gs[j] = y * inverse;
    }
    return sum;
}

// R v = Q^T a for N reactions side by side: the nc coefficients v of the
// components forming the species of atoms a (E of them), q and r the
// Gram-Schmidt factors.
template <int N>
ZORVAN_ALWAYS_INLINE void componentCoefficients(const Lanes<N>* a, std::size_t E, std::size_t nc, const double* q,
                                         const double* r, Lanes<N>* v)
{
    for (std::size_t d = 0; d < nc; ++d) {
        Lanes<N> dot = 0.0;
        for (std::size_t e = 0; e < E; ++e) dot += q[d * E + e] * a[e];
        v[d] = dot;
    }
    for (std::size_t d = nc; d-- > 0;) {
        Lanes<N> sum = v[d];
        for (std::size_t e = d + 1; e < nc; ++e) sum -= r[d * E + e] * v[e];
        v[d] = sum / r[d * E + d];
    }
}

// The coefficients of the m reactions forming species s from the nc
// components, R nu = Q^T a_s (q, r the Gram-Schmidt factors, E values a
// row; atoms: the atoms of each formed species), with the values below
// 1e-12 set to zero. Four reactions at a time, each lane with the
// operations of one reaction in order; a last group of fewer than four
// repeats its last reaction.
ZORVAN_AVX2_CLONES
void reactionCoefficients(std::size_t m, std::size_t E, std::size_t nc, const double* q, const double* r,
                          const double* const* atoms, double* nu)
{
    if (E > MAX_NEWTON_ELEMENTS) throw math::matrix::Exception(3);
    for (std::size_t i = 0; i < m; i += 4) {
        std::size_t at[4];
        for (std::size_t k = 0; k < 4; ++k) at[k] = std::min(i + k, m - 1);
        Lanes<4> a[MAX_NEWTON_ELEMENTS], v[MAX_NEWTON_ELEMENTS];
        for (std::size_t e = 0; e < E; ++e)
            a[e] = Lanes<4>{atoms[at[0]][e], atoms[at[1]][e], atoms[at[2]][e], atoms[at[3]][e]};
        componentCoefficients(a, E, nc, q, r, v);
        for (std::size_t d = 0; d < nc; ++d) v[d] = select((v[d] > -1e-12) & (v[d] < 1e-12), Lanes<4>(0.0), v[d]);
        for (std::size_t k = 0; k < 4 && i + k < m; ++k) {
            for (std::size_t d = 0; d < nc; ++d) nu[(i + k) * nc + d] = v[d][static_cast<int>(k)];
        }
    }
}

// tc[l m + i] = t_i[l] = sum over the components d of nu_id K[d][l] (a
// zero nu_id adds nothing), for the reactions i to i + N (nu by rows of nc)
// and the np places, each lane with the additions of its own sum in order
// (an untaken term adds an exact zero, which leaves a sum that starts at +0
// as it is). At most MOST components. Lanes from `lanes` on have no
// reaction: they take nothing, so their sums are +0, and their stores
// reach into the start of the next place's row (the first reactions'),
// past the last place into tc's zero padding.
template <int N, std::size_t MOST>
ZORVAN_ALWAYS_INLINE void reactionColumnGroup(std::size_t i, std::size_t m, std::size_t np, std::size_t nc,
                                       const double* nu, const double* K, double* tc, int lanes = N)
{
    Lanes<N> f[MOST];
    LaneMask<N> taken[MOST];
    for (std::size_t d = 0; d < nc; ++d) {
        for (int k = 0; k < N; ++k) f[d].set(k, k < lanes ? nu[(i + k) * nc + d] : 0.0);
        taken[d] = f[d] != 0.0;
    }
    for (std::size_t l = 0; l < np; ++l) {
        Lanes<N> sum = 0.0;
        for (std::size_t d = 0; d < nc; ++d) sum += select(taken[d], K[d * np + l] * f[d], Lanes<N>(0.0));
        sum.store(tc + l * m + i);
    }
}

// The columns of all m reactions: four at a time where there are up to
// four components (the elements of most propellants), the last fewer than
// four first, so that the groups after it write over what its empty lanes
// reach into. tc holds three zeros after its np rows.
ZORVAN_AVX2_CLONES
void reactionColumns(std::size_t m, std::size_t np, std::size_t nc, const double* nu, const double* K, double* tc)
{
    if (nc > MAX_NEWTON_ELEMENTS) throw math::matrix::Exception(3);
    if (nc <= 4) {
        const std::size_t whole = m & ~std::size_t(3);
        if (whole < m) reactionColumnGroup<4, 4>(whole, m, np, nc, nu, K, tc, static_cast<int>(m - whole));
        for (std::size_t i = 0; i < whole; i += 4) reactionColumnGroup<4, 4>(i, m, np, nc, nu, K, tc);
        return;
    }
    for (std::size_t i = 0; i < m; ++i) reactionColumnGroup<1, MAX_NEWTON_ELEMENTS>(i, m, np, nc, nu, K, tc);
}

// sums[k] = sum over l of D[k n + l] x[l], l in order, for the n rows of a
// symmetric D; N rows side by side (the column l of N rows is the row l of
// D), each lane with the additions of its own row in order.
template <int N>
ZORVAN_ALWAYS_INLINE void rowSumGroup(std::size_t k, std::size_t n, const double* D, const double* x, double* sums)
{
    Lanes<N> s = 0.0;
    for (std::size_t l = 0; l < n; ++l) s += Lanes<N>::load(D + l * n + k) * x[l];
    s.store(sums + k);
}

ZORVAN_AVX2_CLONES
void rowSums(std::size_t n, const double* D, const double* x, double* sums)
{
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) rowSumGroup<4>(k, n, D, x, sums);
    for (; k < n; ++k) rowSumGroup<1>(k, n, D, x, sums);
}

// Row i of the reaction matrix (upper triangle, j from i): A_ij =
// K[s_i][s_j] - t_j[s_i] - t_i[s_j] + sum_d nu_id t_j[d], from the row of K
// at the formed places (Kf, from s_i on), t at s_i (tcs, by j), t_i at the
// formed places (tf[j m]) and t at the components (tc, by j); an A_ij that
// rounding leaves below 1e-6 is zero. Four entries at a time at places of
// the row that are multiples of four, each with the operations of one entry
// in order; the entries left of i in its group and the padding after m up
// to the stride are zero. The reads run up to the stride: Kf, tcs, tc and
// tf need three values (tf three rows) after their last.
// NC, where not 0, is nc known in advance (the loop over the components
// then unrolled, its coefficients taken into lanes once a row).
template <std::size_t NC>
ZORVAN_ALWAYS_INLINE void assembleRow(std::size_t i, std::size_t m, std::size_t stride, std::size_t nc, const double* nu,
                                      const double* Kf, const double* tcs, const double* tf, const double* tc,
                                      double* row)
{
    const Lanes<4> first = static_cast<double>(i), end = static_cast<double>(m);
    Lanes<4> nuLanes[NC > 0 ? NC : 1];
    for (std::size_t d = 0; d < NC; ++d) nuLanes[d] = nu[d];
    for (std::size_t j = i & ~std::size_t(3); j < stride; j += 4) {
        Lanes<4> sum = Lanes<4>::load(Kf + j) - Lanes<4>::load(tcs + j);
        sum -= Lanes<4>{tf[j * m], tf[(j + 1) * m], tf[(j + 2) * m], tf[(j + 3) * m]};
        if constexpr (NC > 0) {
            for (std::size_t d = 0; d < NC; ++d) sum += Lanes<4>::load(tc + d * m + j) * nuLanes[d];
        } else {
            for (std::size_t d = 0; d < nc; ++d) sum += Lanes<4>::load(tc + d * m + j) * nu[d];
        }
        // |sum| < 1e-6 is -1e-6 < sum < 1e-6 (NaN neither), in one comparison.
        LaneMask<4> zero = abs(sum) < 1e-6;
        // Only the first group and the last can hold places outside i to m.
        if (j < i || j + 4 > m) {
            const Lanes<4> place = placesFrom(j);
            zero = zero | (place < first) | (place >= end);
        }
        select(zero, Lanes<4>(0.0), sum).store(row + j);
    }
}

template <std::size_t NC>
ZORVAN_ALWAYS_INLINE void assembleRowsOf(std::size_t m, std::size_t stride, std::size_t nc, std::size_t np,
                                         const double* nu, const double* K, const double* tc, double* A)
{
    for (std::size_t i = 0; i < m; ++i)
        assembleRow<NC>(i, m, stride, nc, nu + i * nc, K + (nc + i) * np + nc, tc + (nc + i) * m, tc + nc * m + i, tc,
                        A + i * stride);
}

// Every row of the reaction matrix A (m rows of `stride` values) in one
// call: nu by rows of nc, K (np x np) and tc as the rows read them.
ZORVAN_AVX2_CLONES
void assembleRows(std::size_t m, std::size_t stride, std::size_t nc, std::size_t np, const double* nu, const double* K,
                  const double* tc, double* A)
{
    // Three and four components: the elements of most propellants.
    if (nc == 3) assembleRowsOf<3>(m, stride, nc, np, nu, K, tc, A);
    else if (nc == 4) assembleRowsOf<4>(m, stride, nc, np, nu, K, tc, A);
    else assembleRowsOf<0>(m, stride, nc, np, nu, K, tc, A);
}

// The rows of unitResistanceSum's work: nc + 1 values rounded up to four;
// the work holds nc + 4 of them.
constexpr std::size_t unitResistanceStride(std::size_t nc) { return (nc + 4) & ~std::size_t(3); }
constexpr std::size_t unitResistanceWork(std::size_t nc) { return (nc + 4) * unitResistanceStride(nc); }

// dH^T z for B z = dH, B the reaction matrix of unit diffusion resistances:
// B = N KB N^T over the np places (components first), N_i the coefficients
// of reaction i (nu at the components, -1 at its formed species) and KB =
// diag(S / x) - 1 1^T, S the sum of the places' mole fractions x. So B =
// F + W G W^T with F = diag(S / x) of the formed species, W = [nu | u]
// (u_i = sum of N_i) and G = diag(S / x of the components, -1): by
// Woodbury's identity, dH^T z = dH^T F^-1 dH - g^T h with g = W^T F^-1 dH
// and (G^-1 + W^T F^-1 W) h = g, a system of nc + 1 unknowns (Gauss with
// partial pivoting). False where that system is singular. The rows of nu
// (nc values each) are read four values at a time: nu needs four values
// after its last row; work holds unitResistanceWork(nc) values.
ZORVAN_AVX2_CLONES
bool unitResistanceSum(std::size_t m, std::size_t nc, const double* nu, const double* xp, double S, const double* dH,
                       double* work, double& sum)
{
    const std::size_t r = nc + 1;
    // Rows of W values: M, then g, h and the row of W being added.
    const std::size_t W = unitResistanceStride(nc);
    const std::size_t groups = (r + 3) / 4;
    double* M = work;
    double* g = M + r * W;
    double* h = g + W;
    double* w = h + W;
    std::fill(work, work + r * W + 2 * W, 0.0);
    const double invS = 1.0 / S;
    const double count = static_cast<double>(nc);
    double base = 0;
    if (groups == 1) {
        // Up to three components: a row of W, g and each row of M are one
        // group, kept in registers over the reactions (the same operations).
        const Lanes<4> place = placesFrom(0);
        Lanes<4> rows[4] = {0.0, 0.0, 0.0, 0.0}, sums = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            const double f = xp[nc + i] * invS;
            const Lanes<4> a = select(place < count, Lanes<4>::load(nu + i * nc), Lanes<4>(0.0));
            const Lanes<4> total = Lanes<4>(0.0) + a;
            const Lanes<4> row = select(place == count, Lanes<4>(-1.0 + math::sum(total)), a);
            const double fh = f * dH[i];
            base += fh * dH[i];
            sums = sums + fh * row;
            for (int k = 0; k < 4; ++k) rows[k] = rows[k] + (f * row[k]) * row;
        }
        sums.store(g);
        for (std::size_t a = 0; a < r; ++a) rows[a].store(M + a * W);
    } else {
        for (std::size_t i = 0; i < m; ++i) {
            const double f = xp[nc + i] * invS;
            // The row's coefficients, u after them and zeros after that; u sums
            // the coefficients in lanes.
            Lanes<4> total = 0.0;
            for (std::size_t q = 0; q < groups; ++q) {
                const LaneMask<4> own = placesFrom(4 * q) < count;
                const Lanes<4> a = select(own, Lanes<4>::load(nu + i * nc + 4 * q), Lanes<4>(0.0));
                total += a;
                a.store(w + 4 * q);
            }
            w[nc] = -1.0 + math::sum(total);
            const double fh = f * dH[i];
            base += fh * dH[i];
            for (std::size_t q = 0; q < groups; ++q)
                (Lanes<4>::load(g + 4 * q) + fh * Lanes<4>::load(w + 4 * q)).store(g + 4 * q);
            for (std::size_t a = 0; a < r; ++a) {
                const double fa = f * w[a];
                double* row = M + a * W;
                for (std::size_t q = 0; q < groups; ++q)
                    (Lanes<4>::load(row + 4 * q) + fa * Lanes<4>::load(w + 4 * q)).store(row + 4 * q);
            }
        }
    }
    for (std::size_t c = 0; c < nc; ++c) M[c * W + c] += xp[c] * invS;
    M[nc * W + nc] -= 1.0;
    std::copy(g, g + r, h);
    for (std::size_t k = 0; k < r; ++k) {
        std::size_t p = k;
        for (std::size_t a = k + 1; a < r; ++a) {
            if (std::fabs(M[a * W + k]) > std::fabs(M[p * W + k])) p = a;
        }
        if (!(M[p * W + k] != 0)) return false;
        if (p != k) {
            for (std::size_t b = 0; b < r; ++b) std::swap(M[k * W + b], M[p * W + b]);
            std::swap(h[k], h[p]);
        }
        for (std::size_t a = k + 1; a < r; ++a) {
            const double f = M[a * W + k] / M[k * W + k];
            for (std::size_t b = k; b < r; ++b) M[a * W + b] -= f * M[k * W + b];
            h[a] -= f * h[k];
        }
    }
    double correction = 0;
    for (std::size_t k = r; k-- > 0;) {
        double v = h[k];
        for (std::size_t b = k + 1; b < r; ++b) v -= M[k * W + b] * h[b];
        h[k] = v / M[k * W + k];
    }
    for (std::size_t a = 0; a < r; ++a) correction += g[a] * h[a];
    sum = base - correction;
    return true;
}

// The mixing sums of Wilke's rule for viscosity and of Mason and Saxena's
// for conductivity, dv_k = sum over l of x_l phi_kl and dl_k = sum over l of
// x_l psi_kl (l in order, phi_kk = psi_kk = 1), of n species from their
// mole fractions x, molar masses M, the pair viscosities eta (n x n) and the
// own ones (own[k] = eta[k][k]): phi_kl = 2 M_l own_k / ((M_k + M_l)
// eta_kl), psi_kl = phi_kl (1 + 2.41 (M_k - M_l) (M_k - 0.142 M_l) / (M_k +
// M_l)^2), both quotients of a pair from one division. Row k takes the
// factors of its pairs with every l > k, four at a time in vector lanes,
// and adds them to its own sums in order; the factors of the partners' side
// (phi_lk, psi_lk) join the partners' sums at once, each lane its own
// partner's, so that every sum takes its terms in order of l without the
// factors being kept. The last group of a row reaches past n: x, M and own
// hold PAD values after their last (x zero, M and own positive), eta PAD
// after its last row (positive), dv and dl room for PAD; a lane past n adds
// an exact zero to its row's sums.
struct MixingRow {
    double sv, sl;
};

// Row k's own values in every lane, made once for the row.
template <int N>
struct MixingRowLanes {
    MixingRowLanes(double Mk, double ownK, double xk) : Mk(Mk), ownK(ownK), xk(xk) {}
    Lanes<N> Mk, ownK, xk;
};

template <int N>
ZORVAN_ALWAYS_INLINE void mixingPairs(std::size_t l, const double* x, const double* M, const double* own, const double* etaK,
                               const MixingRowLanes<N>& k, MixingRow& sums, double* dv, double* dl)
{
    const Lanes<N> Mk = k.Mk;
    const Lanes<N> Ml = Lanes<N>::load(M + l), e = Lanes<N>::load(etaK + l);
    const Lanes<N> ownL = Lanes<N>::load(own + l), xl = Lanes<N>::load(x + l);
    const Lanes<N> sum = Mk + Ml;
    const Lanes<N> r = 1.0 / (sum * sum * e);
    const Lanes<N> g = 2.0 * sum * r, square = e * r;
    const Lanes<N> kl = g * Ml * k.ownK, lk = g * Mk * ownL;
    const Lanes<N> psiKl = kl * (1.0 + 2.41 * (Mk - Ml) * (Mk - 0.142 * Ml) * square);
    const Lanes<N> psiLk = lk * (1.0 + 2.41 * (Ml - Mk) * (Ml - 0.142 * Mk) * square);
    const Lanes<N> termV = xl * kl, termL = xl * psiKl;
    for (int q = 0; q < N; ++q) {
        sums.sv += termV[q];
        sums.sl += termL[q];
    }
    (Lanes<N>::load(dv + l) + k.xk * lk).store(dv + l);
    (Lanes<N>::load(dl + l) + k.xk * psiLk).store(dl + l);
}

ZORVAN_AVX2_CLONES
void mixingSums(std::size_t n, const double* x, const double* M, const double* eta, const double* own, double* dv,
                double* dl)
{
    std::fill(dv, dv + n, 0.0);
    std::fill(dl, dl + n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const double* etaK = eta + k * n;
        MixingRow sums = {dv[k] + x[k] * 1.0, dl[k] + x[k] * 1.0};
        const MixingRowLanes<4> four(M[k], own[k], x[k]);
        for (std::size_t l = k + 1; l < n; l += 4) mixingPairs<4>(l, x, M, own, etaK, four, sums, dv, dl);
        dv[k] = sums.sv;
        dl[k] = sums.sl;
    }
}

// The diffusion coefficient D_kl of every pair of places k < l of np
// participants, into D[k np + l] and D[l np + k], the diagonal zero, and
// -D_kl into the upper triangle of K (K[k np + l]): from their molar masses
// by place (M) and the viscosity of the pair (eta, n x n by involved
// species; species[p] the species at place p). Four pairs at a time in
// vector lanes.
template <int N>
ZORVAN_ALWAYS_INLINE void pairGroup(std::size_t k, std::size_t l, std::size_t np, const std::size_t* species,
                             const double* M, Lanes<N> Mk, Lanes<N> fiveMk, const double* etaK, double* D,
                             double* K)
{
    const Lanes<N> Ml = Lanes<N>::load(M + l);
    Lanes<N> e;
    for (int q = 0; q < N; ++q) e.set(q, etaK[species[l + q]]);
    const Lanes<N> d = fiveMk * Ml / (3.3000000000000003 * e * (Mk + Ml));
    d.store(D + k * np + l);
    (-d).store(K + k * np + l);
    for (int q = 0; q < N; ++q) D[(l + q) * np + k] = d[q];
}

ZORVAN_AVX2_CLONES
void pairCoefficients(std::size_t np, std::size_t n, const std::size_t* species, const double* M, const double* eta,
                      double* D, double* K)
{
    for (std::size_t k = 0; k < np; ++k) {
        const double* etaK = eta + species[k] * n;
        D[k * np + k] = 0;
        std::size_t l = k + 1;
        // 5 M_k first, as the scalar form takes it.
        const double Mk = M[k], fiveMk = 5.0 * Mk;
        const Lanes<4> Mk4 = Mk, fiveMk4 = fiveMk;
        for (; l + 4 <= np; l += 4) pairGroup<4>(k, l, np, species, M, Mk4, fiveMk4, etaK, D, K);
        for (; l < np; ++l) pairGroup<1>(k, l, np, species, M, Mk, fiveMk, etaK, D, K);
    }
}

// Wilke's rule for the viscosity of the pairs (i, j) from the own
// viscosity of i (in factor, 5.656854 eta_i), the molar masses M and, per
// species, the square root of its own viscosity over the fourth root of
// its molar mass (up) and the inverse (down): 5.656854 eta_i sqrt(M_j /
// (M_i + M_j)) / (1 + sqrt(eta_i / eta_j) (M_j / M_i)^(1/4))^2, taken as
// one square root of M_j / ((M_i + M_j) d^4) with d = 1 + up_i down_j, so
// that a pair costs one division; the pairs j to j + N into out[j] on.
template <int N>
ZORVAN_ALWAYS_INLINE void wilkePairs(std::size_t j, Lanes<N> upI, Lanes<N> MI, Lanes<N> factor, const double* down,
                              const double* M, double* out)
{
    const Lanes<N> m = Lanes<N>::load(M + j);
    const Lanes<N> d = 1.0 + upI * Lanes<N>::load(down + j);
    const Lanes<N> d2 = d * d;
    (factor * sqrt(m / ((MI + m) * (d2 * d2)))).store(out + j);
}

// Wilke's rule for every pair of the n species into both triangles of eta
// (n x n by rows, the own viscosities on its diagonal). Each row's pairs go
// four at a time straight into the row; a last group that would reach past
// n into the next row goes to `last` (n + 3 values; up, down and M hold
// three finite values after their last too) and its pairs from there. Then
// the column, from the row.
ZORVAN_AVX2_CLONES
void wilkeRows(std::size_t n, double* eta, const double* up, const double* down, const double* M, double* last)
{
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double* row = eta + i * n;
        const Lanes<4> upI = up[i], MI = M[i], factor = 5.656854 * row[i];
        std::size_t j = i + 1;
        for (; j + 4 <= n; j += 4) wilkePairs<4>(j, upI, MI, factor, down, M, row);
        if (j < n) {
            wilkePairs<4>(j, upI, MI, factor, down, M, last);
            std::copy(last + j, last + n, row + j);
        }
        for (std::size_t l = i + 1; l < n; ++l) eta[l * n + i] = row[l];
    }
}

// sqrt(eta_i) / M_i^(1/4) and its inverse for Wilke's rule, from the own
// viscosities and the fourth roots of the molar masses of n species, four
// at a time: all of them hold PAD values of 1 after their last.
ZORVAN_AVX2_CLONES
void wilkeFactors(std::size_t n, const double* own, const double* rootM, double* up, double* down)
{
    for (std::size_t i = 0; i < n; i += 4) {
        const Lanes<4> rootEta = sqrt(Lanes<4>::load(own + i)), r = Lanes<4>::load(rootM + i);
        (rootEta / r).store(up + i);
        (r / rootEta).store(down + i);
    }
}

// Viscosity of the pair from a collision integral, Pa s.
double collisionViscosity(double T, double Mi, double Mj, double omega)
{
    return CHAPMAN_ENSKOG * pi * std::sqrt(2.0 * T * Mi * Mj / (Mi + Mj)) / (1e7 * omega);
}

} // namespace

void Derivatives::calculateTransportProperties(double T_, bool reacting)
{
    V = Cfr = Cr = Cpfr = Cpr = Prfr = Prr = Ceql = Cpeql = Preql = 0;
    const double Tt = T_ != 0 ? T_ : temperature();
    if (!(Tt > 0) || !std::isfinite(Tt)) {
        util::Log::errorf("THERMO", "Could not obtain transport properties: invalid temperature %f K.%s", Tt,
                          util::EOL);
        throw thermo::Exception(1, "Invalid temperature");
    }
    // The storage of this thread's calculations: the analyses of a run make
    // many derivatives, and each would otherwise allocate all of it anew.
    static thread_local TransportWork work;
    TransportWork& w = work;

    getInvolvedSpecies(w, LIMITS, 3);
    prepareData(w, Tt);
    calculateTransportPropertiesFr(w, Tt);
    if (!std::isfinite(V) || !std::isfinite(Cfr) || !std::isfinite(Cpfr) || !(V > 0) || !(Cfr > 0)) {
        V = Cfr = Cpfr = Prfr = 0;
        util::Log::errorf("THERMO", "Could not obtain transport properties.%s", util::EOL);
        throw thermo::Exception(12, "Could not obtain thermodynamic derivatives");
    }

    if (reacting) {
        bool done = attemptReaction(w, Tt);
        // Fewer species, each attempt with a higher limit.
        double limit = 1e-7;
        for (int attempt = 0; attempt < 3 && !done; ++attempt, limit *= 100) {
            getInvolvedSpecies(w, &limit, 1);
            prepareData(w, Tt);
            done = attemptReaction(w, Tt);
        }
        if (!done) Cr = Cpr = Prr = 0;
    }
    Ceql = Cr + Cfr;
    Cpeql = Cpr + Cpfr;
    Preql = Cpeql * V / Ceql;
}

bool Derivatives::attemptReaction(TransportWork& w, double T_)
{
    bool done = false;
    try {
        done = calculateTransportPropertiesR(w, T_);
    } catch (const runtime::Exception&) {
        done = false;
    }
    // A negative or non-finite contribution is no result (NaN fails every
    // comparison). Large ones are: a dissociating gas at low pressure has a
    // reaction heat capacity of many times the frozen one.
    done = done && Cr >= 0 && Cpr >= 0 && std::isfinite(Cr) && std::isfinite(Cpr) && std::isfinite(Prr);
    if (!done) Cr = Cpr = Prr = 0;
    return done;
}

void Derivatives::getInvolvedSpecies(TransportWork& w, const double* limits, int levels) const
{
    const ReactingMixture& m = *reactingMixture;
    const TransportTable& tt = m.table().transport();
    const std::size_t gases = m.getFirstCondensed();
    const std::uint32_t* set = m.setEntries();
    const double* N = m.field(F::N);

    // The trace gases (below CandidateTable::traceLimits(), less than 1e-30
    // of each of their elements) lie far below the smallest band: the total
    // leaves them out, as the equilibrium's sums do, and only a basis species
    // among them is taken. One pass: the basis (monatomic gases and the
    // electron) in place, the other gases that are no traces aside, and the
    // total.
    const double* trace = m.table().traceLimits();
    const unsigned char* kinds = tt.kinds();
    w.species.resize(gases);
    w.aside.resize(gases);
    w.band.resize(gases);
    std::uint32_t* species = w.species.data();
    std::uint32_t* aside = w.aside.data();
    double total = 0;
    std::size_t basis = 0, others = 0;
    for (std::size_t j = 0; j < gases; ++j) {
        const std::uint32_t c = set[j];
        const bool traceGas = N[c] < trace[c];
        if (!traceGas) total += N[c];
        if (kinds[c] & TransportTable::BASIS) {
            species[basis++] = c;
            continue;
        }
        aside[others] = c;
        others += traceGas ? 0 : 1;
    }
    w.counts[0] = w.counts[1] = w.counts[2] = 0;
    unsigned char* band = w.band.data();
    // Three falling limits: a gas below one limit is in the next band when
    // it reaches the next limit.
    const bool falling = levels == 3 && limits[0] > limits[1] && limits[1] > limits[2];
    for (std::size_t k = 0; k < others; ++k) {
        const double y = N[aside[k]] / total;
        int b = y >= limits[0] ? 1 : 0;
        if (b == 0 && falling) b = y >= limits[1] ? 2 : (y >= limits[2] ? 3 : 0);
        for (int l = 2; l <= levels && b == 0 && !falling; ++l) {
            if (limits[l - 1] <= y && y < limits[l - 2]) b = l;
        }
        band[k] = static_cast<unsigned char>(b);
        if (b > 0) ++w.counts[b - 1];
    }
    w.nBasis = basis;
    // The bands after the basis, each in the order of the set.
    std::size_t next[3] = {basis, basis + w.counts[0], basis + w.counts[0] + w.counts[1]};
    for (std::size_t k = 0; k < others; ++k) {
        if (band[k] > 0) species[next[band[k] - 1]++] = aside[k];
    }
    w.species.resize(next[2]);

    const std::size_t n = w.species.size();
    w.nSum = 0;
    w.nElectron = 0;
    for (std::uint32_t c : w.species) {
        w.nSum += N[c];
        if (kinds[c] & TransportTable::ELECTRON) w.nElectron = N[c];
    }
    // Zeros after the last: the padding of the mixing sums.
    room(w.x, n + PAD);
    for (std::size_t i = 0; i < n; ++i) w.x[i] = N[w.species[i]] / w.nSum;
    std::fill(w.x.begin() + static_cast<std::ptrdiff_t>(n), w.x.begin() + static_cast<std::ptrdiff_t>(n + PAD), 0.0);
    w.xElectron = std::max(w.nElectron / w.nSum, 1e-10);
}

void Derivatives::prepareData(TransportWork& w, double T_) const
{
    const ReactingMixture& m = *reactingMixture;
    const CandidateTable& table = m.table();
    const TransportTable& tt = table.transport();
    const std::size_t n = w.species.size();
    const double lnT = std::log(T_);
    const double* TT = m.field(F::T);
    const double* H = m.field(F::H_TILDE);
    const double* CP = m.field(F::CP_TILDE);

    // The vectors of species values are padded to whole groups of four
    // lanes (PAD values past n): the kernels then take every row in whole
    // groups, and the padding gives finite factors that a zero mole
    // fraction turns into exact zeros. Every species value (and every
    // value of eta's n x n: the own viscosities, then every pair) is
    // written below before it is read, so only the padding is set here.
    padded(w.eta, n * n);
    room(w.lambda, n);
    padded(w.M, n);
    padded(w.rootM, n);
    room(w.Cp, n);
    room(w.H, n);
    room(w.ion, n);
    room(w.electron, n);
    w.pairData.clear();
    if (w.position.size() < table.entryCount()) w.position.assign(table.entryCount(), -1);
    for (std::size_t i = 0; i < n; ++i) w.position[w.species[i]] = static_cast<int>(i);
    // The places go back to -1 however this ends: the storage serves the
    // thread's next calculation.
    struct Unplace {
        TransportWork& w;
        ~Unplace()
        {
            for (std::uint32_t c : w.species) w.position[c] = -1;
        }
    } unplace{w};

    bool charged = false;
    const thermo::TemperaturePowers powers(T_);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = w.species[i];
        const TransportTable::Gas& g = tt.gas(c);
        w.M[i] = g.M;
        w.rootM[i] = g.rootM;
        w.ion[i] = g.ion;
        w.electron[i] = g.electron;
        charged = charged || g.ion;
        if (TT[c] == T_) {
            w.Cp[i] = R * CP[c];
            w.H[i] = H[c];
        } else {
            thermo::StandardState s;
            if (!table.evaluate(c, powers, s)) {
                throw thermo::Exception(1, "Invalid temperature");
            }
            w.Cp[i] = R * s.Cp0_tilde;
            w.H[i] = s.H0_tilde;
        }
        w.lambda[i] = tt.conductivity(g.conductivity, T_, lnT);
        w.eta[i * n + i] = tt.viscosity(g.viscosity, T_, lnT);
        // The pair data are set once every rule has given its values.
        const TransportTable::Pair* pair = tt.pairs(g);
        for (std::uint32_t q = 0; q < g.pairCount; ++q) {
            const int j = w.position[pair[q].partner];
            if (j >= 0 && static_cast<std::size_t>(j) != i) {
                const double eta = tt.viscosity(pair[q].viscosity, T_, lnT);
                if (eta == 0) continue;
                // Field by field: a whole value made on the stack and
                // copied in would be read back before its halves are.
                TransportWork::PairValue& d = w.pairData.emplace_back();
                d.i = static_cast<std::uint32_t>(i);
                d.j = static_cast<std::uint32_t>(j);
                d.eta = eta;
            }
        }
    }

    // Charged particles: Coulomb collisions screened at the Debye length.
    double E = 0, lnLambda = 1;
    if (charged) {
        const double t = T_ / 1000.0;
        E = 4.8032 * 4.8032 / (BOLTZMANN_E23 * t);
        const double c0 = 100.0 * Rkmol / AVOGADRO_E23;
        const double u = t / w.xElectron;
        const double L = std::sqrt(std::pow(64.45775195221762 * c0 * u, 2.0 / 3.0) / (E * E) +
                                   7.16197243913529 * c0 * u / (E * E * E));
        lnLambda = std::log(std::max(L, 2.71828183));
    }
    // Two charged particles collide by the screened Coulomb force (a pair
    // with an electron differs from one of two ions by its factor); a
    // charged particle and a neutral one by polarisation, the electron as
    // any ion.
    const double ionNeutral = charged ? std::exp(6.776 - 0.4 * lnT) : 0.0;
    auto collisionIntegral = [&w, E, lnLambda, ionNeutral](std::size_t i, std::size_t j) {
        if (w.ion[i] && w.ion[j]) return ((w.electron[i] || w.electron[j]) ? 1.29 : 1.36) * 100.0 * E * E * lnLambda;
        return ionNeutral;
    };

    // Species without data: viscosity from a collision integral estimated
    // from the molar mass (a charged particle from the collisions with its
    // own kind), conductivity from the viscosity.
    for (std::size_t i = 0; i < n; ++i) {
        double& eta = w.eta[i * n + i];
        if (eta == 0 && w.ion[i]) {
            // Its conductivity follows this viscosity, whatever the data give.
            eta = collisionViscosity(T_, w.M[i], w.M[i], collisionIntegral(i, i));
            w.lambda[i] = eucken(eta, w.Cp[i], w.M[i]);
            continue;
        }
        if (eta == 0) {
            // ln(50 M^4.6 / T^1.4), at least 1.
            const double omega = std::max(1.0, LN_50 + 4.6 * tt.gas(w.species[i]).lnM - 1.4 * lnT);
            eta = CHAPMAN_ENSKOG * std::sqrt(w.M[i] * T_) / (1e7 * omega);
        }
        if (w.lambda[i] == 0) w.lambda[i] = eucken(eta, w.Cp[i], w.M[i]);
    }

    // Pairs: Wilke's rule from the two own viscosities for two neutral
    // species, a collision rule where one is charged, and over both the
    // data of the pair where the transport file has them (one side's data
    // for both sides, each side its own where both have data).
    padded(w.up, n);
    padded(w.down, n);
    padded(w.ownEta, n);
    for (std::size_t i = 0; i < n; ++i) w.ownEta[i] = w.eta[i * n + i];
    wilkeFactors(n, w.ownEta.data(), w.rootM.data(), w.up.data(), w.down.data());
    room(w.wilke, n + PAD);
    double* eta = w.eta.data();
    wilkeRows(n, eta, w.up.data(), w.down.data(), w.M.data(), w.wilke.data());
    if (charged) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                if (w.ion[i] || w.ion[j])
                    eta[i * n + j] = eta[j * n + i] = collisionViscosity(T_, w.M[i], w.M[j], collisionIntegral(i, j));
            }
        }
    }
    for (const TransportWork::PairValue& d : w.pairData) eta[d.i * n + d.j] = eta[d.j * n + d.i] = d.eta;
    for (const TransportWork::PairValue& d : w.pairData) eta[d.i * n + d.j] = d.eta;
}

void Derivatives::calculateTransportPropertiesFr(TransportWork& w, double)
{
    const std::size_t n = w.species.size();
    const double* eta = w.eta.data();
    const double* Mv = w.M.data();
    const double* x = w.x.data();
    room(w.phi, n + PAD);
    room(w.psi, n + PAD);
    mixingSums(n, x, Mv, eta, w.ownEta.data(), w.phi.data(), w.psi.data());
    double v = 0, lambda = 0, cp = 0, mass = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double xk = x[k];
        cp += xk * w.Cp[k];
        mass += xk * Mv[k];
        if (xk == 0) continue;
        v += eta[k * n + k] * xk / w.phi[k];
        lambda += w.lambda[k] * xk / w.psi[k];
    }
    V = v;
    Cfr = lambda;
    Cpfr = 1000.0 * cp / mass;
    Prfr = Cpfr * V / Cfr;
}

bool Derivatives::calculateTransportPropertiesR(TransportWork& w, double)
{
    Cr = Cpr = Prr = 0;
    const CandidateTable& table = reactingMixture->table();
    const std::size_t E = reactingMixture->elSize();
    const std::size_t n = w.species.size();
    const double* x = w.x.data();

    // The reactions form each participating species from components: the
    // most abundant participants whose formulas are independent. Any such
    // basis gives the same result; abundant components keep the system well
    // conditioned, and a species too rare to matter (zero included) takes
    // no part.
    // By insertion as they come (the earlier first among equal fractions):
    // a few tens of species.
    std::vector<std::size_t>& P = w.participants;
    P.resize(n);
    std::size_t np = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double xi = x[i];
        if (!(xi >= REACTING_FRACTION)) continue;
        std::size_t at = np++;
        for (; at > 0 && x[P[at - 1]] < xi; --at) P[at] = P[at - 1];
        P[at] = i;
    }
    P.resize(np);

    // Gram-Schmidt over the formula vectors: q the orthonormal directions,
    // r the components in them (upper triangular); a basis the thread found
    // before where it examined the same entries.
    const std::uint64_t identity = table.transport().identity();
    w.isComponent.assign(n, 0);
    w.components.clear();
    w.components.reserve(E);
    TransportWork::Basis* basis = nullptr;
    for (TransportWork::Basis& b : w.bases) {
        bool same = b.table == identity && b.elements == E &&
                    (b.fullRank ? np >= b.examined.size() : np == b.examined.size());
        for (std::size_t a = 0; same && a < b.examined.size(); ++a) same = w.species[P[a]] == b.examined[a];
        if (same) {
            basis = &b;
            break;
        }
    }
    if (basis) {
        for (std::size_t a = 0; a < basis->examined.size(); ++a) {
            if (!basis->accepted[a]) continue;
            w.components.push_back(P[a]);
            w.isComponent[P[a]] = 1;
        }
    } else {
        basis = std::min_element(std::begin(w.bases), std::end(w.bases),
                                 [](const TransportWork::Basis& x, const TransportWork::Basis& y) {
                                     return x.used < y.used;
                                 });
        TransportWork::Basis& b = *basis;
        // Nothing of the basis it replaces counts, however this ends.
        b.table = 0;
        b.examined.clear();
        b.accepted.clear();
        b.q.assign(E * E, 0.0);
        b.r.assign(E * E, 0.0);
        w.v.resize(E);
        double* q = b.q.data();
        double* r = b.r.data();
        double* v = w.v.data();
        for (std::size_t i : P) {
            const std::size_t rank = w.components.size();
            if (rank == E) break;
            b.examined.push_back(w.species[i]);
            b.accepted.push_back(0);
            const double* a = table.coefficients(w.species[i]);
            double norm0 = 0;
            for (std::size_t e = 0; e < E; ++e) norm0 += a[e] * a[e];
            if (norm0 == 0) continue;
            std::copy(a, a + E, v);
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t d = 0; d < rank; ++d) {
                    double dot = 0;
                    for (std::size_t e = 0; e < E; ++e) dot += q[d * E + e] * v[e];
                    for (std::size_t e = 0; e < E; ++e) v[e] -= dot * q[d * E + e];
                }
            }
            double norm = 0;
            for (std::size_t e = 0; e < E; ++e) norm += v[e] * v[e];
            if (!(norm > 1e-18 * norm0)) continue;
            norm = std::sqrt(norm);
            for (std::size_t e = 0; e < E; ++e) q[rank * E + e] = v[e] / norm;
            for (std::size_t d = 0; d <= rank; ++d) {
                double dot = 0;
                for (std::size_t e = 0; e < E; ++e) dot += q[d * E + e] * a[e];
                r[d * E + rank] = dot;
            }
            w.components.push_back(i);
            w.isComponent[i] = 1;
            b.accepted.back() = 1;
        }
        b.fullRank = w.components.size() == E;
        b.known.assign(table.entryCount(), 0);
        b.nuOf.resize(table.entryCount() * w.components.size());
        b.elements = E;
        b.table = identity;
    }
    basis->used = ++w.clock;
    const std::size_t nc = w.components.size();
    const std::size_t* comp = w.components.data();

    // Each other participant s = sum of nu_sc component c, from R nu = Q^T a_s,
    // found once per entry and basis; its reaction enthalpy (products minus
    // s, over R T) at this temperature.
    w.formed.clear();
    for (std::size_t s : P) {
        if (!w.isComponent[s]) w.formed.push_back(s);
    }
    const std::size_t m = w.formed.size();
    w.missing.clear();
    w.missingAtoms.clear();
    for (std::size_t i = 0; i < m; ++i) {
        const std::uint32_t c = w.species[w.formed[i]];
        if (basis->known[c]) continue;
        w.missing.push_back(c);
        w.missingAtoms.push_back(table.coefficients(c));
    }
    if (!w.missing.empty()) {
        w.missingNu.resize(w.missing.size() * nc);
        reactionCoefficients(w.missing.size(), E, nc, basis->q.data(), basis->r.data(), w.missingAtoms.data(),
                             w.missingNu.data());
        for (std::size_t k = 0; k < w.missing.size(); ++k) {
            const std::uint32_t c = static_cast<std::uint32_t>(w.missing[k]);
            std::copy_n(w.missingNu.data() + k * nc, nc, basis->nuOf.data() + c * nc);
            basis->known[c] = 1;
        }
    }
    // Padded for the reads of unitResistanceSum.
    room(w.nu, m * nc + 7);
    room(w.dH, m);
    room(w.componentH, nc);
    for (std::size_t d = 0; d < nc; ++d) w.componentH[d] = w.H[comp[d]];
    const double* componentH = w.componentH.data();
    for (std::size_t i = 0; i < m; ++i) {
        const double* nuI = basis->nuOf.data() + w.species[w.formed[i]] * nc;
        double h = -w.H[w.formed[i]];
        for (std::size_t d = 0; d < nc; ++d) {
            w.nu[i * nc + d] = nuI[d];
            h += nuI[d] * componentH[d];
        }
        w.dH[i] = h;
    }
    if (m == 0) return true;

    // From here on participants are numbered by their place in P: the
    // components first (the most abundant ones), the formed species after.
    room(w.place, n);
    {
        std::size_t at = 0;
        for (std::size_t d = 0; d < nc; ++d) w.place[comp[d]] = at++;
        for (std::size_t s : w.formed) w.place[s] = at++;
    }
    room(w.xp, np);
    room(w.Mp, np);
    for (std::size_t k : P) {
        w.xp[w.place[k]] = x[k];
        w.Mp[w.place[k]] = w.M[k];
    }
    const double* xp = w.xp.data();
    const double* Mp = w.Mp.data();

    // Resistance to diffusion of each pair of participants (from the pair
    // viscosity): K_kl = -D_kl, and on the diagonal the sum of D_kl x_l / x_k.
    // The reads of the rows of the reaction matrix run three values past K's
    // last.
    const double* eta = w.eta.data();
    room(w.K, np * np + 3);
    double* K = w.K.data();
    room(w.byPlace, np);
    for (std::size_t k : P) w.byPlace[w.place[k]] = k;
    room(w.D, np * np);
    double* Dkl = w.D.data();
    pairCoefficients(np, n, w.byPlace.data(), Mp, eta, Dkl, K);
    // The diagonal sums take their terms in the order of P, the partners of
    // a lower place as P reaches them and the partners of a higher place
    // when P reaches the diagonal's own participant.
    w.diagonal.assign(np, 0.0);
    double* diagonal = w.diagonal.data();
    bool placeOrder = true;
    for (std::size_t a = 0; a < np; ++a) placeOrder = placeOrder && w.place[P[a]] == a;
    if (placeOrder) {
        // P in place order: each diagonal sums its row, lower places first,
        // four rows side by side (D is whole and symmetric); the diagonal's
        // own term is an exact zero.
        rowSums(np, Dkl, xp, diagonal);
    } else {
        for (std::size_t k : P) {
            const std::size_t pk = w.place[k];
            double sum = diagonal[pk];
            for (std::size_t l : P) {
                const std::size_t pl = w.place[l];
                if (pl <= pk) continue;
                const double D = Dkl[pk * np + pl];
                sum += D * xp[pl];
                diagonal[pl] += D * xp[pk];
            }
            diagonal[pk] = sum;
        }
    }
    double xSum = 0;
    for (std::size_t k = 0; k < np; ++k) xSum += xp[k];
    // The diagonal of K (its upper triangle is there), and the rows of the
    // components whole.
    for (std::size_t k = 0; k < np; ++k) K[k * np + k] = diagonal[k] / xp[k];
    for (std::size_t d = 0; d < nc; ++d) {
        for (std::size_t l = 0; l < d; ++l) K[d * np + l] = K[l * np + d];
    }
    std::fill(K + np * np, K + np * np + 3, 0.0);

    // A_ij = sum over pairs k < l of D_kl (x_l nu_ik - x_k nu_il)(x_l nu_jk - x_k nu_jl) / (x_k x_l)
    // = nu_i K nu_j, with nu_i = -1 at the formed species (place nc + i) and
    // nu_ic at the components (places c): K[s_i][s_j] - t_j[s_i] - t_i[s_j] +
    // sum_c nu_ic t_j[c], t_i = sum_c nu_ic K[c][.].
    // t is kept by columns: tc[l m + j] = t_j[l], so that a row of A runs
    // along contiguous values; three rows of zeros after the last for the
    // reads of the rows' padding.
    room(w.tc, (np + 3) * m + 3);
    double* tc = w.tc.data();
    std::fill(tc + np * m, tc + (np + 3) * m + 3, 0.0);
    reactionColumns(m, np, nc, w.nu.data(), K, tc);
    // Only the upper triangle of A is read by the solution; its rows are
    // padded to a multiple of four.
    const std::size_t stride = (m + 3) & ~std::size_t(3);
    room(w.A, m * stride);
    double* A = w.A.data();
    assembleRows(m, stride, nc, np, w.nu.data(), K, tc, A);

    // A = L D L^T is symmetric positive definite: dH^T A^-1 dH = y^T D^-1 y
    // with L y = dH, a sum of positive terms.
    w.y.assign(stride, 0.0);
    std::copy_n(w.dH.begin(), m, w.y.begin());
    room(w.pivots, 3 * m);
    const double cr = ldlForward(A, w.y.data(), m, stride, w.pivots.data());
    if (cr < 0) return false;
    // The heat capacity's system, of unit resistances, by its structure.
    double cpr = 0;
    room(w.small, unitResistanceWork(nc));
    if (!unitResistanceSum(m, nc, w.nu.data(), xp, xSum, w.dH.data(), w.small.data(), cpr)) return false;
    double mass = 0;
    for (std::size_t i = 0; i < n; ++i) mass += x[i] * w.M[i];
    Cr = Rkmol * cr;
    Cpr = Rkmol * cpr / mass;
    Prr = Cr > 0 ? Cpr * V / Cr : 0.0;
    return true;
}

} // namespace reaction
