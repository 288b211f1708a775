#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace math {
namespace matrix {
class LinearSystem;
} // namespace matrix
} // namespace math

namespace thermo {
class GasMixture;
}

namespace reaction {

class Equilibrium;
class QuasiProduct;
class ReactingMixture;
struct TransportWork;

// What the flow through a nozzle and the heat transfer read from an
// equilibrium: the thermodynamic derivatives of the products (the logarithmic
// derivatives of volume, the equilibrium heat capacities and their ratio,
// the isentropic exponent, the sound speed), densities, gas constant, molar
// masses and condensed mass fraction; and on request the transport
// properties of the gas phase (viscosity, frozen and equilibrium
// conductivity, heat capacity and Prandtl number), after NASA's CEA
// (RP-1311, part I, sections 2.5 and 5).
//
//   reaction::Derivatives d(&equilibrium);     // a solved equilibrium
//   d.solve(true);                              // with transport
//   double k = d.getK(), a = d.getA(), mu = d.getV(), Pr = d.getPreql();
//
// The derivatives work on their own copy of the product set (a snapshot of
// the set alone: ReactingMixture::SetOnly), in which the condensed products
// of one formula (two phases side by side) are merged into one QuasiProduct
// with their summed amount. Units: SI; heat capacities per mole of products
// (getCp) or per kg of products (getCp_spec); conductivities in W/(m K);
// viscosity in Pa s.
//
// solve() throws thermo::Exception code 12 ("Could not obtain
// thermodynamic derivatives", logged on "THERMO") when the derivative
// systems have no solution or give no finite result. The transport
// properties never fail on missing data (they are estimated) and fall back
// to the frozen values when the reaction part cannot be obtained.
//
// One thread per object; not copyable.
class Derivatives {
public:
    // The derivatives of a solved equilibrium (borrowed; it must outlive
    // this object).
    explicit Derivatives(Equilibrium* e);
    // The derivatives of a mixture of products at T (K) and p (Pa); takes
    // ownership of m, whose products' cached values must be those at T.
    Derivatives(ReactingMixture* m, double T, double p);
    Derivatives(const Derivatives&) = delete;
    Derivatives& operator=(const Derivatives&) = delete;
    virtual ~Derivatives();

    // The derivatives and derived values; with transport also the transport
    // properties at the equilibrium's temperature, with the reaction part.
    void solve(bool transport = false);
    // The transport properties at T (K; 0 for the equilibrium's or the
    // given temperature), with reacting the reaction contributions to
    // conductivity and heat capacity too (else they are 0). Only the
    // transport values change.
    void calculateTransportProperties(double T, bool reacting);
    // The report on "THERMO"; 0x80 U.S. units, 0x100 the transport table.
    void printResults(unsigned flags);

    double get_d_lnV_d_lnT() const { return d_lnV_d_lnT; }
    double get_d_lnV_d_lnp() const { return d_lnV_d_lnp; }
    // The derivatives of the element potentials and then of ln n (the
    // moles of gas), E + 1 values each, over ln T at constant pressure and
    // over ln p at constant temperature; null before solve() and for more
    // elements than they keep (Equilibrium::moveStartOn reads them).
    const double* getPotentials_d_lnT() const { return hasPotentials ? potentials_d_lnT : nullptr; }
    const double* getPotentials_d_lnp() const { return hasPotentials ? potentials_d_lnp : nullptr; }
    // Along an isentrope.
    double get_d_lnp_d_lnT() const { return d_lnp_d_lnT; }
    // J/(mol K) of products.
    double getCp() const { return Cp; }
    double getCv() const { return Cv; }
    // J/(kg K) of products.
    double getCp_spec() const { return Cp / Mm; }
    double getCv_spec() const { return Cv / Mm; }
    double getGamma() const { return Cp / Cv; }
    // Isentropic exponent, -(Cp/Cv) / (d ln V / d ln p).
    double getK() const { return k; }
    // Equilibrium sound speed, m/s.
    double getA() const { return a; }
    // Density of all products and of the gas alone (per gas volume), kg/m^3.
    double getRho() const { return rho; }
    double getRhoGas() const { return rhoGas; }
    // R over the mass of products per mole of gas, J/(kg K).
    double getR_spec() const { return R_spec; }
    // Mass fraction of condensed products.
    double getZ() const { return Z; }
    // Specific heat of the condensed products, J/(kg K) of condensate: the
    // heat their particles give up per kelvin at fixed amounts (0 without
    // condensed products).
    double getCpz_spec() const { return Cpz_spec; }
    // 1/K, 1/Pa, 1/K.
    double getAlpha_p() const { return alpha_p; }
    double getBetta_t() const { return betta_t; }
    double getGamma_v() const { return gamma_v; }
    // Mass of products per mole of gas, g/mol; molar mass of the products,
    // kg/mol; mass of products per mole of gas, kg/mol.
    double getM() const { return M; }
    double getMm() const { return Mm; }
    double getMm2() const { return Mm2; }
    // Pa: the equilibrium's for a pressure problem, else the given or
    // computed one.
    double getP() const;
    // Viscosity, Pa s.
    double getV() const { return V; }
    // Conductivity, W/(m K): frozen, reaction part, equilibrium.
    double getCfr() const { return Cfr; }
    double getCr() const { return Cr; }
    double getCeql() const { return Ceql; }
    // Heat capacity of the gas, J/(kg K): frozen, reaction part, equilibrium.
    double getCpfr() const { return Cpfr; }
    double getCpr() const { return Cpr; }
    double getCpeql() const { return Cpeql; }
    double getPrfr() const { return Prfr; }
    double getPrr() const { return Prr; }
    double getPreql() const { return Preql; }

