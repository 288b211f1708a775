// Transport properties of the gas phase of equilibrium products (RP-1311,
// part I, section 5): viscosity and frozen conductivity by the mixing rules
// of Wilke and Mason-Saxena over pure-species and pair data (estimated where
// the transport file has none), and the reaction contributions to
// conductivity and heat capacity of a gas in local equilibrium after Butler
// and Brokaw.
#include "reaction/Derivatives.h"

#include "math/matrix/Exception.h"
#include "math/matrix/LinearSystem.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "reaction/TransportTable.h"
#include "reaction/TransportWork.h"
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

constexpr double AVOGADRO_E23 = 6.02214179;
constexpr double BOLTZMANN_E23 = 1.3806503217520556;
// sqrt(7.29764695189136e-43) * 3.125e22: the Chapman-Enskog viscosity
// factor for a molar mass in g/mol, T in K and a result in micropoise.
const double CHAPMAN_ENSKOG = std::sqrt(7.29764695189136e-43) * 3.125e22;
const double PI = std::acos(-1.0);
const double LN_50 = std::log(50.0);

// Conductivity of a gas from its viscosity (modified Eucken), W/(m K).
double eucken(double eta, double Cp, double M)
{
    return eta * 1e6 * R * (0.00375 + 0.00132 * (Cp / R - 2.5)) / M;
}

// Two values side by side, one per matrix of a pair of systems solved in
// step; every operation is taken lane by lane, exactly as on one value.
struct Pair {
    double v[2];
    Pair times(double f) const { return Pair{v[0] * f, v[1] * f}; }
    void add(const Pair& o)
    {
        v[0] += o.v[0];
        v[1] += o.v[1];
    }
    void subtract(const Pair& o)
    {
        v[0] -= o.v[0];
        v[1] -= o.v[1];
    }
};

// Solves S x = b in place for two symmetric positive definite S side by side
// (row-major m x m pairs, overwritten by their Cholesky factors); false when
// either S is not positive definite.
bool solveSymmetricPositive(Pair* S, Pair* b, std::size_t m)
{
    for (std::size_t j = 0; j < m; ++j) {
        Pair* rj = S + j * m;
        Pair d = rj[j];
        for (std::size_t k = 0; k < j; ++k) d.subtract(Pair{rj[k].v[0] * rj[k].v[0], rj[k].v[1] * rj[k].v[1]});
        if (!(d.v[0] > 0) || !(d.v[1] > 0)) return false;
        d = Pair{std::sqrt(d.v[0]), std::sqrt(d.v[1])};
        rj[j] = d;
        for (std::size_t i = j + 1; i < m; ++i) {
            Pair* ri = S + i * m;
            Pair s = ri[j];
            for (std::size_t k = 0; k < j; ++k) s.subtract(Pair{ri[k].v[0] * rj[k].v[0], ri[k].v[1] * rj[k].v[1]});
            ri[j] = Pair{s.v[0] / d.v[0], s.v[1] / d.v[1]};
        }
    }
    for (std::size_t i = 0; i < m; ++i) {
        const Pair* ri = S + i * m;
        Pair s = b[i];
        for (std::size_t k = 0; k < i; ++k) s.subtract(Pair{ri[k].v[0] * b[k].v[0], ri[k].v[1] * b[k].v[1]});
        b[i] = Pair{s.v[0] / ri[i].v[0], s.v[1] / ri[i].v[1]};
    }
    for (std::size_t i = m; i-- > 0;) {
        Pair s = b[i];
        for (std::size_t k = i + 1; k < m; ++k) {
            const Pair& ski = S[k * m + i];
            s.subtract(Pair{ski.v[0] * b[k].v[0], ski.v[1] * b[k].v[1]});
        }
        b[i] = Pair{s.v[0] / S[i * m + i].v[0], s.v[1] / S[i * m + i].v[1]};
    }
    return true;
}

