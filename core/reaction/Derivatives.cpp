// The thermodynamic derivatives of equilibrium products: the merging of
// condensed phases of one formula, the derivative systems at constant
// pressure and at constant temperature (RP-1311, part I, eqs. 2.56-2.60),
// and the heat capacities, exponents, sound speed and densities formed from
// their solutions.
#include "reaction/Derivatives.h"

#include "math/Lanes.h"
#include "math/matrix/Exception.h"
#include "math/matrix/LinearSystem.h"
#include "reaction/Equilibrium.h"
#include "reaction/NewtonSums.h"
#include "reaction/ReactingMixture.h"
#include "reaction/ThreadShelf.h"
#include "reaction/TransportWork.h"
#include "util/VectorClones.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/GasMixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>

namespace reaction {

using math::matrix::LinearSystem;
using thermo::constants::R;
using F = ProductField;

Derivatives::Derivatives(Equilibrium* e) : equilibrium(e), ng(e->getNg())
{
    n = ng;
    init();
}

Derivatives::Derivatives(ReactingMixture* m, double T_, double p_) : reactingMixture(m), T(T_), p(p_)
{
    ng = m->getNg();
    n = ng;
    init();
}

namespace {

// The snapshots of the products of derivatives that ended on this thread:
// an analysis makes a few derivatives one after another and holds up to
// four at once (injector, chamber end, throat, a nozzle section), all of
// which the next analysis takes again.
using SnapshotShelf = ThreadShelf<ReactingMixture, 4>;

} // namespace

Derivatives::~Derivatives()
{
    if (!equilibrium || !reactingMixture) return;
    gasMixture.reset();
    reactingMixture->dropSet();
    SnapshotShelf::keep(std::move(reactingMixture));
}

void Derivatives::init()
{
    // The products' set alone: the candidates outside it take no part.
    if (equilibrium) {
        reactingMixture = SnapshotShelf::take();
        if (reactingMixture) reactingMixture->retakeSet(equilibrium->products());
        else reactingMixture = std::make_unique<ReactingMixture>(equilibrium->products(), ReactingMixture::SetOnly{});
    }
    ReactingMixture& m = *reactingMixture;
    const CandidateTable& t = m.table();
    const std::size_t first = m.getFirstCondensed();

    // Condensed products of one formula (phases side by side) become one
    // product holding their summed amount; the later ones leave the set.
    merged.assign(m.size() - first, nullptr);
    bool merging = false;
    for (std::size_t j = first; j < m.size(); ++j) {
        const thermo::ChemicalFormula& f = t.entry(m.setEntries()[j]).species->getFormula();
        std::unique_ptr<QuasiProduct> q;
        for (std::size_t k = j + 1; k < m.size();) {
            if (!(*t.entry(m.setEntries()[k]).species == f)) {
                ++k;
                continue;
            }
            if (!q) q = std::make_unique<QuasiProduct>(*m.product(j));
            q->addMergedProduct(m.product(k));
            m.removeProduct(k);
        }
        if (q) {
            merging = true;
            m.setN(j, q->getNTotal());
            merged[j - first] = q.get();
            m.placeProduct(j, std::move(q));
        }
        n += m.n(j);
    }
    merged.resize(m.size() - first);

    // Unmerged, the snapshot holds the products of the equilibrium's last
    // solution in its order, whose molar mass that solution summed already.
    const double stored = equilibrium && !merging ? equilibrium->getStoredMm() : 0.0;
    Mm = stored > 0 ? stored : m.getMm();
    double condensed = 0;
    for (std::size_t c = 0; c < merged.size(); ++c) condensed += condensedN(c);
    Mm2 = merged.empty() ? Mm : Mm / (1.0 - condensed / n);
    M = 1000.0 * Mm2;
}

thermo::GasMixture* Derivatives::getGasMixture() const
{
    if (gasMixture) return gasMixture.get();
    ReactingMixture& m = *reactingMixture;
    const CandidateTable& t = m.table();
    auto g = std::make_unique<thermo::GasMixture>(temperature(), getP(), thermo::_Species::MOLAR);
    for (std::size_t j = 0; j < m.getFirstCondensed(); ++j) {
        g->addSpecies(t.entry(m.setEntries()[j]).species, m.T(j), m.n(j) / ng);
    }
    gasMixture = std::move(g);
    return gasMixture.get();
}

// Values of the merged condensed products.

double Derivatives::condensedN(std::size_t c) const
{
    return reactingMixture->n(reactingMixture->getFirstCondensed() + c);
}

double Derivatives::condensedH0_tilde(std::size_t c) const
{
    return merged[c] ? merged[c]->H0_tilde() : reactingMixture->H0_tilde(reactingMixture->getFirstCondensed() + c);
}

double Derivatives::condensedCp0_tilde(std::size_t c) const
{
    return merged[c] ? merged[c]->Cp0_tilde() : reactingMixture->Cp0_tilde(reactingMixture->getFirstCondensed() + c);
}

// State of the products.

double Derivatives::temperature() const { return equilibrium ? equilibrium->getT() : T; }

bool Derivatives::isVolumeProblem() const
{
    if (!equilibrium) return false;
    const Equilibrium::PROCESS_TYPE type = equilibrium->getProcessType();
    return type == Equilibrium::VU || type == Equilibrium::VS || type == Equilibrium::VT;
}

double Derivatives::getP() const { return equilibrium && !isVolumeProblem() ? equilibrium->getP() : p; }

// The derivative systems.

namespace {

using math::Lanes;

// The gas sums of the derivative systems, sum a_i a_q n, sum a_i n and
// -sum a_i n H~, into the matrix's gas rows (lower triangle, then the moles
// column) and the temperature right-hand side, and sum n and sum n H~, over
// the given gases in order, a gas without moles adding nothing. The atoms
// of a gas are a row of `stride` values (E and zeros after them), taken N
// elements side by side, each lane with the operations of one element; the
// terms of an element a gas lacks, and the rows of the padding, are zeros,
// which leave a sum as it is. The sums run in local accumulators (ROWS x
// GROUPS groups of lanes at the most, so that four elements keep theirs in
// registers).
template <int N, std::size_t ROWS, std::size_t GROUPS>
ZORVAN_ALWAYS_INLINE void gasSums(const double* atoms, std::size_t stride, std::size_t E,
                                                   const std::uint32_t* set, std::size_t gases, const double* moles,
                                                   const double* H, LinearSystem& A, double* bT, double& sumN,
                                                   double& sumNH)
{
    const std::size_t groups = stride / N;
    Lanes<N> aan[ROWS][GROUPS], an[GROUPS], anH[GROUPS];
    for (std::size_t g = 0; g < groups; ++g) {
        an[g] = anH[g] = 0.0;
        for (std::size_t i = 0; i < stride; ++i) aan[i][g] = 0.0;
    }
    double n = 0, nH = 0;
    for (std::size_t j = 0; j < gases; ++j) {
        const std::uint32_t c = set[j];
        const double nj = moles[c];
        if (nj == 0) continue;
        const double* a = atoms + c * stride;
        for (std::size_t g = 0; g < groups; ++g) {
            const Lanes<N> ai = Lanes<N>::load(a + g * N) * nj;
            // The groups up to the row's own: the lower triangle, which is
            // all that is read.
            for (int k = 0; k < N; ++k) {
                for (std::size_t h = 0; h <= g; ++h) aan[g * N + k][h] += ai[k] * Lanes<N>::load(a + h * N);
            }
            an[g] += ai;
            anH[g] -= ai * H[c];
        }
    }
    // The plain sums in a pass of their own: beside the lanes they would
    // take two of the registers the accumulators above need.
    for (std::size_t j = 0; j < gases; ++j) {
        const std::uint32_t c = set[j];
        const double nj = moles[c];
        if (nj == 0) continue;
        n += nj;
        nH += nj * H[c];
    }
    // The accumulators leave their lanes in one place each, so that the
    // loop above keeps every one of them in a register.
    double sums[(ROWS + 2) * GROUPS * N];
    for (std::size_t g = 0; g < groups; ++g) {
        for (std::size_t i = 0; i < stride; ++i) aan[i][g].store(sums + (i * GROUPS + g) * N);
        an[g].store(sums + (ROWS * GROUPS + g) * N);
        anH[g].store(sums + ((ROWS + 1) * GROUPS + g) * N);
    }
    const auto at = [&sums](std::size_t row, std::size_t q) { return sums[row * GROUPS * N + q]; };
    for (std::size_t i = 0; i < E; ++i) {
        for (std::size_t q = 0; q <= i; ++q) A(i, q) = at(i, q);
        A(i, E) = at(ROWS, i);
        bT[i] = at(ROWS + 1, i);
    }
    sumN = n;
    sumNH = nH;
}

// Up to four elements take the atoms padded to four in one group of lanes;
// more one element at a time.
ZORVAN_AVX2_CLONES
void gasSums4(const CandidateTable& t, const std::uint32_t* set, std::size_t gases, const double* N, const double* H,
              LinearSystem& A, double* bT, double& sumN, double& sumNH)
{
    gasSums<4, 4, 1>(t.coefficients4(0), 4, t.elementCount(), set, gases, N, H, A, bT, sumN, sumNH);
}

void gasSums1(const CandidateTable& t, const std::uint32_t* set, std::size_t gases, const double* N, const double* H,
              LinearSystem& A, double* bT, double& sumN, double& sumNH)
{
    const std::size_t E = t.elementCount();
    gasSums<1, MAX_NEWTON_ELEMENTS, MAX_NEWTON_ELEMENTS>(
        t.coefficients(0), E, E, set, gases, N, H, A, bT, sumN, sumNH);
}

// The gases' part of the heat capacity, CpTot += n R Cp~ + R T H~ n
// (d ln n / d ln T) / Ts with d ln n / d ln T = y_E + H~ + sum_i a_i y_i
// (the sum in element order), and of the gas mass, mGas += M n, for the
// gases set[0] to set[N - 1] side by side in lanes, each with the
// operations of one gas, then added to the sums gas by gas in order, one
// without moles adding nothing.
template <int N>
ZORVAN_ALWAYS_INLINE void gasTermGroup(const CandidateTable& t, const std::uint32_t* set,
                                                        const Lanes<N>* y, const double* moles, const double* H,
                                                        const double* CP, const double* TT, Lanes<N> Ts, double& cp,
                                                        double& mass)
{
    const std::size_t E = t.elementCount();
    Lanes<N> n, h, cpj, tt, M;
    for (int k = 0; k < N; ++k) {
        const std::uint32_t c = set[k];
        n.set(k, moles[c]);
        h.set(k, H[c]);
        cpj.set(k, CP[c]);
        tt.set(k, TT[c]);
        M.set(k, t.entry(c).M);
    }
    Lanes<N> dlnn = y[E] + h;
    for (std::size_t i = 0; i < E; ++i) {
        Lanes<N> a;
        for (int k = 0; k < N; ++k) a.set(k, t.coefficients(set[k])[i]);
        dlnn += a * y[i];
    }
    const Lanes<N> own = n * R * cpj;
    const Lanes<N> shift = R * tt * h * n * dlnn / Ts;
    const Lanes<N> m = M * n;
    for (int k = 0; k < N; ++k) {
        if (n[k] == 0) continue;
        cp += own[k] + shift[k];
        mass += m[k];
    }
}

// The solution y (E + 1 values) and Ts in every lane are made once.
ZORVAN_AVX2_CLONES
void gasTerms(const CandidateTable& t, const std::uint32_t* set, std::size_t count, const double* y, const double* N,
              const double* H, const double* CP, const double* TT, double Ts, double& CpTot, double& mGas)
{
    const std::size_t E = t.elementCount();
    if (E > MAX_NEWTON_ELEMENTS) throw math::matrix::Exception(3);
    Lanes<4> y4[MAX_NEWTON_ELEMENTS + 1];
    Lanes<1> y1[MAX_NEWTON_ELEMENTS + 1];
    for (std::size_t i = 0; i <= E; ++i) {
        y4[i] = y[i];
        y1[i] = y[i];
    }
    const Lanes<4> Ts4 = Ts;
    double cp = CpTot, mass = mGas;
    std::size_t j = 0;
    for (; j + 4 <= count; j += 4) gasTermGroup<4>(t, set + j, y4, N, H, CP, TT, Ts4, cp, mass);
    for (; j < count; ++j) gasTermGroup<1>(t, set + j, y1, N, H, CP, TT, Ts, cp, mass);
    CpTot = cp;
    mGas = mass;
}
} // namespace

void Derivatives::composeMatrix(LinearSystem& A, double* bT, double* bP, const std::uint32_t* set,
                                std::size_t gases) const
{
    const ReactingMixture& m = *reactingMixture;
    const CandidateTable& t = m.table();
    const std::size_t E = m.elSize(), nc = m.size() - m.getFirstCondensed();
    const std::uint32_t* all = m.setEntries();
    const double* N = m.field(F::N);
    const double* H = m.field(F::H_TILDE);
    const std::size_t size = E + 1 + nc;
    for (std::size_t i = 0; i < size; ++i) {
        bT[i] = bP[i] = 0;
        for (std::size_t j = 0; j < size; ++j) A(i, j) = 0;
    }
    // One pass over the gases: sum a_i a_j n, sum a_i n, sum a_i n H~, sum n, sum n H~.
    double sumN = 0, sumNH = 0;
    if (E > MAX_NEWTON_ELEMENTS) throw math::matrix::Exception(3);
    if (t.coefficients4(0)) gasSums4(t, set, gases, N, H, A, bT, sumN, sumNH);
    else gasSums1(t, set, gases, N, H, A, bT, sumN, sumNH);
    for (std::size_t i = 0; i < E; ++i) {
        for (std::size_t q = 0; q < i; ++q) A(q, i) = A(i, q);
        A(E, i) = A(i, E);
        bP[i] = A(i, E);
    }
    bT[E] = -sumNH;
    bP[E] = sumN;
    for (std::size_t c = 0; c < nc; ++c) {
        const double* a = t.coefficients(all[m.getFirstCondensed() + c]);
        for (std::size_t i = 0; i < E; ++i) {
            A(i, E + 1 + c) = a[i];
            A(E + 1 + c, i) = a[i];
        }
        bT[E + 1 + c] = -condensedH0_tilde(c);
    }
}

bool Derivatives::solveFactored(LinearSystem& A, const double* b, double* y)
{
    try {
        A.solveFactored(b, y, true);
        return true;
    } catch (const math::matrix::Exception& e) {
        if (e.getType() != 4) return false;
    }
    // Refinement did not settle: the plain solution is taken.
    try {
        A.solveFactored(b, y, false);
        return true;
    } catch (const math::matrix::Exception&) {
        return false;
    }
}

namespace {

// The gases of the set at or above the trace size `least` into `chosen`, in
// set order, with the mass of every gas that is no trace summed in set order
// into `mass`. Kept out of line so that the sum stays in a register: inlined
// into the long derivative computation the compiler kept it in memory, and
// each gas waited on the store of the gas before it.
__attribute__((noinline)) std::size_t aboveTraceSize(const CandidateTable& t, const std::uint32_t* all,
                                                     std::size_t gases, const double* N, double least,
                                                     std::uint32_t* chosen, double& mass)
{
    const double* trace = t.traceLimits();
    double sum = 0;
    std::size_t active = 0;
    for (std::size_t j = 0; j < gases; ++j) {
        const std::uint32_t c = all[j];
        const double nj = N[c];
        // A NaN amount stays in, as in the sums of every gas.
        if (nj < trace[c]) continue;
        sum += t.entry(c).M * nj;
        chosen[active] = c;
        active += nj < least ? 0 : 1;
    }
    mass = sum;
    return active;
}

[[noreturn]] void fail()
{
    util::Log::errorf("THERMO", "Could not obtain thermodynamic derivatives.%s", util::EOL);
    throw thermo::Exception(12, "Could not obtain thermodynamic derivatives");
}

// The storage of this thread's derivative systems, kept between calls: an
// analysis makes many derivatives of a few sizes, and each would otherwise
// allocate its system anew. Every value is written before it is read.
struct SystemWork {
    std::vector<std::unique_ptr<LinearSystem>> bySize;
    // Right-hand sides for T and p, then their solutions.
    std::vector<double> values;
    // The gases that are no traces.
    std::vector<std::uint32_t> gases;

