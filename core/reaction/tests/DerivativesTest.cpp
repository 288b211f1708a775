// Thermodynamic derivatives and transport properties of equilibrium
// products against NASA CEA (RP-1311 examples and full rocket runs computed
// with the same data files), analytic limits, and the handling of merged
// condensed phases, trace species and failures.
#include "LogCapture.h"
#include "ReactionTesting.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/Product.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/GasMixture.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace reaction_testing;
using reaction::Derivatives;
using reaction::Equilibrium;
using thermo::Propellant;

constexpr double ATM = 101325.0;
constexpr double BAR = 100000.0;

// One column of a CEA table: pressure (Pa), M (1/n) in g/mol,
// (dLV/dLP)t, (dLV/dLT)p, Cp in kJ/(kg K), GAMMAs, sonic velocity in m/s and
// Mach number (negative where CEA prints none).
struct Column {
    double p;
    double M, dLP, dLT, Cp, gammaS, a, mach;
};

// Within 0.1 % (the last printed digit where that is coarser).
void expectNear(double value, double cea, double digit, const char* what)
{
    EXPECT_NEAR(value, cea, std::max(1e-3 * std::fabs(cea), 0.5 * digit)) << what;
}

// The derivatives of a solved station; hChamber (J/kg) gives the velocity
// for the Mach number.
void expectColumn(Derivatives& d, const Equilibrium& e, double hChamber, const Column& cea)
{
    expectNear(d.getM(), cea.M, 1e-3, "M (1/n)");
    expectNear(d.get_d_lnV_d_lnp(), cea.dLP, 1e-5, "(dLV/dLP)t");
    expectNear(d.get_d_lnV_d_lnT(), cea.dLT, 1e-4, "(dLV/dLT)p");
    expectNear(d.getCp_spec() / 1000.0, cea.Cp, 1e-4, "Cp");
    expectNear(d.getK(), cea.gammaS, 1e-4, "GAMMAs");
    expectNear(d.getA(), cea.a, 0.1, "sonic velocity");
    if (cea.mach >= 0) {
        const double velocity = std::sqrt(std::max(0.0, 2.0 * (hChamber - e.getHspec())));
        expectNear(velocity / d.getA(), cea.mach, 1e-3, "Mach number");
    }
}

// Transport of one column: viscosity in millipoise, conductivities in
// mW/(cm K), heat capacities in kJ/(kg K), as CEA prints them.
struct Transport {
    double visc;
    double CpEq, condEq, PrEq;
    double CpFr, condFr, PrFr;
};

void expectTransport(const Derivatives& d, const Transport& cea)
{
    EXPECT_NEAR(d.getV() * 1e4, cea.visc, 0.02 * cea.visc) << "viscosity";
    EXPECT_NEAR(d.getCfr() * 10.0, cea.condFr, 0.05 * cea.condFr) << "frozen conductivity";
    EXPECT_NEAR(d.getCeql() * 10.0, cea.condEq, 0.05 * cea.condEq) << "equilibrium conductivity";
    EXPECT_NEAR(d.getPrfr(), cea.PrFr, 0.05 * cea.PrFr) << "frozen Prandtl number";
    EXPECT_NEAR(d.getPreql(), cea.PrEq, 0.05 * cea.PrEq) << "equilibrium Prandtl number";
    EXPECT_NEAR(d.getCpfr() / 1000.0, cea.CpFr, 1e-3 * cea.CpFr) << "frozen Cp";
    EXPECT_NEAR(d.getCpeql() / 1000.0, cea.CpEq, 1e-3 * cea.CpEq) << "equilibrium Cp";
    // Gas only: the equilibrium heat capacity of the transport calculation is
    // the thermodynamic one.
    EXPECT_NEAR(d.getCpeql(), d.getCp_spec(), 1e-6 * d.getCp_spec());
}