// Viscosity of the pair from a collision integral, Pa s.
double collisionViscosity(double T, double Mi, double Mj, double omega)
{
    return CHAPMAN_ENSKOG * PI * std::sqrt(2.0 * T * Mi * Mj / (Mi + Mj)) / (1e7 * omega);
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

    double total = 0;
    for (std::size_t j = 0; j < gases; ++j) total += N[set[j]];
    w.species.clear();
    w.species.reserve(gases);
    w.counts[0] = w.counts[1] = w.counts[2] = 0;
    // One pass: the basis (monatomic gases and the electron) in place, each
    // gas's mole fraction once and its band (1 to levels, 0 for none).
    w.fraction.resize(gases);
    w.band.resize(gases);
    double* fraction = w.fraction.data();
    unsigned char* band = w.band.data();
    for (std::size_t j = 0; j < gases; ++j) {
        const std::uint32_t c = set[j];
        const TransportTable::Gas& g = tt.gas(c);
        fraction[j] = N[c] / total;
        band[j] = 0;
        if (g.monatomic || g.electron) {
            w.species.push_back(c);
            continue;
        }
        const double y = fraction[j];
        int b = y >= limits[0] ? 1 : 0;
        for (int k = 2; k <= levels && b == 0; ++k) {
            if (limits[k - 1] <= y && y < limits[k - 2]) b = k;
        }
        band[j] = static_cast<unsigned char>(b);
        if (b > 0) ++w.counts[b - 1];
    }
    w.nBasis = w.species.size();
    // The bands after the basis, each in the order of the set.
    std::size_t next[3] = {w.nBasis, w.nBasis + w.counts[0], w.nBasis + w.counts[0] + w.counts[1]};
    w.species.resize(next[2] + w.counts[2]);
    for (std::size_t j = 0; j < gases; ++j) {
        if (band[j] > 0) w.species[next[band[j] - 1]++] = set[j];
    }

    const std::size_t n = w.species.size();
    w.nSum = 0;
    w.nElectron = 0;
    for (std::uint32_t c : w.species) {
        w.nSum += N[c];
        if (tt.gas(c).electron) w.nElectron = N[c];
    }
    w.x.resize(n);
    for (std::size_t i = 0; i < n; ++i) w.x[i] = N[w.species[i]] / w.nSum;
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

    w.eta.assign(n * n, 0.0);
    w.lambda.assign(n, 0.0);
    w.M.resize(n);
    w.Cp.resize(n);
    w.H.resize(n);
    w.ion.resize(n);
    w.electron.resize(n);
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
        if (g.pure) {
            w.lambda[i] = TransportTable::conductivity(*g.pure, T_, lnT);
            w.eta[i * n + i] = TransportTable::viscosity(*g.pure, T_, lnT);
        }
        const TransportTable::Pair* pair = tt.pairs(g);
        for (std::uint32_t q = 0; q < g.pairCount; ++q) {
            const int j = w.position[pair[q].partner];
            if (j >= 0 && static_cast<std::size_t>(j) != i) {
                w.eta[i * n + static_cast<std::size_t>(j)] = TransportTable::viscosity(*pair[q].data, T_, lnT);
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

    // Species without data: viscosity from a collision integral estimated
    // from the molar mass, conductivity from the viscosity.
    for (std::size_t i = 0; i < n; ++i) {
        double& eta = w.eta[i * n + i];
        if (w.ion[i] && eta == 0) continue;
        if (eta == 0) {
            // ln(50 M^4.6 / T^1.4), at least 1.
            const double omega = std::max(1.0, LN_50 + 4.6 * std::log(w.M[i]) - 1.4 * lnT);
            eta = CHAPMAN_ENSKOG * std::sqrt(w.M[i] * T_) / (1e7 * omega);
        }
        if (w.lambda[i] == 0) w.lambda[i] = eucken(eta, w.Cp[i], w.M[i]);
    }

    // Pairs: data of either partner, else a collision rule for charged
    // pairs, else Wilke's rule from the two own viscosities (the same from
    // either side of the pair).
    w.rootEta.resize(n);
    w.rootM.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        w.rootEta[i] = std::sqrt(w.eta[i * n + i]);
        w.rootM[i] = std::sqrt(std::sqrt(w.M[i]));
    }
    const double ionNeutral = std::exp(6.776 - 0.4 * lnT);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            double& ij = w.eta[i * n + j];
            double& ji = w.eta[j * n + i];
            if (ij == 0) ij = ji;
            if (ji == 0) ji = ij;
            if (ij != 0) continue;
            // Two charged particles collide by the screened Coulomb force
            // (a pair with an electron differs from one of two ions by its
            // factor); a charged particle and a neutral one by polarisation,
            // the electron as any ion.
            double omega = 0;
            if (w.ion[i] && w.ion[j]) {
                const double factor = (w.electron[i] || w.electron[j]) ? 1.29 : 1.36;
                omega = factor * 100.0 * E * E * lnLambda;
            } else if (w.ion[i] != w.ion[j]) {
                omega = ionNeutral;
            }
            if (omega != 0) {
                ij = ji = collisionViscosity(T_, w.M[i], w.M[j], omega);
                if (i == j) {
                    w.lambda[i] = eucken(ij, w.Cp[i], w.M[i]);
                    w.rootEta[i] = std::sqrt(ij);
                }
                continue;
            }
            // sqrt(eta_i / eta_j) (M_j / M_i)^(1/4)
            const double ratio = (w.rootEta[i] * w.rootM[j]) / (w.rootEta[j] * w.rootM[i]);
            const double d = 1.0 + ratio;
            ij = ji = 5.656854 * w.eta[i * n + i] * std::sqrt(w.M[j] / (w.M[i] + w.M[j])) / (d * d);
        }
    }
}

