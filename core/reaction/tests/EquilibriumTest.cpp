// The equilibrium problem: processes and their targets, volume problems
// against pressure problems, starts from a held solution, copies solved on
// many threads, condensed phases at a band edge and a singular admission,
// and the printed report.
#include "LogCapture.h"
#include "ThermoTesting.h"
#include "ReactionTesting.h"
#include "parallel/Parallel.h"
#include "reaction/Equilibrium.h"
#include "reaction/EquilibriumRestart.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Polynomial.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace reaction_testing;
using reaction::Equilibrium;
using reaction::Restart;
using reaction::prepareRestart;
using thermo::Propellant;
using thermo::constants::R;

std::unique_ptr<thermo::Propellant> hydrolox()
{
    return propellant(6.0, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "H2(L)", 20.27, 1.0}});
}

std::unique_ptr<thermo::Propellant> kerolox(double ratio = 2.6)
{
    return propellant(ratio, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "RP-1", 298.15, 1.0}});
}

std::unique_ptr<thermo::Propellant> hypergolic()
{
    return propellant(2.0, {{Propellant::OXIDIZER, "N2O4(L)", 298.15, 1.0},
                            {Propellant::FUEL, "CH6N2(L)", 298.15, 1.0}});
}

// The composition of two solutions agrees to a relative `tolerance` on every
// product above 1e-10.
void expectSameComposition(const Equilibrium& a, const Equilibrium& b, double tolerance)
{
    std::unique_ptr<reaction::ReactingMixture> ma(a.copyReactingMixture(true, true));
    std::unique_ptr<reaction::ReactingMixture> mb(b.copyReactingMixture(true, true));
    ASSERT_EQ(ma->size(), mb->size());
    for (std::size_t j = 0; j < ma->size(); ++j) {
        const double xa = ma->n(j) / ma->getN(), xb = mb->n(j) / mb->getN();
        if (xa < 1e-10) continue;
        EXPECT_NEAR(xb, xa, tolerance * xa) << ma->getName(j);
    }
}

TEST(Equilibrium, ProcessTargetsAndTheirSpecificForms)
{
    loadStandard();
    auto p = hydrolox();
    Equilibrium e(*p);
    EXPECT_EQ(e.getProcessType(), Equilibrium::PH);
    EXPECT_EQ(e.getH(), p->H());
    EXPECT_EQ(e.getT(), 3600);
    EXPECT_NEAR(e.getRT(), 29932.0992, 1e-9);
    EXPECT_EQ(e.getMaxCycles(), 50u);
    EXPECT_FALSE(e.isIons());
    EXPECT_TRUE(e.isMultiphase());

    // Per kg of reactants into per mole of reactants.
    const double Mm = p->getM() / 1000.0;
    e.setPHspec(7e6, -986.308e3);
    EXPECT_NEAR(e.getH(), -986.308e3 * Mm, 1e-6);
    e.setPSspec(1e6, 17.8331e3);
    EXPECT_EQ(e.getProcessType(), Equilibrium::PS);
    EXPECT_NEAR(e.getS(), 17.8331e3 * Mm, 1e-9);
    EXPECT_EQ(e.getH(), 0);
    e.setVS(0.5, 100);
    EXPECT_EQ(e.getProcessType(), Equilibrium::VS);
    EXPECT_EQ(e.getP(), 0);
    EXPECT_EQ(e.getV(), 0.5);

    e.setRelativeTolerance(-10);
    EXPECT_EQ(e.getRelativeTolerance(), 10);
    e.setT(300);
    e.adjustT(250);
    EXPECT_EQ(e.getT(), 300);
    e.adjustT(400);
    EXPECT_EQ(e.getT(), 400);
}

// The chamber, then a nozzle station on a copy: the copy keeps the entropy
// target; after a solution H is per mole of products.
TEST(Equilibrium, ResultsArePerMoleOfProducts)
{
    loadStandard();
    auto p = hydrolox();
    Equilibrium e(*p);
    e.setPH(7e6, p->H());
    e.solve();
    const double N = e.getResultingMixtureQuantaty();
    EXPECT_NEAR(e.getH() * N, p->H(), 1e-9 * std::fabs(p->H()));
    // The assigned enthalpy stays the one per mole of reactants.
    EXPECT_EQ(e.getAssignedH(), p->H());
    EXPECT_NEAR(e.getHspec(), -986.31e3, 0.01e3);
    EXPECT_NEAR(e.getSspec(), 17.8331e3, 0.0001e3);
    // CEA's gas constant is 8.31451: U and G differ by a few 1e-6.
    EXPECT_NEAR(e.getUspec(), -3139.02e3, 2e-5 * 3139.02e3);
    EXPECT_NEAR(e.getGspec(), -63135.1e3, 2e-5 * 63135.1e3);
    EXPECT_NEAR(e.getGspec(), e.getHspec() - e.getT() * e.getSspec(), 1e-6 * std::fabs(e.getGspec()));
    EXPECT_EQ(e.getCondensedSpecies(std::size_t{0}), nullptr);
    EXPECT_EQ(e.getNumberOfCondensedSpecies(), 0);

    std::vector<std::string> names;
    e.getAllSpeciesNames(&names, 1e-3);
    EXPECT_EQ(names, (std::vector<std::string>{"H", "H2", "H2O", "O", "O2", "OH"}));
    std::vector<const thermo::Species*> major, all, difference;
    e.getAllSpecies(&major, 1e-2);
    e.getAllSpecies(&all, 0);
    Equilibrium::getDifference(&major, &all, &difference);
    EXPECT_EQ(difference.size(), all.size() - major.size());

    const double S = e.getS() * N;
    e.setPS(1e5, S);
    EXPECT_EQ(e.getAssignedS(), S);
    Equilibrium copy(e);
    EXPECT_EQ(copy.getProcessType(), Equilibrium::PS);
    EXPECT_EQ(copy.getS(), S);
    EXPECT_EQ(copy.getP(), 1e5);
    copy.solve();
    EXPECT_NE(copy.getS(), S);
    EXPECT_EQ(copy.getAssignedS(), S);
}