// Example 8: chamber, throat and expansion to pressure ratios 10, 100 and
// 1000 and to the subsonic and supersonic area ratios, each as p-S at CEA's
// printed pressure on a copy of the chamber.
TEST(Derivatives, Example8ChamberAndExpansionAgreeWithCea)
{
    loadStandard();
    auto p = propellant(5.55157, {{Propellant::FUEL, "H2(L)", 20.27, 1.0}, {Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}});
    Equilibrium chamber(*p, true, false);
    chamber.setPH(53.3172 * BAR, p->H());
    chamber.solve();
    const double S = chamber.getS() * chamber.getResultingMixtureQuantaty();
    const std::vector<Column> columns = {
        {53.3172 * BAR, 12.716, -1.02010, 1.3658, 8.3253, 1.1447, 1591.5, 0.000},
        {30.655 * BAR, 12.843, -1.01475, 1.2844, 7.4796, 1.1468, 1537.9, 1.000},
        {5.3317 * BAR, 13.123, -1.00325, 1.0761, 4.8799, 1.1725, 1381.0, 2.149},
        {0.53317 * BAR, 13.206, -1.00006, 1.0018, 3.4348, 1.2253, 1165.2, 3.332},
        {0.05332 * BAR, 13.207, -1.00000, 1.0000, 2.9626, 1.2698, 944.5, 4.638},
        {48.382 * BAR, 12.739, -1.01912, 1.3515, 8.1823, 1.1449, 1581.9, 0.413},
        {0.20491 * BAR, 13.207, -1.00000, 1.0001, 3.2234, 1.2428, 1071.8, 3.848},
        {0.08146 * BAR, 13.207, -1.00000, 1.0000, 3.0420, 1.2610, 984.0, 4.379},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE("p " + std::to_string(c.p) + " Pa");
        Equilibrium station(chamber);
        station.setPS(c.p, S);
        station.solve();
        Derivatives d(&station);
        d.solve(false);
        expectColumn(d, station, chamber.getHspec(), c);
    }
}

// Example 1: H2 and air, p-T at three pressures and two temperatures, for
// two equivalence ratios (Cp printed in cal/(g K)).
TEST(Derivatives, Example1AgreesWithCea)
{
    loadStandard();
    const std::vector<std::string> only = {"Ar", "C", "CO", "CO2", "H", "H2", "H2O", "HNO", "HO2", "HNO2",
                                           "HNO3", "N", "NH", "NO", "N2", "N2O3", "O", "O2", "OH", "O3"};
    struct Point {
        double OF, p, T;
        Column cea;
    };
    const double CAL = 4.184;
    const std::vector<Point> points = {
        {34.296226, 1.00 * ATM, 3000, {0, 22.594, -1.03442, 1.6957, 1.6816 * CAL, 1.1312, 1117.5, -1}},
        {34.296226, 1.00 * ATM, 2000, {0, 24.600, -1.00064, 1.0205, 0.4552 * CAL, 1.2258, 910.3, -1}},
        {34.296226, 0.10 * ATM, 3000, {0, 19.903, -1.07867, 2.5333, 3.4398 * CAL, 1.1206, 1185.1, -1}},
        {34.296226, 0.10 * ATM, 2000, {0, 24.544, -1.00146, 1.0463, 0.5215 * CAL, 1.2026, 902.7, -1}},
        {34.296226, 0.01 * ATM, 3000, {0, 16.281, -1.07479, 2.4133, 3.7168 * CAL, 1.1318, 1316.8, -1}},
        {34.296226, 0.01 * ATM, 2000, {0, 24.412, -1.00358, 1.1111, 0.6858 * CAL, 1.1668, 891.5, -1}},
        {22.852550, 1.00 * ATM, 3000, {0, 19.994, -1.03310, 1.6653, 1.8253 * CAL, 1.1337, 1189.3, -1}},
        {22.852550, 1.00 * ATM, 2000, {0, 21.293, -1.00019, 1.0055, 0.4671 * CAL, 1.2529, 989.2, -1}},
        {22.852550, 0.10 * ATM, 3000, {0, 17.518, -1.08571, 2.6677, 4.1929 * CAL, 1.1196, 1262.6, -1}},
        {22.852550, 0.10 * ATM, 2000, {0, 21.275, -1.00061, 1.0177, 0.5000 * CAL, 1.2389, 984.0, -1}},
        {22.852550, 0.01 * ATM, 3000, {0, 13.962, -1.08710, 2.6421, 4.9230 * CAL, 1.1296, 1420.6, -1}},
        {22.852550, 0.01 * ATM, 2000, {0, 21.219, -1.00198, 1.0570, 0.6077 * CAL, 1.2051, 971.8, -1}},
    };
    for (const Point& point : points) {
        SCOPED_TRACE("O/F " + std::to_string(point.OF) + ", p " + std::to_string(point.p) + " Pa, T " +
                     std::to_string(point.T));
        auto p = propellant(point.OF, {{Propellant::FUEL, "H2", 0, 1.0}, {Propellant::OXIDIZER, "Air", 0, 1.0}});
        Equilibrium e(*p, true, false);
        e.setSpecies(only, {});
        e.setPT(point.p, point.T);
        e.solve();
        Derivatives d(&e);
        d.solve(false);
        expectColumn(d, e, 0, point.cea);
    }
}