void Derivatives::calculateTransportPropertiesFr(TransportWork& w, double)
{
    const std::size_t n = w.species.size();
    const double* eta = w.eta.data();
    const double* Mv = w.M.data();
    w.phi.assign(n * n, 1.0);
    w.psi.assign(n * n, 1.0);
    double* phi = w.phi.data();
    double* psi = w.psi.data();
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t l = k + 1; l < n; ++l) {
            const double Mk = Mv[k], Ml = Mv[l], sum = Mk + Ml;
            const double g = 2.0 / (sum * eta[k * n + l]);
            const double kl = g * Ml * eta[k * n + k], lk = g * Mk * eta[l * n + l];
            phi[k * n + l] = kl;
            phi[l * n + k] = lk;
            psi[k * n + l] = kl * (1.0 + 2.41 * (Mk - Ml) * (Mk - 0.142 * Ml) / (sum * sum));
            psi[l * n + k] = lk * (1.0 + 2.41 * (Ml - Mk) * (Ml - 0.142 * Mk) / (sum * sum));
        }
    }
    double v = 0, lambda = 0, cp = 0, mass = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double xk = w.x[k];
        cp += xk * w.Cp[k];
        mass += xk * Mv[k];
        if (xk == 0) continue;
        double dv = 0, dl = 0;
        for (std::size_t l = 0; l < n; ++l) {
            dv += w.x[l] * phi[k * n + l];
            dl += w.x[l] * psi[k * n + l];
        }
        v += eta[k * n + k] * xk / dv;
        lambda += w.lambda[k] * xk / dl;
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
    std::vector<std::size_t>& P = w.participants;
    P.clear();
    P.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] >= REACTING_FRACTION) P.push_back(i);
    }
    std::sort(P.begin(), P.end(), [x](std::size_t a, std::size_t b) { return x[a] > x[b] || (x[a] == x[b] && a < b); });

    // Gram-Schmidt over the formula vectors: q the orthonormal directions,
    // r the components in them (upper triangular).
    w.q.assign(E * E, 0.0);
    w.r.assign(E * E, 0.0);
    w.v.resize(E);
    w.isComponent.assign(n, 0);
    w.components.clear();
    w.components.reserve(E);
    double* q = w.q.data();
    double* r = w.r.data();
    double* v = w.v.data();
    for (std::size_t i : P) {
        const std::size_t rank = w.components.size();
        if (rank == E) break;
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
    }
    const std::size_t nc = w.components.size();
    const std::size_t* comp = w.components.data();

    // Each other participant s = sum of nu_sc component c, from R nu = Q^T a_s;
    // its reaction enthalpy (products minus s, over R T).
    w.formed.clear();
    w.nu.clear();
    w.dH.clear();
    w.formed.reserve(P.size());
    w.nu.reserve(P.size() * nc);
    w.dH.reserve(P.size());
    for (std::size_t s : P) {
        if (w.isComponent[s]) continue;
        const double* a = table.coefficients(w.species[s]);
        const std::size_t at = w.nu.size();
        w.nu.resize(at + nc);
        double* nu = &w.nu[at];
        for (std::size_t d = 0; d < nc; ++d) {
            double dot = 0;
            for (std::size_t e = 0; e < E; ++e) dot += q[d * E + e] * a[e];
            nu[d] = dot;
        }
        for (std::size_t d = nc; d-- > 0;) {
            double sum = nu[d];
            for (std::size_t e = d + 1; e < nc; ++e) sum -= r[d * E + e] * nu[e];
            nu[d] = sum / r[d * E + d];
        }
        double dH = -w.H[s];
        for (std::size_t d = 0; d < nc; ++d) {
            if (std::fabs(nu[d]) < 1e-12) nu[d] = 0;
            dH += nu[d] * w.H[comp[d]];
        }
        w.formed.push_back(s);
        w.dH.push_back(dH);
    }
    const std::size_t m = w.formed.size();
    if (m == 0) return true;

    // From here on participants are numbered by their place in P: the
    // components first (the most abundant ones), the formed species after.
    const std::size_t np = P.size();
    w.place.assign(n, 0);
    {
        std::size_t at = 0;
        for (std::size_t d = 0; d < nc; ++d) w.place[comp[d]] = at++;
        for (std::size_t s : w.formed) w.place[s] = at++;
    }
    w.xp.resize(np);
    w.Mp.resize(np);
    for (std::size_t k : P) {
        w.xp[w.place[k]] = x[k];
        w.Mp[w.place[k]] = w.M[k];
    }
    const double* xp = w.xp.data();
    const double* Mp = w.Mp.data();

    // Resistance to diffusion of each pair of participants (from the pair
    // viscosity): K_kl = -D_kl, and on the diagonal the sum of D_kl x_l / x_k;
    // KB the same with D = 1. The two matrices are carried side by side
    // (lane 0 K, lane 1 KB) through every step below: each lane takes the
    // operations of one matrix alone.
    const double* eta = w.eta.data();
    w.K.assign(2 * np * np, 0.0);
    Pair* K = reinterpret_cast<Pair*>(w.K.data());
    for (std::size_t k : P) {
        const std::size_t pk = w.place[k];
        // Only this loop adds to K[pk][pk] while k is taken: in a register.
        double diagonal = K[pk * np + pk].v[0];
        for (std::size_t l : P) {
            const std::size_t pl = w.place[l];
            if (pl <= pk) continue;
            const double D = 5.0 * Mp[pk] * Mp[pl] / (3.3000000000000003 * eta[k * n + l] * (Mp[pk] + Mp[pl]));
            const Pair pair{{-D, -1.0}};
            K[pk * np + pl] = pair;
            K[pl * np + pk] = pair;
            diagonal += D * xp[pl];
            K[pl * np + pl].v[0] += D * xp[pk];
        }
        K[pk * np + pk].v[0] = diagonal;
    }
    double xSum = 0;
    for (std::size_t k = 0; k < np; ++k) xSum += xp[k];
    for (std::size_t k = 0; k < np; ++k) {
        K[k * np + k].v[0] /= xp[k];
        K[k * np + k].v[1] = (xSum - xp[k]) / xp[k];
    }

    // A_ij = sum over pairs k < l of D_kl (x_l nu_ik - x_k nu_il)(x_l nu_jk - x_k nu_jl) / (x_k x_l)
    // = nu_i K nu_j, with nu_i = -1 at the formed species (place nc + i) and
    // nu_ic at the components (places c): K[s_i][s_j] - t_j[s_i] - t_i[s_j] +
    // sum_c nu_ic t_j[c], t_i = sum_c nu_ic K[c][.]. B likewise with KB.
    w.t.assign(2 * m * np, 0.0);
    Pair* t = reinterpret_cast<Pair*>(w.t.data());
    for (std::size_t i = 0; i < m; ++i) {
        const double* nu = &w.nu[i * nc];
        Pair* ti = t + i * np;
        for (std::size_t d = 0; d < nc; ++d) {
            const double f = nu[d];
            if (f == 0) continue;
            const Pair* row = K + d * np;
            for (std::size_t l = 0; l < np; ++l) ti[l].add(row[l].times(f));
        }
    }
    w.A.resize(2 * m * m);
    Pair* AB = reinterpret_cast<Pair*>(w.A.data());
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t si = nc + i;
        const double* nu = &w.nu[i * nc];
        const Pair* ti = t + i * np;
        for (std::size_t j = i; j < m; ++j) {
            const std::size_t sj = nc + j;
            const Pair* tj = t + j * np;
            Pair sum = K[si * np + sj];
            sum.subtract(tj[si]);
            sum.subtract(ti[sj]);
            for (std::size_t d = 0; d < nc; ++d) sum.add(tj[d].times(nu[d]));
            // A's entries that rounding leaves next to zero are zero.
            if (std::fabs(sum.v[0]) < 1e-6) sum.v[0] = 0;
            AB[i * m + j] = AB[j * m + i] = sum;
        }
    }

    // Both matrices are symmetric positive definite.
    w.y.resize(2 * m);
    Pair* yz = reinterpret_cast<Pair*>(w.y.data());
    for (std::size_t i = 0; i < m; ++i) yz[i] = Pair{w.dH[i], w.dH[i]};
    if (!solveSymmetricPositive(AB, yz, m)) return false;
    double cr = 0, cpr = 0, mass = 0;
    for (std::size_t i = 0; i < m; ++i) {
        cr += w.dH[i] * yz[i].v[0];
        cpr += w.dH[i] * yz[i].v[1];
    }
    for (std::size_t i = 0; i < n; ++i) mass += x[i] * w.M[i];
    Cr = Rkmol * cr;
    Cpr = Rkmol * cpr / mass;
    Prr = Cr > 0 ? Cpr * V / Cr : 0.0;
    return true;
}

} // namespace reaction