    LinearSystem& system(std::size_t size)
    {
        if (bySize.size() <= size) bySize.resize(size + 1);
        if (!bySize[size]) bySize[size] = std::make_unique<LinearSystem>(size);
        return *bySize[size];
    }
};

} // namespace

void Derivatives::solve(bool transport)
{
    const ReactingMixture& m = *reactingMixture;
    const CandidateTable& t = m.table();
    const std::size_t E = m.elSize(), gases = m.getFirstCondensed(), nc = m.size() - gases;
    const std::size_t size = E + 1 + nc;

    static thread_local SystemWork work;
    LinearSystem& A = work.system(size);
    work.values.resize(4 * size);
    double* bT = work.values.data();
    double* bP = bT + size;
    // The sums leave out the trace gases, as the equilibrium's own do: their
    // terms lie some fourteen orders below the rounding of the sums they
    // would join.
    work.gases.resize(gases);
    std::uint32_t* set = work.gases.data();
    const double* N = m.field(F::N);
    // At a fixed pressure the systems also leave out the gases below NASA's
    // CEA's trace size (ln of mole fraction under -18.5), as CEA's own
    // derivatives do and as the iteration left them out (Gordon and McBride,
    // RP-1311, part I): a kerosene or methane analysis keeps some thirty of
    // its hundred-odd gases, and the rest move a heat capacity by a few
    // parts in ten million. Their mass stays in the gas's, summed in set
    // order as the composition gives it. A set of a few gases keeps them
    // all, as the iteration does, and so its answers to the bit.
    std::size_t active = 0;
    bool withoutTraceSize = false;
    double gasMass = 0;
    if (!isVolumeProblem() && gases >= TRACE_SIZE_GASES) {
        const std::uint32_t* all = m.setEntries();
        active = aboveTraceSize(t, all, gases, N, ng * std::exp(LN_TRACE_SIZE), set, gasMass);
        // An element all of whose products lie below the trace size (the
        // charge of a cold gas's ions, say) would leave its row of the
        // systems empty: there every gas that is no trace stays in.
        bool everyElement = true;
        for (std::size_t e = 0; e < E && everyElement; ++e) {
            bool held = false;
            for (std::size_t j = 0; j < active && !held; ++j) held = t.coefficients(set[j])[e] != 0;
            for (std::size_t c = 0; c < nc && !held; ++c) held = t.coefficients(all[gases + c])[e] != 0;
            everyElement = held;
        }
        withoutTraceSize = everyElement;
    }
    if (!withoutTraceSize) active = m.nonTraceGases(set);
    composeMatrix(A, bT, bP, set, active);
    // One factorisation for both right-hand sides.
    double* y = bP + size;
    double* yP = y + size;
    try {
        A.factor();
    } catch (const math::matrix::Exception&) {
        fail();
    }
    if (!solveFactored(A, bT, y) || !solveFactored(A, bP, yP)) fail();

    d_lnV_d_lnT = y[E] + 1.0;
    d_lnV_d_lnp = yP[E] - 1.0;
    hasPotentials = E <= KEPT_POTENTIALS;
    if (hasPotentials) {
        std::copy(y, y + E + 1, potentials_d_lnT);
        std::copy(yP, yP + E + 1, potentials_d_lnp);
    }

    // Heat capacity of all products at constant pressure: the frozen part
    // and the shift of the composition with temperature.
    const double Ts = temperature();
    const double* H = m.field(F::H_TILDE);
    const double* CP = m.field(F::CP_TILDE);
    const double* TT = m.field(F::T);
    double CpTot = 0, mGas = 0;
    // d ln n_j / d ln T = y_E + H~_j + sum_i a_ij y_i, the sum in element order.
    gasTerms(t, set, active, y, N, H, CP, TT, Ts, CpTot, mGas);
    if (withoutTraceSize) mGas = gasMass;
    double mass = mGas;
    // The condensed phase's own heat capacity: what its particles hold as
    // they cool, without the heat of the condensation or reaction that
    // changes their amount (that heat goes to the gas).
    double CpCondensed = 0, condensedMass = 0;
    for (std::size_t c = 0; c < nc; ++c) {
        const double nc_ = condensedN(c), Mc = t.entry(m.setEntries()[gases + c]).M;
        const double Hc = R * m.T(gases + c) * condensedH0_tilde(c);
        const double sensible = nc_ * R * condensedCp0_tilde(c);
        CpTot += sensible + Hc * y[E + 1 + c] / Ts;
        CpCondensed += sensible;
        condensedMass += Mc * nc_;
        mass += Mc * nc_;
    }
    Cpz_spec = condensedMass > 0 ? 1000.0 * CpCondensed / condensedMass : 0.0;

    const double CvTot = CpTot + ng * R * d_lnV_d_lnT * d_lnV_d_lnT / d_lnV_d_lnp;
    gamma = CpTot / CvTot;
    Cp = CpTot / n;
    Cv = CvTot / n;
    // Per mole of gas, as the isentrope of the gas phase needs it.
    d_lnp_d_lnT = CpTot / (ng * R * d_lnV_d_lnT);
    k = -gamma / d_lnV_d_lnp;
    a = std::sqrt(gamma * -R * Ts / (Mm2 * d_lnV_d_lnp));
    Z = nc > 0 ? 1.0 - mGas / mass : 0.0;
    R_spec = R / Mm2;

    if (isVolumeProblem()) {
        rho = 1.0 / equilibrium->getV();
        rhoGas = rho * mGas / mass;
        p = Ts * R_spec * rho;
    } else {
        const double ps = equilibrium ? equilibrium->getP() : p;
        const double Vg = ng * 1000.0 * R * Ts / ps;
        rhoGas = mGas / Vg;
        rho = mass / Vg;
        if (equilibrium) p = ps;
    }
    const double ps = getP();
    betta_t = -d_lnV_d_lnp / ps;
    alpha_p = d_lnV_d_lnT / Ts;
    gamma_v = alpha_p / (ps * betta_t);

    for (double v : {d_lnV_d_lnT, d_lnV_d_lnp, Cp, Cv, gamma, k, a, rho, rhoGas, Z, Cpz_spec, d_lnp_d_lnT}) {
        if (!std::isfinite(v)) fail();
    }
    if (transport) calculateTransportProperties(0, true);
}

} // namespace reaction