// Example 14: hydrogen and oxygen at 0.05 atm; below 305 K water condenses,
// and the derivatives carry the condensing liquid.
TEST(Derivatives, Example14CondensingWaterAgreesWithCea)
{
    loadStandard();
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("H2(L)", 100.0 / 160.0);
    reactants.addSpecies("O2(L)", 60.0 / 160.0);
    struct Point {
        double T;
        Column cea;
    };
    const std::vector<Point> points = {
        {1000, {0, 19.287, -1.00000, 1.0000, 2.1108, 1.2567, 736.0, -1}},
        {304, {0, 25.676, -8.26277, 126.7383, 707.1959, 1.1018, 329.3, -1}},
        {300, {0, 64.179, -3.30560, 41.6028, 95.8701, 1.0344, 200.5, -1}},
    };
    for (const Point& point : points) {
        SCOPED_TRACE("T " + std::to_string(point.T));
        Equilibrium e(reactants, true, false);
        e.setPT(0.05 * ATM, point.T);
        e.solve();
        Derivatives d(&e);
        d.solve(false);
        expectColumn(d, e, 0, point.cea);
        EXPECT_EQ(d.getZ() > 0, e.hasCondensedPhase());
    }
}

// The three full rocket runs: chamber (p-H), throat and exit (p-S at CEA's
// printed pressures), derivatives and transport with the reaction part.
TEST(Derivatives, RocketStationsAgreeWithCeaWithTransport)
{
    loadWithTransport();
    struct Case {
        const char* oxidizer;
        double Tox;
        const char* fuel;
        double Tfuel;
        double OF;
        Column cea[3];
        Transport transport[3];
    };
    const std::vector<Case> cases = {
        {"O2(L)", 90.17, "H2(L)", 20.27, 6.0,
         {{70.0 * BAR, 13.460, -1.02516, 1.4478, 8.7435, 1.1402, 1566.7, 0.000},
          {40.341 * BAR, 13.608, -1.01946, 1.3666, 8.0004, 1.1405, 1514.7, 1.000},
          {0.15242 * BAR, 14.111, -1.00000, 1.0001, 3.0574, 1.2388, 1025.5, 4.124}},
         {{1.0591, 8.7435, 17.2928, 0.5355, 3.7781, 5.6581, 0.7072},
          {1.0155, 8.0004, 15.1329, 0.5369, 3.7450, 5.3401, 0.7122},
          {0.52735, 3.0574, 2.2635, 0.7123, 3.0549, 2.2580, 0.7134}}},
        {"O2(L)", 90.17, "RP-1", 298.15, 2.6,
         {{70.0 * BAR, 23.490, -1.04098, 1.7041, 6.3584, 1.1372, 1215.8, 0.000},
          {40.443 * BAR, 23.818, -1.03555, 1.6452, 6.1544, 1.1338, 1174.9, 1.000},
          {0.17054 * BAR, 25.472, -1.00008, 1.0024, 1.9352, 1.2040, 836.7, 3.976}},
         {{1.1279, 6.3584, 14.3513, 0.4997, 2.0344, 3.5437, 0.6475},
          {1.0896, 6.1544, 13.2974, 0.5043, 2.0260, 3.3847, 0.6522},
          {0.68251, 1.9352, 2.0038, 0.6592, 1.8513, 1.8396, 0.6869}}},
        {"N2O4(L)", 298.15, "CH6N2(L)", 298.15, 2.0,
         {{10.0 * BAR, 21.868, -1.02608, 1.5196, 6.0677, 1.1346, 1169.5, 0.000},
          {5.7755 * BAR, 22.140, -1.02074, 1.4371, 5.5715, 1.1344, 1132.0, 1.000},
          {0.00628 * BAR, 23.030, -1.00000, 1.0000, 1.7998, 1.2509, 670.8, 4.944}},
         {{0.99783, 6.0677, 13.0376, 0.4644, 2.0663, 3.1633, 0.6518},
          {0.96342, 5.5715, 11.2580, 0.4768, 2.0545, 3.0017, 0.6594},
          {0.44440, 1.7998, 1.1496, 0.6958, 1.6670, 1.0701, 0.6923}}},
    };
    for (const Case& c : cases) {
        auto p = propellant(c.OF, {{Propellant::OXIDIZER, c.oxidizer, c.Tox, 1.0}, {Propellant::FUEL, c.fuel, c.Tfuel, 1.0}});
        Equilibrium chamber(*p, true, false);
        chamber.setPH(c.cea[0].p, p->H());
        chamber.solve();
        const double S = chamber.getS() * chamber.getResultingMixtureQuantaty();
        const char* station[3] = {"chamber", "throat", "exit"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.oxidizer) + "/" + c.fuel + " " + station[i]);
            Equilibrium station(chamber);
            station.setPS(c.cea[i].p, S);
            if (i > 0) station.solve();
            Equilibrium& e = i > 0 ? station : chamber;
            Derivatives d(&e);
            d.solve(true);
            expectColumn(d, e, chamber.getHspec(), c.cea[i]);
            expectTransport(d, c.transport[i]);
        }
    }
}