// A volume problem at the volume, energy or entropy of a pressure problem's
// result finds the same state.
TEST(Equilibrium, VolumeProblemsAgreeWithPressureProblems)
{
    loadStandard();
    auto p = kerolox();
    Equilibrium chamber(*p);
    chamber.setPH(7e6, p->H());
    chamber.solve();
    const double N = chamber.getResultingMixtureQuantaty();
    const double Mm = p->getM() / 1000.0;
    // Specific volume of the products per kg: n_gas R T / (p x kg of one mole of reactants).
    const double v = chamber.getNg() * R * chamber.getT() / (chamber.getP() * Mm);

    struct Case {
        const char* what;
        std::function<void(Equilibrium&)> set;
    };
    const std::vector<Case> cases = {
        {"v-T", [&](Equilibrium& e) { e.setVT(v, chamber.getT()); }},
        {"v-U", [&](Equilibrium& e) { e.setVU(v, chamber.getU() * N); }},
        {"v-S", [&](Equilibrium& e) { e.setVS(v, chamber.getS() * N); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Equilibrium e(*p);
        c.set(e);
        e.solve();
        EXPECT_TRUE(e.isConverged());
        EXPECT_NEAR(e.getT(), chamber.getT(), 1e-5 * chamber.getT());
        EXPECT_NEAR(e.getHspec(), chamber.getHspec(), 1e-5 * std::fabs(chamber.getHspec()));
        expectSameComposition(chamber, e, 1e-4);
    }
}

// A solved problem starts its next solution, and its copies theirs, from
// its result; the answers are those of the uniform start.
TEST(Equilibrium, HeldSolutionStartsTheNextAndGivesTheSameAnswer)
{
    loadStandard();
    auto p = kerolox();
    Equilibrium chamber(*p);
    chamber.setPH(7e6, p->H());
    chamber.solve();
    const double S = chamber.getS() * chamber.getResultingMixtureQuantaty();

    for (double ratio : {1.7308, 10.0, 410.47}) {
        SCOPED_TRACE(ratio);
        Equilibrium warm(chamber);
        EXPECT_EQ(warm.getT(), chamber.getT());
        warm.setPS(7e6 / ratio, S);
        warm.solve();
        Equilibrium cold(*p);
        cold.setPS(7e6 / ratio, S);
        cold.solve();
        EXPECT_TRUE(warm.isConverged());
        EXPECT_NEAR(warm.getT(), cold.getT(), 1e-6 * cold.getT());
        expectSameComposition(cold, warm, 1e-4);
    }
    EXPECT_NEAR(Equilibrium(chamber).getT(), chamber.getT(), 0);
    // The same object solved again, and after a new process.
    const double T = chamber.getT();
    chamber.solve();
    EXPECT_NEAR(chamber.getT(), T, 1e-7 * T);
}

// Nozzle tables copy one solved chamber from many threads at once.
TEST(Equilibrium, CopiesOfOneChamberSolveOnManyThreads)
{
    loadStandard();
    auto p = kerolox();
    Equilibrium chamber(*p);
    chamber.setPH(7e6, p->H());
    chamber.solve();
    const double S = chamber.getS() * chamber.getResultingMixtureQuantaty();
    const double Tc = chamber.getT();

    std::vector<double> ratios;
    for (int k = 0; k < 48; ++k) ratios.push_back(1.2 + 12.0 * k);
    std::vector<double> serial(ratios.size()), parallel(ratios.size());
    auto station = [&](std::size_t k) {
        Equilibrium e(chamber);
        e.setPS(7e6 / ratios[k], S);
        e.solve();
        return e.getT();
    };
    for (std::size_t k = 0; k < ratios.size(); ++k) serial[k] = station(k);
    parallel::forEach(0, ratios.size(), [&](std::size_t k) { parallel[k] = station(k); });

    EXPECT_EQ(serial, parallel);
    EXPECT_EQ(chamber.getT(), Tc);
    EXPECT_EQ(chamber.getProcessType(), Equilibrium::PH);
    Equilibrium again(chamber);
    again.solve();
    EXPECT_NEAR(again.getT(), Tc, 1e-7 * Tc);
}

// Hydrogen over condensed water at one atmosphere: the partial pressure of
// the vapour is the saturation pressure of NASA's data for ice below the
// melting point and liquid above it, across the band between them too.
TEST(Equilibrium, WaterVapourOverIceAndLiquidFollowsTheData)
{
    loadStandard();
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("H2", 0.6);
    reactants.addSpecies("O2", 0.4);
    struct Point {
        double T, p; // K, Pa
    };
    // exp(-(G_vapour - G_condensed) / RT) bar, from thermo.inp.
    for (const Point& point : {Point{260.0, 196.12}, Point{270.0, 470.65}, Point{272.9, 599.36},
                               Point{273.15, 611.67}, Point{273.4, 622.87}, Point{280.0, 992.22},
                               Point{290.0, 1919.65}}) {
        SCOPED_TRACE(point.T);
        Equilibrium e(reactants, true, false);
        e.setPT(101325, point.T);
        e.solve();
        ASSERT_TRUE(e.isConverged());
        EXPECT_EQ(e.getNumberOfCondensedSpecies(), 1);
        std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
        double gas = 0, vapour = 0;
        for (std::size_t j = 0; j < m->getFirstCondensed(); ++j) {
            gas += m->n(j);
            if (m->getName(j) == "H2O") vapour = m->n(j);
        }
        EXPECT_NEAR(vapour / gas * 101325, point.p, 2e-3 * point.p);
    }
}

// Water at 272.65 K and 273.65 K, the ends of the band of ice and liquid and
// of the phases beside it: the phase present stays.
TEST(Equilibrium, PhaseAtTheEdgeOfItsRangeStays)
{
    loadStandard();
    testing_support::LogCapture log;
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("H2", 0.6);
    reactants.addSpecies("O2", 0.4);
    for (double T : {272.65, 273.65}) {
        SCOPED_TRACE(T);
        Equilibrium e(reactants, true, false);
        e.setPT(101325, T);
        e.solve();
        EXPECT_TRUE(e.isConverged());
        EXPECT_EQ(e.getNumberOfCondensedSpecies(), 1);
        EXPECT_GT(moleFraction(e, e.getCondensedSpecies(std::size_t{0})->getName()), 0.5);
    }
    EXPECT_EQ(log.warnings().find("Replace"), std::string::npos) << log.warnings();
}

// Carbon-rich combustion with a made-up solid "C2(cr)", slightly less stable
// than two moles of graphite: it enters first, and graphite admitted beside
// it leaves the system singular.
TEST(Equilibrium, SingularAdmissionNamesThePhase)
{
    loadStandard();
    const thermo::Species* graphite = thermo::Database::getInstance()->find("C(gr)");
    std::vector<testing_support::Interval> intervals;
    for (unsigned k = 0; k < graphite->getIntervalSize(); ++k) {
        const thermo::Polynomial& g = *graphite->getInterval(k);
        testing_support::Interval i{g.getT1(), g.getT2(), {}, {2 * g.getB(0), 2 * g.getB(1) - 0.05}};
        for (int a = 0; a < 7; ++a) i.a[a] = 2 * g.getA(a);
        intervals.push_back(i);
    }
    auto db = testing_support::load(testing_support::record("C2(cr)            made up", "C   2.00", 1, 24.0214, 0,
                                                            intervals));
    thermo::Species* c2 = db->remove("C2(cr)", false);
    ASSERT_NE(c2, nullptr);
    thermo::Database::getInstance()->addNewSpecies(c2);

    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("C(gr)", 0.8);
    reactants.addSpecies("O2", 0.2);
    Equilibrium e(reactants, true, false);
    e.setPT(1e5, 1500);
    testing_support::LogCapture log;
    try {
        e.solve();
        FAIL() << "no error";
    } catch (const thermo::Exception& x) {
        EXPECT_EQ(x.getType(), thermo::SINGULAR_AFTER_CONDENSED);
        EXPECT_STREQ(x.getMessage(), "C(gr)");
        // Made again from its code alone, it still says what failed.
        EXPECT_STREQ(thermo::Exception(x.getType()).what(), "Singular system after a new condensed product");
    }
    EXPECT_NE(log.errors().find("Singularity!"), std::string::npos);
    EXPECT_NE(log.errors().find("\tC2(cr)\n"), std::string::npos);
    EXPECT_NE(log.errors().find("Consider to add C(gr) into the list of omitted products"), std::string::npos);
    EXPECT_FALSE(e.isConverged());

    // Omitted, the equilibrium holds the made-up solid alone.
    Equilibrium without(reactants, true, false);
    without.setSpecies({}, {"C(gr)"});
    without.setPT(1e5, 1500);
    without.solve();
    EXPECT_TRUE(without.isConverged());
    EXPECT_EQ(without.getCondensedSpecies(std::size_t{0})->getName(), "C2(cr)");
}

TEST(Equilibrium, RestartsRaiseTheStartOrBeginAgain)
{
    loadStandard();
    struct Case {
        Restart step;
        double startT, floorT;
        bool ions;
        std::size_t cycles;
        double expectedT;
        bool expectedIons;
        std::size_t expectedCycles;
    };
    const Case cases[] = {
        {Restart::WarmerWithoutIons, 200, 300, true, 50, 300, false, 50},
        {Restart::WarmerWithoutIons, 900, 300, true, 50, 900, false, 50},
        {Restart::MoreCycles, 200, 250, true, 50, 250, true, 500},
        {Restart::MoreCycles, 900, 250, false, 800, 900, false, 800},
        {Restart::FreshUniform, 200, 250, false, 50, Equilibrium::START_T, false, 50},
    };
    for (const Case& c : cases) {
        auto p = hydrolox();
        Equilibrium e(*p, true, c.ions);
        e.setMaxCycles(c.cycles);
        e.setT(c.startT);
        prepareRestart(e, c.step, c.floorT);
        EXPECT_EQ(e.getT(), c.expectedT) << int(c.step) << " from " << c.startT;
        EXPECT_EQ(e.isIons(), c.expectedIons) << int(c.step);
        EXPECT_EQ(e.getMaxCycles(), c.expectedCycles) << int(c.step);
    }
}

TEST(Equilibrium, NoGasesIsNoEquilibrium)
{
    loadStandard();
    thermo::Mixture graphite(thermo::_Species::MOLAR);
    graphite.addSpecies("C(gr)", 1.0);
    Equilibrium e(graphite, true, false);
    e.setSpecies({"C(gr)"}, {});
    e.setPT(1e5, 1000);
    try {
        e.solve();
        FAIL() << "no error";
    } catch (const thermo::Exception& x) {
        EXPECT_EQ(x.getType(), 8u);
    }
    EXPECT_FALSE(e.isConverged());
}

// A reactant given with no share brings no element: the problem is that of
// the other reactants, and nothing carrying its element is a product.
TEST(Equilibrium, ReactantOfNoShareChangesNothing)
{
    loadStandard();
    thermo::Mixture plain(thermo::_Species::MOLAR), withNitrogen(thermo::_Species::MOLAR);
    plain.addSpecies("H2", 2.0 / 3.0);
    plain.addSpecies("O2", 1.0 / 3.0);
    withNitrogen.addSpecies("H2", 2.0 / 3.0);
    withNitrogen.addSpecies("O2", 1.0 / 3.0);
    withNitrogen.addSpecies("N2", 0.0);
    Equilibrium a(plain, true, false), b(withNitrogen, true, false);
    a.setPT(1e6, 3000);
    b.setPT(1e6, 3000);
    a.solve();
    b.solve();
    ASSERT_TRUE(b.isConverged());
    EXPECT_NEAR(b.getT(), a.getT(), 1e-9);
    expectSameComposition(a, b, 1e-8);
    std::unique_ptr<reaction::ReactingMixture> products(b.copyReactingMixture(true, true));
    for (std::size_t j = 0; j < products->size(); ++j)
        EXPECT_EQ(products->getName(j).find('N'), std::string::npos) << products->getName(j);
}

// The report of 100 mol of hydrogen and 60 of oxygen at 1000 K and 0.05 atm
// (NASA's example 14: H -10066.0 kJ/kg, S 13.5356 kJ/(kg K), U -10497.1,
// G -23601.6).
const char* const REPORT_SI =
    "\n"
    "Process type: (p=const, T=const)\n"
    "\n"
    "Combustion composition:\n"
    "-------------------------------------------------------------\n"
    "             Product\t       Mass\t       Mole\n"
    "                    \t  fractions\t  fractions\n"
    "-------------------------------------------------------------\n"
    "                 H2O\t  0.8491698\t  0.9090904\n"
    "                  O2\t  0.1508296\t  0.0909089\n"
    "                  OH\t  0.0000007\t  0.0000008\n"
    "-------------------------------------------------------------\n"
    "Combustion parameters:\n"
    "-------------------------------------------------------------\n"
    "        Temperature:\t 1000.00000\t          K\n"
    "           Pressure:\t    0.00507\t        MPa\n"
    "           Enthalpy:\t -194137.076\t      J/mol\n"
    "                    \t -10065.954\t      kJ/kg\n"
    "            Entropy:\t    261.054\t  J/(mol K)\n"
    "                    \t     13.536\t  kJ/(kg K)\n"
    "    Internal energy:\t -202451.548\t      J/mol\n"
    "                    \t -10497.057\t      kJ/kg\n"
    "       Gibbs energy:\t -455190.595\t      J/mol\n"
    "                    \t -23601.507\t      kJ/kg\n";

const char* const REPORT_US =
    "\n"
    "Process type: (p=const, T=const)\n"
    "\n"
    "Combustion composition:\n"
    "-------------------------------------------------------------\n"
    "             Product\t       Mass\t       Mole\n"
    "                    \t  fractions\t  fractions\n"
    "-------------------------------------------------------------\n"
    "                 H2O\t  0.8491698\t  0.9090904\n"
    "                  O2\t  0.1508296\t  0.0909089\n"
    "                  OH\t  0.0000007\t  0.0000008\n"
    "-------------------------------------------------------------\n"
    "Combustion parameters:\n"
    "-------------------------------------------------------------\n"
    "        Temperature:\t 1800.00000\t          R\n"
    "                    \t 1340.33000\t          F\n"
    "           Pressure:\t    0.73480\t        psi\n"
    "           Enthalpy:\t -83463.919\t Btu/lb-mol\n"
    "                    \t  -4327.581\t    Btu/lbm\n"
    "            Entropy:\t     62.352\t Btu/(lb-mol R)\n"
    "                    \t      3.233\t Btu/(lbm R)\n"
    "    Internal energy:\t -87038.499\t Btu/lb-mol\n"
    "                    \t  -4512.922\t    Btu/lbm\n"
    "       Gibbs energy:\t -195696.730\t Btu/lb-mol\n"
    "                    \t -10146.822\t    Btu/lbm\n";

TEST(Equilibrium, Report)
{
    loadStandard();
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("H2(L)", 100.0 / 160.0);
    reactants.addSpecies("O2(L)", 60.0 / 160.0);
    Equilibrium e(reactants, true, false);
    e.setPT(0.05 * 101325, 1000);
    e.solve();
    for (unsigned flags : {0u, 0x80u}) {
        testing_support::LogCapture log;
        e.printResults(flags);
        EXPECT_EQ(log.info(), flags ? REPORT_US : REPORT_SI);
    }
}

} // namespace

namespace {

// Hydrogen and oxygen diluted in argon, cold: the excess reactant must carry
// its element while the other fades to a trace. Each converges, keeps its
// elements and leaves the excess where it belongs.
TEST(Equilibrium, DiluteReactantsInArgonConverge)
{
    loadStandard();
    struct Case {
        double h2, o2, T;
        bool condensed;
    };
    const Case cases[] = {
        {0.003, 0.001, 340, false}, {0.003, 0.001, 500, true},   {0.003, 0.001, 250, false},
        {0.02, 0.01, 340, true},    {0.0002, 0.0001, 340, true}, {0.001, 0.003, 340, true},
    };
    for (const Case& c : cases) {
        thermo::Mixture m(thermo::_Species::MOLAR);
        m.addSpecies("H2", c.h2);
        m.addSpecies("O2", c.o2);
        m.addSpecies("Ar", 1 - c.h2 - c.o2);
        Equilibrium e(m, c.condensed, false);
        e.setPT(1e5, c.T);
        e.solve();
        const std::string what = std::to_string(c.h2) + "/" + std::to_string(c.o2) + " at " + std::to_string(c.T);
        ASSERT_TRUE(e.isConverged()) << what;
        // Within the solver's own tests: 1e-6 of the largest element amount
        // (argon's), 1e-7 in each amount.
        EXPECT_LT(elementBalanceError(e), 1e-6) << what;
        // All the water that the deficient reactant allows.
        const double water = std::min(c.h2, 2 * c.o2);
        const double total = 1 - water / 2;
        EXPECT_NEAR(moleFraction(e, "H2O"), water / total, 2e-7) << what;
        EXPECT_NEAR(moleFraction(e, "H2"), (c.h2 - water) / total, 2e-7) << what;
        EXPECT_NEAR(moleFraction(e, "O2"), (c.o2 - water / 2) / total, 2e-7) << what;
    }
}

// Starting from the small gases' equilibrium changes the way, not the
// answer: hot C/H/O and C/H/O/N products, fuel-rich products cool enough
// for methane and solid carbon, a fixed temperature where large molecules
// lead, expansions at fixed entropy, and hydrogen with oxygen (where the
// small gases are nearly all of them) all end where the uniform start ends,
// with no failure logged on the way.
TEST(Equilibrium, SmallGasesFirstReachTheSameEquilibrium)
{
    loadStandard();
    auto mmh = hypergolic();
    auto rich = kerolox(0.35);
    auto rp1 = kerolox();
    auto h2 = hydrolox();
    struct Case {
        const char* what;
        thermo::Propellant* p;
        Equilibrium::PROCESS_TYPE type;
        double pressure; // Pa
        double value;    // T for p-T, S per mole of reactants for p-S (0: the p-H chamber's at 7 MPa)
    };
    const Case cases[] = {
        {"O2/RP-1 p-H", rp1.get(), Equilibrium::PH, 7e6, 0},
        {"N2O4/MMH p-H", mmh.get(), Equilibrium::PH, 1e6, 0},
        {"fuel-rich O2/RP-1 p-H", rich.get(), Equilibrium::PH, 5e6, 0},
        {"O2/RP-1 p-T 700 K", rp1.get(), Equilibrium::PT, 1e5, 700},
        {"O2/RP-1 p-S exit", rp1.get(), Equilibrium::PS, 2e4, -1},
        {"O2/H2 p-H", h2.get(), Equilibrium::PH, 7e6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double value = c.value;
        if (value < 0) {
            Equilibrium chamber(*c.p);
            chamber.setPH(7e6, c.p->H());
            chamber.solve();
            value = chamber.getS() * chamber.getResultingMixtureQuantaty();
        }
        auto solved = [&](bool smallFirst) {
            auto e = std::make_unique<Equilibrium>(*c.p);
            e->setSmallGasesFirst(smallFirst);
            if (c.type == Equilibrium::PH) e->setPH(c.pressure, c.p->H());
            else if (c.type == Equilibrium::PT) e->setPT(c.pressure, value);
            else e->setPS(c.pressure, value);
            e->solve();
            return e;
        };
        const std::unique_ptr<Equilibrium> uniform = solved(false);
        testing_support::LogCapture log;
        const std::unique_ptr<Equilibrium> small = solved(true);
        EXPECT_EQ(log.errors(), "");
        ASSERT_TRUE(uniform->isConverged());
        ASSERT_TRUE(small->isConverged());
        EXPECT_NEAR(small->getT(), uniform->getT(), 1e-9 * uniform->getT());
        EXPECT_NEAR(small->getHspec(), uniform->getHspec(), 1e-9 * std::fabs(uniform->getHspec()) + 1e-6);
        EXPECT_NEAR(small->getSspec(), uniform->getSspec(), 1e-9 * uniform->getSspec());
        EXPECT_EQ(small->getNumberOfCondensedSpecies(), uniform->getNumberOfCondensedSpecies());
        expectSameComposition(*uniform, *small, 1e-7);
    }
}

// A solution held far up an expansion (the chamber's) settles its small
// gases at an exit's target before the whole set is solved there. Where they
// settle, the whole set ends where the uniform start ends; where they do not
// (a fuel-rich exit cool enough for methane and soot leaves the other gases
// more than traces; soot already in the chamber, or hydrogen and oxygen,
// whose small gases are nearly all of them, take no trial) the held start
// stays as it was, to the bit, and still leads to that answer.
TEST(Equilibrium, SmallGasesSettledFromAHeldSolutionReachTheSameEquilibrium)
{
    loadStandard();
    auto mmh = hypergolic();
    auto rich = kerolox(0.35);
    auto rp1 = kerolox();
    auto h2 = hydrolox();
    auto sooting = kerolox(1.5);
    struct Case {
        const char* what;
        thermo::Propellant* p;
        double chamber, exit; // Pa
        double T;             // the exit's start temperature, K
        bool settles;
    };
    const Case cases[] = {
        {"O2/RP-1", rp1.get(), 7e6, 2e4, 1830, true},
        {"O2/RP-1, start far too hot", rp1.get(), 7e6, 2e4, 2400, true},
        {"N2O4/MMH", mmh.get(), 1e6, 1e3, 1400, true},
        {"O2/RP-1 at 1.5, soot at the exit only", sooting.get(), 5e6, 1e4, 900, false},
        {"fuel-rich O2/RP-1, soot in the chamber", rich.get(), 5e6, 1e4, 1000, false},
        {"O2/H2", h2.get(), 7e6, 2e4, 1700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Equilibrium chamber(*c.p);
        chamber.setPH(c.chamber, c.p->H());
        chamber.solve();
        ASSERT_TRUE(chamber.isConverged());
        const double S = chamber.getS() * chamber.getResultingMixtureQuantaty();

        Equilibrium uniform(*c.p);
        uniform.setSmallGasesFirst(false);
        uniform.setPS(c.exit, S);
        uniform.solve();
        ASSERT_TRUE(uniform.isConverged());

        Equilibrium e(chamber);
        e.setPS(c.exit, S);
        e.setT(c.T);
        const reaction::ReactingMixture& m = e.products();
        std::vector<double> n, lnN;
        for (std::size_t j = 0; j < m.size(); ++j) n.push_back(m.n(j)), lnN.push_back(m.ln_n(j));
        testing_support::LogCapture log;
        EXPECT_EQ(e.settleSmallGases(), c.settles);
        if (!c.settles) {
            EXPECT_EQ(e.getT(), c.T);
            ASSERT_EQ(m.size(), n.size());
            for (std::size_t j = 0; j < m.size(); ++j) {
                EXPECT_EQ(m.n(j), n[j]) << m.getName(j);
                EXPECT_EQ(m.ln_n(j), lnN[j]) << m.getName(j);
            }
        }
        e.solve();
        EXPECT_EQ(log.errors(), "");
        ASSERT_TRUE(e.isConverged());
        EXPECT_NEAR(e.getT(), uniform.getT(), 1e-9 * uniform.getT());
        EXPECT_NEAR(e.getSspec(), uniform.getSspec(), 1e-9 * uniform.getSspec());
        EXPECT_EQ(e.getNumberOfCondensedSpecies(), uniform.getNumberOfCondensedSpecies());
        expectSameComposition(uniform, e, 1e-7);
    }
}

// One equilibrium solving one problem after another keeps its Newton
// storage, grown for the largest system it met; a warm copy of it made just
// before each problem starts from the same products with other storage (the
// storage an ended equilibrium left on this thread: the copies of the
// earlier steps and series, of other elements). Both must give the same
// bits: nothing a problem reads may be left over from the one before (the
// series run through condensed products entering and leaving, and through
// chamber, expansion and fixed-T problems).
TEST(Equilibrium, StorageKeptFromEarlierProblemsChangesNoAnswer)
{
    loadStandard();
    auto rp1 = kerolox();
    auto rich = kerolox(0.35);
    auto h2 = hydrolox();
    struct Step {
        Equilibrium::PROCESS_TYPE type;
        double pressure; // Pa
        double value;    // T (K) for p-T; for p-S the area-ratio-free drop from the p-H chamber's S (0: that S)
    };
    struct Series {
        const char* what;
        thermo::Propellant* p;
        std::vector<Step> steps;
    };
    const Series series[] = {
        {"O2/RP-1 chamber to exit and back",
         rp1.get(),
         {{Equilibrium::PH, 7e6, 0},
          {Equilibrium::PS, 7e5, 0},
          {Equilibrium::PS, 2e4, 0},
          {Equilibrium::PT, 1e5, 700},
          {Equilibrium::PH, 7e6, 0}}},
        {"fuel-rich O2/RP-1 with carbon",
         rich.get(),
         {{Equilibrium::PH, 5e6, 0}, {Equilibrium::PT, 1e5, 900}, {Equilibrium::PT, 1e5, 1500}, {Equilibrium::PH, 5e6, 0}}},
        {"O2/H2 with condensed water",
         h2.get(),
         {{Equilibrium::PH, 7e6, 0}, {Equilibrium::PT, 101325, 300}, {Equilibrium::PT, 101325, 250}, {Equilibrium::PS, 1e5, 0}}},
    };
    for (const Series& c : series) {
        SCOPED_TRACE(c.what);
        Equilibrium used(*c.p);
        double S = 0;
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE(k);
            const Step& step = c.steps[k];
            Equilibrium fresh(used);
            for (Equilibrium* e : {&used, &fresh}) {
                if (step.type == Equilibrium::PH) e->setPH(step.pressure, c.p->H());
                else if (step.type == Equilibrium::PT) e->setPT(step.pressure, step.value);
                else e->setPS(step.pressure, S);
                e->solve();
            }
            ASSERT_TRUE(used.isConverged());
            ASSERT_TRUE(fresh.isConverged());
            if (step.type == Equilibrium::PH) S = used.getS() * used.getResultingMixtureQuantaty();
            EXPECT_EQ(used.getT(), fresh.getT());
            EXPECT_EQ(used.getNg(), fresh.getNg());
            std::unique_ptr<reaction::ReactingMixture> a(used.copyReactingMixture(true, true));
            std::unique_ptr<reaction::ReactingMixture> b(fresh.copyReactingMixture(true, true));
            ASSERT_EQ(a->size(), b->size());
            EXPECT_EQ(a->getFirstCondensed(), b->getFirstCondensed());
            for (std::size_t j = 0; j < a->size(); ++j) EXPECT_EQ(a->n(j), b->n(j)) << a->getName(j);
        }
    }
}

} // namespace

namespace {

// Problems of one element list and options made on several threads at once
// (the two preburners of a cycle searched side by side) share one candidate
// table, so each can start from another's products. Were the table each
// thread happened to build kept apart, whether a later problem starts warm
// or cold would follow the threads' timing, and so would the last digits of
// the answer. Every round is an element order no earlier problem had, so its
// table is built by the racing threads.
TEST(Equilibrium, ProblemsMadeOnManyThreadsAtOnceShareTheirCandidates)
{
    loadStandard();
    const std::vector<std::vector<const char*>> orders = {{"N2", "H2O", "Ar"}, {"N2", "Ar", "H2O"},
                                                          {"Ar", "N2", "H2O"}, {"Ar", "H2O", "N2"},
                                                          {"H2O", "Ar", "N2"}, {"H2O", "N2", "Ar"}};
    constexpr int THREADS = 8;
    for (const bool ions : {true, false}) {
        for (const std::vector<const char*>& order : orders) {
            SCOPED_TRACE(std::string(order[0]) + " " + order[1] + " " + order[2] + (ions ? " with ions" : ""));
            std::vector<thermo::Mixture> reactants(THREADS);
            for (thermo::Mixture& m : reactants)
                for (const char* name : order) m.addSpecies(name, 298.15, 1.0 / 3);
            std::vector<std::unique_ptr<Equilibrium>> made(THREADS);
            std::atomic<int> waiting{THREADS};
            std::vector<std::thread> threads;
            for (int k = 0; k < THREADS; ++k) {
                threads.emplace_back([&, k] {
                    // All at once: each thread looks for the table before any has kept one.
                    --waiting;
                    while (waiting.load() > 0) std::this_thread::yield();
                    made[k] = std::make_unique<Equilibrium>(reactants[k], true, ions);
                });
            }
            for (std::thread& t : threads) t.join();
            made[0]->setPT(1e5, 3000);
            made[0]->solve();
            ASSERT_TRUE(made[0]->isConverged());
            for (int k = 1; k < THREADS; ++k) {
                made[k]->setPT(1e5, 3000);
                EXPECT_TRUE(made[k]->startFrom(*made[0])) << "problem " << k;
            }
        }
    }
}

// A problem started from the converged products of another mixture of the
// same elements (the gas of a neighbouring station) ends where the uniform
// start ends: the same temperature, amounts and phases, whether the seed is
// close or far, holds a condensed phase the answer lacks or lacks one it
// holds. A seed of other candidates, or one that is not solved, is refused
// and leaves the problem as it was.
TEST(Equilibrium, StartFromAnotherMixturesProductsEndsOnTheSameAnswer)
{
    loadStandard();
    struct Side {
        std::vector<std::pair<const char*, double>> reactants; // mass fractions, at 298.15 K
        Equilibrium::PROCESS_TYPE type;                         // PH (reactants' enthalpy) or PT
        double p, T;
    };
    struct Case {
        const char* name;
        Side seed, target;
    };
    const Case cases[] = {
        {"cold kerosene layer from its neighbour",
         {{{"RP-1", 0.55}, {"O2", 0.45}}, Equilibrium::PH, 4e6, 0},
         {{{"RP-1", 0.6}, {"O2", 0.4}}, Equilibrium::PH, 4e6, 0}},
        {"kerosene and steam from a hot chamber gas",
         {{{"RP-1", 0.28}, {"O2", 0.72}}, Equilibrium::PT, 7e6, 3500},
         {{{"RP-1", 0.7}, {"H2O", 0.2}, {"O2", 0.1}}, Equilibrium::PH, 4e6, 0}},
        {"liquid water in the seed, none in the answer",
         {{{"H2", 0.2}, {"O2", 0.8}}, Equilibrium::PT, 1e5, 300},
         {{{"H2", 0.3}, {"O2", 0.7}}, Equilibrium::PT, 1e5, 500}},
        {"no liquid in the seed, liquid water in the answer",
         {{{"H2", 0.3}, {"O2", 0.7}}, Equilibrium::PT, 1e5, 500},
         {{{"H2", 0.2}, {"O2", 0.8}}, Equilibrium::PT, 1e5, 300}},
    };
    auto mixture = [](const Side& s) {
        thermo::Mixture m;
        for (const auto& r : s.reactants) m.addSpecies(r.first, 298.15, r.second);
        return m;
    };
    auto pose = [](Equilibrium& e, const Side& s, thermo::Mixture& m) {
        if (s.type == Equilibrium::PH) e.setPH(s.p, m.H());
        else e.setPT(s.p, s.T);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thermo::Mixture seedReactants = mixture(c.seed), reactants = mixture(c.target);
        Equilibrium seed(seedReactants, true, false);
        pose(seed, c.seed, seedReactants);
        seed.solve();
        ASSERT_TRUE(seed.isConverged());

        Equilibrium cold(reactants, true, false), warm(reactants, true, false);
        pose(cold, c.target, reactants);
        pose(warm, c.target, reactants);
        cold.solve();
        ASSERT_TRUE(warm.startFrom(seed));
        // The start is the seed's products, in this mixture's amounts.
        expectSameComposition(seed, warm, 1e-12);
        if (c.target.type == Equilibrium::PH) {
            EXPECT_EQ(warm.getT(), seed.getT());
        }
        warm.solve();
        ASSERT_TRUE(cold.isConverged());
        EXPECT_TRUE(warm.isConverged());
        EXPECT_NEAR(warm.getT(), cold.getT(), 1e-6 * cold.getT());
        EXPECT_NEAR(warm.getResultingMixtureQuantaty(), cold.getResultingMixtureQuantaty(),
                    1e-6 * cold.getResultingMixtureQuantaty());
        EXPECT_NEAR(warm.getHspec(), cold.getHspec(), 1e-6 * std::fabs(cold.getHspec()));
        EXPECT_EQ(warm.getNumberOfCondensedSpecies(), cold.getNumberOfCondensedSpecies());
        expectSameComposition(cold, warm, 1e-4);
        EXPECT_LT(elementBalanceError(warm), 1e-6);
    }

    thermo::Mixture hydrox;
    hydrox.addSpecies("H2", 298.15, 0.2);
    hydrox.addSpecies("O2", 298.15, 0.8);
    thermo::Mixture air;
    air.addSpecies("N2", 298.15, 0.77);
    air.addSpecies("O2", 298.15, 0.23);
    Equilibrium solvedAir(air, true, false), gasesOnly(hydrox, false, false), unsolved(hydrox, true, false);
    Equilibrium target(hydrox, true, false);
    for (Equilibrium* e : {&solvedAir, &gasesOnly}) {
        e->setPT(1e5, 2000);
        e->solve();
    }
    target.setPT(1e5, 2000);
    EXPECT_FALSE(target.startFrom(solvedAir)) << "other elements";
    EXPECT_FALSE(target.startFrom(gasesOnly)) << "other options";
    EXPECT_FALSE(target.startFrom(unsolved)) << "nothing solved";
    Equilibrium reference(hydrox, true, false);
    reference.setPT(1e5, 2000);
    reference.solve();
    target.solve();
    EXPECT_EQ(target.getT(), reference.getT());
    expectSameComposition(reference, target, 0);
}

// What a converged state must hold: its reactants' atoms, and every gas
// whose own data hold its temperature (the gases the phase check takes out
// while the iteration stands beyond their data come back with it). Empty
// where both hold, else what is missing.
std::string missingFromConvergedState(const Equilibrium& e)
{
    if (elementBalanceError(e) > 1e-6) return "the element balance is off by " + std::to_string(elementBalanceError(e));
    std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
    const reaction::CandidateTable& t = m->table();
    const std::uint32_t* set = m->setEntries();
    const std::size_t ng = m->getFirstCondensed();
    std::string missing;
    int count = 0;
    for (std::uint32_t c = 0; c < t.candidateCount() && !t.entry(c).condensed; ++c) {
        const reaction::CandidateTable::Entry& gas = t.entry(c);
        if ((gas.ion && !m->isIons()) || !(gas.Tmin <= e.getT() && e.getT() <= gas.Tmax)) continue;
        if (std::find(set, set + ng, c) != set + ng) continue;
        if (++count <= 5) missing += " " + gas.name;
    }
    if (count == 0) return missing;
    return std::to_string(count) + " gases missing at " + std::to_string(e.getT()) + " K:" + missing +
           (count > 5 ? " ..." : "");
}

// The standard data as the programs load them, the propellants' liquid
// properties among them.
void loadWithProperties()
{
    loadStandard();
    thermo::Database::loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
}

// A fuel and an oxidizer at their records' temperatures, by mass at O/F
// ratio, as the script runner mixes them.
thermo::Mixture twoReactants(const char* fuel, const char* oxidizer, double ratio)
{
    thermo::Mixture reactants(thermo::_Species::MASS);
    reactants.addSpecies(thermo::Database::getInstance()->find(fuel), 1 / (1 + ratio));
    reactants.addSpecies(thermo::Database::getInstance()->find(oxidizer), ratio / (1 + ratio));
    reactants.checkFractions(true);
    return reactants;
}

// The chamber at 7 MPa and the reactants' enthalpy, expanded at its entropy
// to p (the exit of a nozzle).
struct Expansion {
    double T;
    std::string missing;
    double water, hydrogen; // mole fractions
};

Expansion expandedChamber(thermo::Mixture& reactants, double p, bool condensed, bool ions)
{
    Equilibrium chamber(reactants, condensed, ions);
    chamber.setPH(7e6, reactants.H());
    chamber.solve();
    EXPECT_TRUE(chamber.isConverged());
    Equilibrium exit(reactants, condensed, ions);
    exit.setPSspec(p, chamber.getSspec());
    exit.solve();
    EXPECT_TRUE(exit.isConverged());
    return {exit.getT(), missingFromConvergedState(exit), moleFraction(exit, "H2O"), moleFraction(exit, "H2")};
}

// Oxidizer-rich exits far down a nozzle, whose iteration climbs past 6000 K
// (where the gases' data end) before it comes down to about 1000 K: the
// gases it lost there come back, and the state is not hydrogen beside
// oxygen at 600 K, its water and methane gone. Its hydrogen is water, and
// the exits at pressures 1 % and 2 % higher lie within a few kelvin of it.
TEST(Equilibrium, ExitsWhoseIterationPassedBeyondTheGasDataHoldEveryGas)
{
    loadWithProperties();
    const struct {
        const char* name;
        const char* fuel;
        double ratio, p;
        double T; // the state's temperature, K
    } cases[] = {
        {"ethanol and oxygen, O/F 5.672, at 11.13 kPa", "C2H5OH(L)", 5.672, 1.113e4, 989.12},
        {"Jet-A and oxygen, O/F 6.770, at 2.294 kPa", "Jet-A(L)", 6.770, 2294, 1096.60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        thermo::Mixture reactants = twoReactants(c.fuel, "O2(L)", c.ratio);
        const Expansion x = expandedChamber(reactants, c.p, false, false);
        EXPECT_EQ(x.missing, "");
        EXPECT_NEAR(x.T, c.T, 0.05);
        EXPECT_GT(x.water, 0.2);
        EXPECT_LT(x.hydrogen, 1e-6);
        for (double factor : {1.01, 1.02}) {
            const Expansion near = expandedChamber(reactants, factor * c.p, false, false);
            EXPECT_EQ(near.missing, "") << factor;
            EXPECT_NEAR(near.T, x.T, 0.005 * x.T) << factor;
        }
    }
}

// A seeded random sweep of chambers and their expansions, and of the same
// reactants at a fixed temperature, over fuels, mixture ratios, pressures,
// ions and condensed phases: every converged state keeps its books (see
// missingFromConvergedState). ZORVAN_SWEEP_SEED repeats another sweep.
TEST(Equilibrium, SeededSweepOfConvergedStatesKeepsEveryGasAndAtom)
{
    loadWithProperties();
    const char* env = std::getenv("ZORVAN_SWEEP_SEED");
    const unsigned seed = env ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : 20261215u;
    std::printf("equilibrium sweep seed %u (set ZORVAN_SWEEP_SEED to repeat another)\n", seed);
    const struct {
        const char *name, *oxidizer;
    } fuels[] = {{"CH4", "O2"},           {"H2", "O2"},          {"RP-1", "O2(L)"},      {"CH4(L)", "O2(L)"},
                 {"C2H5OH(L)", "O2(L)"}, {"Jet-A(L)", "O2(L)"}, {"CH6N2(L)", "N2O4(L)"}};
    constexpr int count = 240;
    int converged = 0;
    for (int k = 0; k < count; ++k) {
        std::seed_seq sequence{seed, static_cast<unsigned>(k)};
        std::mt19937 random(sequence);
        auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
        const auto& f = fuels[static_cast<std::size_t>(uniform(0, 7)) % 7];
        const double ratio = std::exp(uniform(std::log(0.3), std::log(8.0)));
        const bool ions = uniform(0, 1) < 0.3, condensed = uniform(0, 1) < 0.6;
        const double p = std::exp(uniform(std::log(1e3), std::log(3e7)));
        const double T = uniform(220, 6000);
        const bool fixedT = uniform(0, 1) < 0.3;
        char what[200];
        std::snprintf(what, sizeof what, "seed %u case %d: %s/%s O/F %.4g, p %.4g Pa%s%s%s", seed, k, f.name,
                      f.oxidizer, ratio, p, fixedT ? (", T " + std::to_string(T)).c_str() : ", chamber's entropy",
                      ions ? ", ions" : "", condensed ? ", condensed" : "");
        SCOPED_TRACE(what);
        thermo::Mixture reactants = twoReactants(f.name, f.oxidizer, ratio);
        try {
            Equilibrium e(reactants, condensed, ions);
            if (fixedT) {
                e.setPT(p, T);
            } else {
                Equilibrium chamber(reactants, condensed, ions);
                chamber.setPH(7e6, reactants.H());
                chamber.solve();
                if (!chamber.isConverged()) continue;
                e.setPSspec(std::min(p, 7e6), chamber.getSspec());
            }
            e.solve();
            if (!e.isConverged()) continue;
            ++converged;
            EXPECT_EQ(missingFromConvergedState(e), "");
        } catch (const thermo::Exception&) {
            // No answer is no wrong answer.
        }
    }
    std::printf("%d of %d states converged\n", converged, count);
    EXPECT_GT(converged, count / 2);
}


// Fuel-rich LOX/RP-1 gases a few hundred kelvin warm, a gas generator's and
// a film layer's, each restarted by the one policy every equilibrium solve
// follows (from 250 K without ions, with more cycles, then afresh). From
// the uniform start the temperature first sinks to the gases' lowest, where
// ice and then graphite are admitted and the cycles stop short of their
// tests; the restarts must reach the answer:
// - a gas generator's gas, about 700 K at 5.2 MPa: a stop short of the
//   tests keeps each product within all there is, and no cycle after it
//   meets a singular system;
// - a kerosene film layer with a little oxygen, 709 K at 6.7 MPa (and a
//   trace richer): on the way the temperature swings past 779 K and back,
//   most gases fall to traces and leave the iteration; the gases that left,
//   tested again, come back and take it to 709 K.
TEST(Equilibrium, FuelRichGasesThatStopShortComeThroughTheirRestarts)
{
    loadStandard();
    struct Case {
        const char* name;
        thermo::_Species::FractionType kind;
        double o2, rp1; // fractions of O2(L) at 90.17 K and RP-1 at 298.15 K
        double p, H;    // H 0: the reactants' own
        double relativeTolerance;
        double T, Ttolerance;
    };
    const Case cases[] = {
        {"gas generator", thermo::_Species::MASS, 0.00838, 0.99162, 5.225e6, 0, 1000, 700.0, 5.0},
        {"film layer", thermo::_Species::MOLAR, 0.0045072889869840751, 0.99549271101301595, 6686346.2827678667,
         -24663.96793259665, 1, 709.01689, 1e-3},
        {"film layer, a trace richer", thermo::_Species::MOLAR, 0.0088918287868765041 / 2, 0.99555408560656167,
         6686346.2827678667, -24664.69958832291, 1, 708.53063, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thermo::Mixture reactants(c.kind);
        reactants.addSpecies("O2(L)", 90.17, c.o2);
        reactants.addSpecies("RP-1", 298.15, c.rp1);
        const double p = c.p, H = c.H != 0 ? c.H : reactants.H();
        Equilibrium e(reactants, true, true);
        e.setPH(p, H);
        e.setRelativeTolerance(c.relativeTolerance);
        try {
            e.solve(false);
        } catch (const thermo::Exception& x) {
            EXPECT_NE(x.getType(), thermo::SINGULAR_AFTER_CONDENSED) << x.what();
        }
        for (const Restart step : reaction::RESTART_STEPS) {
            if (e.isConverged()) break;
            const int k = static_cast<int>(step);
            prepareRestart(e, step);
            e.setPH(p, H);
            try {
                e.solve(true);
            } catch (const thermo::Exception& x) {
                // A step may end without an answer, for the next to find.
                if (x.getType() != thermo::NO_EQUILIBRIUM) ADD_FAILURE() << "restart " << k << ": " << x.what();
                continue;
            }
            std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
            for (std::size_t j = 0; j < m->size(); ++j) {
                EXPECT_LE(m->n(j), m->getN()) << "restart " << k << ": " << m->getName(j);
            }
        }
        ASSERT_TRUE(e.isConverged()) << "T " << e.getT();
        EXPECT_NEAR(e.getT(), c.T, c.Ttolerance);
        EXPECT_EQ(e.getNumberOfCondensedSpecies(), 1u);
        EXPECT_GT(moleFraction(e, "C(gr)"), 0.1);
        EXPECT_LT(elementBalanceError(e), 1e-6);
    }
}

} // namespace