    // The owned products (merged) and the gas phase as an ideal-gas
    // mixture in mole fractions (made on the first request), borrowed. Of
    // an equilibrium's derivatives the products are its snapshot: of their
    // gases it holds the amounts, temperatures, H0~ and Cp0~ alone.
    ReactingMixture* getReactingMixture() const { return reactingMixture.get(); }
    thermo::GasMixture* getGasMixture() const;

protected:
    // The product copy, the merging of condensed phases of one formula and
    // the molar masses.
    void init();
    // The derivative matrix (elements, ln n, condensed products) and the
    // right-hand sides for temperature and pressure, the gas sums over the
    // given gases (candidate entries).
    void composeMatrix(math::matrix::LinearSystem& A, double* bT, double* bP, const std::uint32_t* gases,
                       std::size_t count) const;
    // The solution of one system, or null when it has none.
    // The solution of a system already factored (LinearSystem::factor())
    // for b, into y: refined, or plain where the refinement does not settle;
    // false when there is none.
    static bool solveFactored(math::matrix::LinearSystem& A, const double* b, double* y);

    // The steps of the transport calculation (see Transport.cpp).
    // Gaseous products in order: the basis (monatomic species and the
    // electron), then the bands of mole fraction [limits[0], 1],
    // [limits[1], limits[0]), ...; with levels 1 every gas at or above
    // limits[0]. Fills the work's species, mole fractions and counts.
    void getInvolvedSpecies(TransportWork& w, const double* limits, int levels) const;
    // Viscosities (own and of the pairs) and conductivities at T, measured
    // or estimated.
    void prepareData(TransportWork& w, double T) const;
    void calculateTransportPropertiesFr(TransportWork& w, double T);
    // The reaction contributions; false when they cannot be obtained.
    bool calculateTransportPropertiesR(TransportWork& w, double T);

private:
    double temperature() const;
    double pressure() const;
    bool isVolumeProblem() const;
    // Amount, H0/(R T) and Cp0/R of the c-th condensed product (merged).
    double condensedN(std::size_t c) const;
    double condensedH0_tilde(std::size_t c) const;
    double condensedCp0_tilde(std::size_t c) const;
    bool attemptReaction(TransportWork& w, double T);

    Equilibrium* equilibrium = nullptr;
    std::unique_ptr<ReactingMixture> reactingMixture;
    mutable std::unique_ptr<thermo::GasMixture> gasMixture;
    // The merged product of each condensed place, or null.
    std::vector<QuasiProduct*> merged;

    double T = 0;
    double p = 0;
    double n = 0;
    double ng = 0;
    double Cp = 0, Cv = 0;
    double k = 0;
    double a = 0;
    double rho = 0, rhoGas = 0;
    double R_spec = 0;
    double gamma = 0;
    double Z = 0;
    double Cpz_spec = 0;
    double d_lnV_d_lnT = 0, d_lnV_d_lnp = 0;
    static constexpr std::size_t KEPT_POTENTIALS = 16;
    bool hasPotentials = false;
    double potentials_d_lnT[KEPT_POTENTIALS + 1] = {};
    double potentials_d_lnp[KEPT_POTENTIALS + 1] = {};
    double d_lnp_d_lnT = 0;
    double alpha_p = 0, betta_t = 0, gamma_v = 0;
    double M = 0, Mm = 0, Mm2 = 0;
    double V = 0;
    double Cfr = 0, Cr = 0;
    double Cpfr = 0, Cpr = 0;
    double Prfr = 0, Prr = 0;
    double Ceql = 0, Cpeql = 0, Preql = 0;
};

} // namespace reaction