// A reacting mixture whose product set a test composes by hand.
struct ComposedMixture : reaction::ReactingMixture {
    using ReactingMixture::ReactingMixture;
    using ReactingMixture::addProduct;

    long find(const std::string& name)
    {
        for (std::size_t j = 0; j < size(); ++j) {
            if (getName(j) == name) return static_cast<long>(j);
        }
        return -1;
    }
    void add(const std::string& name)
    {
        for (std::size_t c = 0; c < getCandidateCount(); ++c) {
            if (candidate(c)->getName() == name) return addProduct(candidate(c));
        }
        FAIL() << name;
    }
    // Gases to the given amounts (the rest to none), condensed products added
    // with theirs, all at T.
    void compose(const std::vector<std::pair<std::string, double>>& gases,
                 const std::vector<std::pair<std::string, double>>& condensed, double T)
    {
        reset();
        for (std::size_t j = 0; j < size(); ++j) setN(j, 0.0);
        for (const auto& c : condensed) add(c.first);
        for (const auto& a : gases) setN(static_cast<std::size_t>(find(a.first)), a.second);
        for (const auto& a : condensed) setN(static_cast<std::size_t>(find(a.first)), a.second);
        setT(T);
    }
};

std::unique_ptr<ComposedMixture> ironAndArgon()
{
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("Fe(a)", 0.5);
    reactants.addSpecies("Ar", 0.5);
    return std::make_unique<ComposedMixture>(reactants, true, false);
}

// Gamma and delta iron side by side (from two transition families) are one
// condensed product with their summed amount: one condensed row in the
// derivative system (two rows of one formula would make it singular), and
// masses, molar masses and condensed fraction from the whole amount.
TEST(Derivatives, CondensedPhasesOfOneFormulaMergeWithTheirWholeAmount)
{
    loadStandard();
    const double T = 1665;
    auto m = ironAndArgon();
    m->compose({{"Ar", 0.5}, {"Fe", 1e-3}}, {{"Fe(c)", 0.3}, {"Fe(d)", 0.2}}, T);
    const std::size_t before = m->size();
    const double H1 = m->H0_tilde(static_cast<std::size_t>(m->find("Fe(c)")));
    const double H2 = m->H0_tilde(static_cast<std::size_t>(m->find("Fe(d)")));

    Derivatives d(m.release(), T, 1e5);
    reaction::ReactingMixture& merged = *d.getReactingMixture();
    ASSERT_EQ(merged.size(), before - 1);
    const std::size_t first = merged.getFirstCondensed();
    auto* q = dynamic_cast<reaction::QuasiProduct*>(merged.product(first));
    ASSERT_NE(q, nullptr);
    EXPECT_DOUBLE_EQ(q->getNTotal(), 0.5);
    EXPECT_EQ(q->getMergedProducts().size(), 1u);
    EXPECT_NEAR(q->H0_tilde(), (0.3 * H1 + 0.2 * H2) / 0.5, 1e-12 * std::fabs(H1));
    EXPECT_DOUBLE_EQ(merged.n(first), 0.5);

    d.solve(false);
    const double MFe = 55.845, MAr = 39.948;
    const double gas = 0.5 * MAr + 1e-3 * MFe, mass = gas + 0.5 * MFe;
    EXPECT_NEAR(d.getZ(), 0.5 * MFe / mass, 1e-4 * d.getZ());
    EXPECT_NEAR(d.getMm(), mass / (0.501 + 0.5) / 1000.0, 1e-4 * d.getMm());
    EXPECT_NEAR(d.getM(), mass / 0.501, 1e-4 * d.getM());
    EXPECT_NEAR(d.getRho(), d.getRhoGas() * mass / gas, 1e-9 * d.getRho());
    EXPECT_GT(d.getCp(), 0);
    EXPECT_GT(d.getK(), 1);
}

