// The thermodynamic derivatives of equilibrium products: the merging of
// condensed phases of one formula, the derivative systems at constant
// pressure and at constant temperature (RP-1311, part I, eqs. 2.56-2.60),
// and the heat capacities, exponents, sound speed and densities formed from
// their solutions.
#include "reaction/Derivatives.h"

#include "math/matrix/Exception.h"
#include "math/matrix/LinearSystem.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "reaction/TransportWork.h"
#include "util/VectorClones.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/GasMixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cmath>
#include <cstring>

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

Derivatives::~Derivatives() = default;

void Derivatives::init()
{
    if (equilibrium) reactingMixture.reset(equilibrium->copyReactingMixture(true, true));
    ReactingMixture& m = *reactingMixture;
    const CandidateTable& t = m.table();
    const std::size_t first = m.getFirstCondensed();

    // Condensed products of one formula (phases side by side) become one
    // product holding their summed amount; the later ones leave the set.
    merged.assign(m.size() - first, nullptr);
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
            m.setN(j, q->getNTotal());
            merged[j - first] = q.get();
            m.placeProduct(j, std::move(q));
        }
        n += m.n(j);
    }
    merged.resize(m.size() - first);

    Mm = m.getMm();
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

#if defined(__GNUC__)
typedef double Vector4 __attribute__((vector_size(32)));

// The gas sums of the derivative systems for up to four elements (atoms
// padded to four): row i of aan holds sum a_i a_q n, an sum a_i n, bT
// -sum a_i n H~. Each lane takes the operations of the scalar pass in the
// same order; the terms that pass skips (a gas without the element, or
// without moles) are zeros, which leave a sum as it is, so the sums are the
// same to the bit.
struct GasSums4 {
    Vector4 aan[4];
    Vector4 an;
    Vector4 bT;
    double n;
    double nH;
};

ZORVAN_AVX2_CLONES
void gasSums4(const CandidateTable& t, const std::uint32_t* set, std::size_t gases, const double* N, const double* H,
              GasSums4& out)
{
    const bool fourth = t.elementCount() == 4;
    Vector4 aan[4] = {}, an = {}, bT = {};
    double sumN = 0, sumNH = 0;
    for (std::size_t j = 0; j < gases; ++j) {
        const std::uint32_t c = set[j];
        const double nj = N[c];
        if (nj == 0) continue;
        Vector4 a;
        std::memcpy(&a, t.coefficients4(c), sizeof a);
        const Vector4 ai = a * nj;
        aan[0] += ai[0] * a;
        aan[1] += ai[1] * a;
        aan[2] += ai[2] * a;
        if (fourth) aan[3] += ai[3] * a;
        an += ai;
        bT -= ai * H[c];
        sumN += nj;
        sumNH += nj * H[c];
    }
    for (int i = 0; i < 4; ++i) out.aan[i] = aan[i];
    out.an = an;
    out.bT = bT;
    out.n = sumN;
    out.nH = sumNH;
}

#endif

// The gases' part of the heat capacity, CpTot += n R Cp~ + R T H~ n
// (d ln n / d ln T) / Ts with d ln n / d ln T = y_E + H~ + sum_i a_i y_i
// (the sum in element order), and of the gas mass, mGas += M n, for the
// given gases in order, one without moles adding nothing. The terms of four
// gases at a time in vector lanes, each with the operations of one gas,
// then added to the sums gas by gas in order.
ZORVAN_AVX2_CLONES
void gasTerms(const CandidateTable& t, const std::uint32_t* set, std::size_t count, const double* y, const double* N,
              const double* H, const double* CP, const double* TT, double Ts, double& CpTot, double& mGas)
{
    const std::size_t E = t.elementCount();
    double cp = CpTot, mass = mGas;
    std::size_t j = 0;
#if defined(__GNUC__)
    for (; j + 4 <= count; j += 4) {
        const std::uint32_t c0 = set[j], c1 = set[j + 1], c2 = set[j + 2], c3 = set[j + 3];
        const Vector4 n = {N[c0], N[c1], N[c2], N[c3]};
        const Vector4 h = {H[c0], H[c1], H[c2], H[c3]};
        const double *a0 = t.coefficients(c0), *a1 = t.coefficients(c1), *a2 = t.coefficients(c2),
                     *a3 = t.coefficients(c3);
        Vector4 dlnn = y[E] + h;
        for (std::size_t i = 0; i < E; ++i) dlnn += Vector4{a0[i], a1[i], a2[i], a3[i]} * y[i];
        const Vector4 own = n * R * Vector4{CP[c0], CP[c1], CP[c2], CP[c3]};
        const Vector4 shift = R * Vector4{TT[c0], TT[c1], TT[c2], TT[c3]} * h * n * dlnn / Ts;
        const Vector4 m = Vector4{t.entry(c0).M, t.entry(c1).M, t.entry(c2).M, t.entry(c3).M} * n;
        for (int k = 0; k < 4; ++k) {
            if (n[k] == 0) continue;
            cp += own[k] + shift[k];
            mass += m[k];
        }
    }
#endif
    for (; j < count; ++j) {
        const std::uint32_t c = set[j];
        const double nj = N[c];
        if (nj == 0) continue;
        const double* a = t.coefficients(c);
        double dlnn = y[E] + H[c];
        for (std::size_t i = 0; i < E; ++i) dlnn += a[i] * y[i];
        cp += nj * R * CP[c] + R * TT[c] * H[c] * nj * dlnn / Ts;
        mass += t.entry(c).M * nj;
    }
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
#if defined(__GNUC__)
    if (t.coefficients4(0)) {
        GasSums4 s;
        gasSums4(t, set, gases, N, H, s);
        for (std::size_t i = 0; i < E; ++i) {
            for (std::size_t q = 0; q <= i; ++q) A(i, q) = s.aan[i][q];
            A(i, E) = s.an[i];
            bT[i] = s.bT[i];
        }
        sumN = s.n;
        sumNH = s.nH;
    } else
#endif
    for (std::size_t j = 0; j < gases; ++j) {
        const std::uint32_t c = set[j];
        const double nj = N[c];
        if (nj == 0) continue;
        const double* a = t.coefficients(c);
        for (std::size_t i = 0; i < E; ++i) {
            if (a[i] == 0) continue;
            const double an = a[i] * nj;
            for (std::size_t q = 0; q <= i; ++q) A(i, q) += an * a[q];
            A(i, E) += an;
            bT[i] -= an * H[c];
        }
        sumN += nj;
        sumNH += nj * H[c];
    }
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
    const std::size_t active = m.nonTraceGases(set);
    const double* N = m.field(F::N);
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

    // Heat capacity of all products at constant pressure: the frozen part
    // and the shift of the composition with temperature.
    const double Ts = temperature();
    const double* H = m.field(F::H_TILDE);
    const double* CP = m.field(F::CP_TILDE);
    const double* TT = m.field(F::T);
    double CpTot = 0, mGas = 0;
    // d ln n_j / d ln T = y_E + H~_j + sum_i a_ij y_i, the sum in element order.
    gasTerms(t, set, active, y, N, H, CP, TT, Ts, CpTot, mGas);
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