// A single element in a gas and a condensed phase has no derivatives at a
// fixed pressure (the temperature is that of the vapour pressure).
TEST(Derivatives, SingularSystemIsCode12)
{
    loadStandard();
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("Fe(a)", 1.0);
    auto m = std::make_unique<ComposedMixture>(reactants, true, false);
    m->compose({{"Fe", 1e-3}}, {{"Fe(c)", 1.0}}, 1500);
    Derivatives d(m.release(), 1500, 1e5);
    testing_support::LogCapture log;
    try {
        d.solve(true);
        FAIL() << "no error";
    } catch (const thermo::Exception& e) {
        EXPECT_EQ(e.getType(), 12u);
    }
    EXPECT_NE(log.errors().find("Could not obtain thermodynamic derivatives.\n"), std::string::npos);
}

// The same state as a pressure problem, a volume problem and a mixture at
// T and p gives the same derivatives; the volume problem's pressure is the
// computed one.
TEST(Derivatives, VolumeProblemAndMixtureAgreeWithPressureProblem)
{
    loadStandard();
    auto p = propellant(6.0, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "H2(L)", 20.27, 1.0}});
    Equilibrium pt(*p, true, false);
    pt.setPT(10 * BAR, 3200);
    pt.solve();
    Derivatives a(&pt);
    a.solve(false);
    EXPECT_DOUBLE_EQ(a.getP(), 10 * BAR);

    Equilibrium vt(*p, true, false);
    vt.setVT(1.0 / a.getRho(), 3200);
    vt.solve();
    Derivatives b(&vt);
    b.solve(false);
    Derivatives c(pt.copyReactingMixture(true, true), 3200, 10 * BAR);
    c.solve(false);
    for (const Derivatives* d : {&b, &c}) {
        EXPECT_NEAR(d->getP(), 10 * BAR, 1e-5 * 10 * BAR);
        EXPECT_NEAR(d->getRho(), a.getRho(), 1e-5 * a.getRho());
        EXPECT_NEAR(d->getCp(), a.getCp(), 1e-5 * a.getCp());
        EXPECT_NEAR(d->getK(), a.getK(), 1e-6 * a.getK());
        EXPECT_NEAR(d->getA(), a.getA(), 1e-6 * a.getA());
        EXPECT_NEAR(d->get_d_lnV_d_lnT(), a.get_d_lnV_d_lnT(), 1e-5 * a.get_d_lnV_d_lnT());
        EXPECT_NEAR(d->get_d_lnp_d_lnT(), a.get_d_lnp_d_lnT(), 1e-5 * a.get_d_lnp_d_lnT());
        EXPECT_NEAR(d->getBetta_t(), a.getBetta_t(), 1e-5 * a.getBetta_t());
    }
}

// The derivatives of a solved state read the products' set alone: they
// give what the derivatives of a whole copy of the products at the same T
// and p give, with transport, for gases alone and for a condensed phase
// (liquid water, whose transition product keeps its phases at the end of
// the candidates).
TEST(Derivatives, SolvedStateGivesWhatAWholeCopyGives)
{
    loadStandard();
    auto hot = propellant(6.0, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "H2(L)", 20.27, 1.0}});
    thermo::Mixture wet(thermo::_Species::MOLAR);
    wet.addSpecies("H2(L)", 100.0 / 160.0);
    wet.addSpecies("O2(L)", 60.0 / 160.0);
    struct Case {
        const char* name;
        std::unique_ptr<Equilibrium> e;
        double p, T;
        bool condensed;
    };
    std::vector<Case> cases;
    cases.push_back({"gases", std::make_unique<Equilibrium>(*hot, true, false), 10 * BAR, 3200, false});
    cases.push_back({"liquid water", std::make_unique<Equilibrium>(wet, true, false), 0.05 * ATM, 300, true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equilibrium& e = *c.e;
        e.setPT(c.p, c.T);
        e.solve();
        ASSERT_EQ(e.hasCondensedPhase(), c.condensed);
        Derivatives a(&e);
        a.solve(true);
        Derivatives b(e.copyReactingMixture(true, true), e.getT(), e.getP());
        b.solve(true);
        const auto same = [](double x, double y) { EXPECT_NEAR(x, y, 1e-12 * std::fabs(y)); };
        same(a.getCp(), b.getCp());
        same(a.getK(), b.getK());
        same(a.getA(), b.getA());
        same(a.getRho(), b.getRho());
        same(a.getMm(), b.getMm());
        same(a.getZ(), b.getZ());
        same(a.getV(), b.getV());
        same(a.getCfr(), b.getCfr());
        same(a.getCeql(), b.getCeql());
        same(a.getPreql(), b.getPreql());
        same(a.getGasMixture()->getMm(), b.getGasMixture()->getMm());
        EXPECT_GT(a.getV(), 0);
        EXPECT_EQ(a.getZ() > 0, c.condensed);
    }
}

// A solution's amount and molar mass are the products': after a solve, and
// after each way of moving a solved station's start on without solving it
// again, they are what a whole copy of the products held then gives, to
// the bit.
TEST(Derivatives, AmountAndMolarMassAreThoseOfTheProductsHeld)
{
    loadStandard();
    auto rp1 = propellant(2.6, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "RP-1", 298.15, 1.0}});
    auto leaner = propellant(3.2, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "RP-1", 298.15, 1.0}});
    Equilibrium chamber(*rp1, true, false);
    chamber.setPH(70 * BAR, rp1->H());
    chamber.solve();
    const double S = chamber.getS() * chamber.getResultingMixtureQuantaty();
    Equilibrium other(*leaner, true, false);
    other.setPH(70 * BAR, leaner->H());
    other.solve();
    ASSERT_TRUE(chamber.isConverged() && other.isConverged());

    struct Case {
        const char* name;
        // Moves the solved station's start on; false where that did not apply.
        std::function<bool(Equilibrium&, const Derivatives&)> move;
    };
    const std::vector<Case> cases = {
        {"solved", nullptr},
        {"moved along the expansion",
         [&chamber](Equilibrium& e, const Derivatives&) { return e.moveStartAlong(chamber, 0.7 * e.getT()); }},
        {"moved on its tangent",
         [](Equilibrium& e, const Derivatives& d) {
             return e.moveStartOn(d.getPotentials_d_lnT(), d.getPotentials_d_lnp(), 0.9 * e.getT(), 0.5 * e.getP());
         }},
        {"started from another mixture ratio's products",
         [&other](Equilibrium& e, const Derivatives&) { return e.startFrom(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equilibrium station(chamber);
        station.setPS(10 * BAR, S);
        station.solve();
        ASSERT_TRUE(station.isConverged());
        const double solvedMm = Derivatives(&station).getMm();
        if (c.move) {
            Derivatives d(&station);
            d.solve(false);
            ASSERT_TRUE(c.move(station, d));
        }
        std::unique_ptr<reaction::ReactingMixture> held(station.copyReactingMixture(true, true));
        const double N = held->getN();
        Derivatives whole(held.release(), station.getT(), station.getP());
        EXPECT_EQ(station.getResultingMixtureQuantaty(), N);
        EXPECT_EQ(Derivatives(&station).getMm(), whole.getMm());
        if (c.move) {
            EXPECT_NE(whole.getMm(), solvedMm);
        }
    }
}

// A thread keeps the storage of the products of derivatives it is done
// with for the next ones: derivatives give the same bits after any others
// as on a thread of their own. Gases of two and of three elements, liquid
// water and graphite beside them, in both orders after one another.
TEST(Derivatives, EachIsItsOwnWhateverTheThreadMadeBefore)
{
    loadWithTransport();
    auto hydrogen =
        propellant(6.0, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "H2(L)", 20.27, 1.0}});
    auto rp1 = propellant(2.6, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "RP-1", 298.15, 1.0}});
    thermo::Mixture water(thermo::_Species::MOLAR);
    water.addSpecies("H2(L)", 100.0 / 160.0);
    water.addSpecies("O2(L)", 60.0 / 160.0);
    const auto atPT = [](std::unique_ptr<Equilibrium> e, double pressure, double T) {
        e->setPT(pressure, T);
        e->solve();
        return e;
    };
    std::vector<std::pair<std::string, std::unique_ptr<Equilibrium>>> states;
    states.emplace_back("O2/H2 3200 K", atPT(std::make_unique<Equilibrium>(*hydrogen, true, false), 10 * BAR, 3200));
    states.emplace_back("liquid water", atPT(std::make_unique<Equilibrium>(water, true, false), 0.05 * ATM, 300));
    states.emplace_back("O2/RP-1 3500 K", atPT(std::make_unique<Equilibrium>(*rp1, true, false), 70 * BAR, 3500));
    states.emplace_back("O2/RP-1 1200 K", atPT(std::make_unique<Equilibrium>(*rp1, true, false), 0.1 * BAR, 1200));
    auto sooty = propellant(0.6, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "RP-1", 298.15, 1.0}});
    states.emplace_back("O2/RP-1 fuel-rich 1000 K, graphite",
                        atPT(std::make_unique<Equilibrium>(*sooty, true, false), 10 * BAR, 1000));
    ASSERT_TRUE(states[1].second->hasCondensedPhase());
    ASSERT_TRUE(states[4].second->hasCondensedPhase());

    // A failure on a thread of the test is told, not thrown out of it.
    const auto values = [&states](std::size_t k) -> std::vector<double> {
        Equilibrium* e = states[k].second.get();
        Derivatives d(e);
        try {
            d.solve(true);
        } catch (const std::exception& x) {
            ADD_FAILURE() << x.what();
            return {};
        }
        EXPECT_GT(d.getCp(), 0.0);
        EXPECT_EQ(d.getZ() > 0, e->hasCondensedPhase());
        std::vector<double> v{d.getCp(),     d.getCv(),      d.getK(),         d.getA(),
                              d.getRho(),    d.getRhoGas(),  d.getMm(),        d.getM(),
                              d.getZ(),      d.getCpz_spec(), d.get_d_lnV_d_lnT(), d.get_d_lnV_d_lnp(),
                              d.getV(),      d.getCfr(),     d.getCeql(),      d.getPreql(),
                              d.getGasMixture()->getMm(), static_cast<double>(d.getReactingMixture()->size())};
        const double* y = d.getPotentials_d_lnT();
        for (std::size_t i = 0; y && i <= d.getReactingMixture()->elSize(); ++i) v.push_back(y[i]);
        return v;
    };
    expectSameOnAnyThread(states.size(), [&states](std::size_t k) { return states[k].first; }, values);
}

// Along an isentrope d ln p / d ln T is Cp per mole of gas over R (d ln V / d ln T):
// for a gas that does not react, k / (k - 1); with condensed products the
// whole heat capacity counts against the gas alone.
TEST(Derivatives, IsentropeExponentIsPerMoleOfGas)
{
    loadStandard();
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("H2(L)", 100.0 / 160.0);
    reactants.addSpecies("O2(L)", 60.0 / 160.0);
    for (double T : {1000.0, 300.0}) {
        SCOPED_TRACE(T);
        Equilibrium e(reactants, true, false);
        e.setPT(0.05 * ATM, T);
        e.solve();
        Derivatives d(&e);
        d.solve(false);
        const double perGasMole = d.getCp_spec() * d.getMm2();
        EXPECT_NEAR(d.get_d_lnp_d_lnT(), perGasMole / (thermo::constants::R * d.get_d_lnV_d_lnT()),
                    1e-9 * d.get_d_lnp_d_lnT());
        if (T == 1000.0) {
            EXPECT_NEAR(d.get_d_lnp_d_lnT(), d.getK() / (d.getK() - 1), 1e-4 * d.getK());
        }
    }
}

// Example 14 at 300 K (liquid water beside the gas), with the transport table.
const char* const REPORT_SI =
    "        d_lnV_d_lnT:\t 41.6027599\n"
    "        d_lnV_d_lnp:\t -3.3055982\n"
    "Molecular weight, M:\t 64.1794889\n"
    "Molecular weight, MW:\t 19.2865091\t \n"
    "            Cp (eq):\t 1848.99109\t  J/(mol K)\n"
    "                    \t   95.86966\t  kJ/(kg K)\n"
    "            Cv (eq):\t  540.75455\t  J/(mol K)\n"
    "                    \t   28.03797\t  kJ/(kg K)\n"
    "              gamma:\t  3.4192798\n"
    "                  k:\t  1.0343906\n"
    "                  R:\t  129.55030\t   J/(kg K)\n"
    "                  a:\t  200.50358\t        m/s\n"
    "    Specific volume:\t    7.67137\t     m^3/kg\n"
    "                rho:\t    0.13035\t     kg/m^3\n"
    "     rho (gas only):\t    0.04518\t     kg/m^3\n"
    "            C-phase:\t  0.6533856\t Condensed phase mass fraction\n"
    "-------------------------------------------------------------\n"
    "Thermal transport properties\n"
    "-------------------------------------------------------------\n"
    "          Viscosity:\t  0.1524163\t x10^-4 kg/(m s)\n"
    "Frozen parameters:\n"
    "       Conductivity:\t  0.0246415\t    W/(m K)\n"
    "                 Cp:\t  1.4529955\t  kJ/(kg K)\n"
    "                 Pr:\t  0.8987296\t           \n"
    "Effective parameters with equilibrium:\n"
    "       Conductivity:\t  0.0246415\t    W/(m K)\n"
    "                 Cp:\t  1.4529955\t  kJ/(kg K)\n"
    "                 Pr:\t  0.8987296\t           \n"
    "---------------------------------------------------\n";

const char* const REPORT_US =
    "        d_lnV_d_lnT:\t 41.6027599\n"
    "        d_lnV_d_lnp:\t -3.3055982\n"
    "Molecular weight, M:\t 64.1794889\n"
    "Molecular weight, MW:\t 19.2865091\t \n"
    "            Cp (eq):\t  441.62393\t Btu/(lb-mol R)\n"
    "                    \t   22.89808\t Btu/(lbm R)\n"
    "            Cv (eq):\t  129.15700\t Btu/(lb-mol R)\n"
    "                    \t    6.69675\t Btu/(lbm R)\n"
    "              gamma:\t  3.4192798\n"
    "                  k:\t  1.0343906\n"
    "                  R:\t    0.03094\t Btu/(lbm R)\n"
    "                  a:\t  657.82014\t       ft/s\n"
    "    Specific volume:\t  122.88360\t   ft^3/lbm\n"
    "                rho:\t    0.00814\t   lbm/ft^3\n"
    "     rho (gas only):\t    0.00282\t   lbm/ft^3\n"
    "            C-phase:\t  0.6533856\t Condensed phase mass fraction\n"
    "-------------------------------------------------------------\n"
    "Thermal transport properties\n"
    "-------------------------------------------------------------\n"
    "          Viscosity:\t  0.1024190\t x10^-4 lb/(ft s)\n"
    "Frozen parameters:\n"
    "       Conductivity:\t  0.0142376\t Btu/(hr ft R)\n"
    "                 Cp:\t  0.3470420\t Btu/(lbm R)\n"
    "                 Pr:\t  0.8987296\t           \n"
    "Effective parameters with equilibrium:\n"
    "       Conductivity:\t  0.0142376\t Btu/(hr ft R)\n"
    "                 Cp:\t  0.3470420\t Btu/(lbm R)\n"
    "                 Pr:\t  0.8987296\t           \n"
    "---------------------------------------------------\n";

TEST(Derivatives, Report)
{
    loadWithTransport();
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("H2(L)", 100.0 / 160.0);
    reactants.addSpecies("O2(L)", 60.0 / 160.0);
    Equilibrium e(reactants, true, false);
    e.setPT(0.05 * ATM, 300);
    e.solve();
    Derivatives d(&e);
    d.solve(true);
    for (unsigned flags : {0x100u, 0x180u}) {
        testing_support::LogCapture log;
        d.printResults(flags);
        EXPECT_EQ(log.info(), flags & 0x80 ? REPORT_US : REPORT_SI);
    }
    // Without the transport flag the report ends with the condensed fraction.
    testing_support::LogCapture log;
    d.printResults(0);
    const std::string si = REPORT_SI;
    EXPECT_EQ(log.info(), si.substr(0, si.find("----")));
}

} // namespace
