// Transport properties of equilibrium products: the analytic monatomic gas,
// trace and absent species in the reaction part, charged pairs, repeated
// calculations at other temperatures and without reactions, and
// calculations that share a thread's storage.
#include "LogCapture.h"
#include "ReactionTesting.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "reaction/TransportWork.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/GasMixture.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace reaction_testing;
using reaction::Derivatives;
using reaction::Equilibrium;
using thermo::Propellant;
using thermo::constants::R;

constexpr double ATM = 101325.0;
constexpr double BAR = 100000.0;

std::unique_ptr<Equilibrium> solvedPT(thermo::Mixture& reactants, double p, double T, bool ions)
{
    auto e = std::make_unique<Equilibrium>(reactants, true, ions);
    e->setPT(p, T);
    e->solve();
    return e;
}

// Argon at 300 K: k = 5/3, a = sqrt(k R T / M), the pure gas's own
// viscosity and conductivity, no reaction part.
TEST(Transport, MonatomicGasIsAnalytic)
{
    loadWithTransport();
    thermo::Mixture argon(thermo::_Species::MOLAR);
    argon.addSpecies("Ar", 1.0);
    auto e = solvedPT(argon, ATM, 300, false);
    Derivatives d(e.get());
    d.solve(true);
    EXPECT_NEAR(d.getK(), 5.0 / 3.0, 1e-9);
    EXPECT_NEAR(d.getGamma(), 5.0 / 3.0, 1e-9);
    EXPECT_NEAR(d.getA(), 322.59, 0.005);
    EXPECT_NEAR(d.get_d_lnV_d_lnT(), 1.0, 1e-12);
    EXPECT_NEAR(d.get_d_lnV_d_lnp(), -1.0, 1e-12);
    EXPECT_NEAR(d.getCp(), 2.5 * R, 1e-9);
    EXPECT_EQ(d.getZ(), 0.0);
    EXPECT_EQ(d.getRhoGas(), d.getRho());
    EXPECT_EQ(d.getMm2(), d.getMm());
    EXPECT_DOUBLE_EQ(d.getM(), 1000 * d.getMm());
    EXPECT_NEAR(d.getGasMixture()->getMm(), d.getMm2(), 1e-9 * d.getMm2());
    EXPECT_NEAR(d.getRho(), ATM * 0.039948 / (R * 300), 1e-4 * d.getRho());

    const thermo::Species* ar = thermo::Database::getInstance()->find("Ar");
    EXPECT_NEAR(d.getV(), ar->getViscosity(300), 1e-12 * d.getV());
    EXPECT_NEAR(d.getCfr(), ar->getConductivity(300), 1e-12 * d.getCfr());
    EXPECT_NEAR(d.getCfr(), 0.0177, 0.0005); // W/(m K)
    EXPECT_EQ(d.getCr(), 0.0);
    EXPECT_EQ(d.getCpr(), 0.0);
    EXPECT_EQ(d.getPrr(), 0.0);
    EXPECT_EQ(d.getCeql(), d.getCfr());
    EXPECT_NEAR(d.getCpeql(), d.getCp_spec(), 1e-9 * d.getCp_spec());
    EXPECT_NEAR(d.getPrfr(), d.getCpfr() * d.getV() / d.getCfr(), 1e-12);
}

// The reaction part takes no species whose mole fraction is zero or far
// below the selection's limit: with the oxygen atom of an expanded hydrogen
// flame set to nothing, every result stays finite and unchanged, and the
// reaction part is still there.
TEST(Transport, AbsentSpeciesLeaveTheReactionPartAlone)
{
    loadWithTransport();
    auto p = propellant(6.0, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "H2(L)", 20.27, 1.0}});
    for (double T : {1000.0, 1440.0}) {
        SCOPED_TRACE(T);
        Equilibrium e(*p, true, false);
        e.setPT(0.15 * BAR, T);
        e.solve();
        Derivatives reference(&e);
        reference.calculateTransportProperties(0, true);

        for (double amount : {0.0, 1e-40}) {
            std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
            for (std::size_t j = 0; j < m->getFirstCondensed(); ++j) {
                if (m->getName(j) == "O") m->setN(j, amount);
            }
            Derivatives d(m.release(), T, 0.15 * BAR);
            d.calculateTransportProperties(0, true);
            for (double v : {d.getV(), d.getCfr(), d.getCr(), d.getCpr(), d.getPrr(), d.getPreql()}) {
                EXPECT_TRUE(std::isfinite(v));
            }
            EXPECT_GT(d.getCr(), 0);
            EXPECT_NEAR(d.getCeql(), reference.getCeql(), 1e-3 * reference.getCeql());
            EXPECT_NEAR(d.getCpeql(), reference.getCpeql(), 1e-3 * reference.getCpeql());
        }
    }
}

// For gas-only products the equilibrium heat capacity of the transport
// calculation is the thermodynamic one, however strongly the gas
// dissociates (hydrogen and oxygen at low pressure: Cp several times the
// frozen one), and however many elements the reactions relate (eight: as
// many components, more than one group of four lanes holds).
TEST(Transport, EquilibriumHeatCapacityIsTheThermodynamicOne)
{
    loadWithTransport();
    struct Case {
        const char* name;
        std::vector<Reactant> fuel;
        double OF, p;
    };
    const std::vector<Reactant> hydrogen = {{Propellant::FUEL, "H2(L)", 0, 1.0}};
    const std::vector<Reactant> eight = {{Propellant::FUEL, "H2", 0, 0.2},  {Propellant::FUEL, "CH4", 0, 0.3},
                                         {Propellant::FUEL, "N2", 0, 0.1},  {Propellant::FUEL, "F2", 0, 0.1},
                                         {Propellant::FUEL, "CL2", 0, 0.1}, {Propellant::FUEL, "Ar", 0, 0.1},
                                         {Propellant::FUEL, "He", 0, 0.1}};
    for (const Case& c : {Case{"H2(L)", hydrogen, 6.0, 0.1 * BAR}, Case{"H2(L)", hydrogen, 6.0, 1 * BAR},
                          Case{"H2(L)", hydrogen, 6.0, 10 * BAR},
                          Case{"RP-1", {{Propellant::FUEL, "RP-1", 0, 1.0}}, 2.6, 1 * BAR},
                          Case{"eight elements", eight, 3.0, 0.1 * BAR}, Case{"eight elements", eight, 3.0, 10 * BAR}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.p));
        std::vector<Reactant> reactants = c.fuel;
        reactants.push_back({Propellant::OXIDIZER, "O2(L)", 0, 1.0});
        auto p = propellant(c.OF, reactants);
        Equilibrium e(*p, true, false);
        e.setPH(c.p, p->H());
        e.solve();
        Derivatives d(&e);
        d.solve(true);
        EXPECT_GT(d.getCp_spec(), 2 * d.getCpfr());
        EXPECT_NEAR(d.getCpeql(), d.getCp_spec(), 1e-6 * d.getCp_spec());
        EXPECT_GT(d.getCr(), d.getCfr());
    }
}

// Without reactions the equilibrium values are the frozen ones; at another
// temperature (as frozen flow asks for them) the same products give other
// values, and back at the equilibrium's temperature the first ones again.
TEST(Transport, RepeatedAtOtherTemperaturesAndFrozen)
{
    loadWithTransport();
    auto p = propellant(2.6, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "RP-1", 298.15, 1.0}});
    Equilibrium e(*p, true, false);
    e.setPH(70 * BAR, p->H());
    e.solve();
    Derivatives d(&e);
    d.solve(true);
    const double V = d.getV(), Ceql = d.getCeql(), Cpeql = d.getCpeql();

    d.calculateTransportProperties(0, false);
    EXPECT_EQ(d.getV(), V);
    EXPECT_EQ(d.getCr(), 0.0);
    EXPECT_EQ(d.getCpr(), 0.0);
    EXPECT_EQ(d.getCeql(), d.getCfr());
    EXPECT_EQ(d.getCpeql(), d.getCpfr());
    EXPECT_NEAR(d.getPreql(), d.getCpfr() * d.getV() / d.getCfr(), 1e-12);

    const double Cfr = d.getCfr();
    d.calculateTransportProperties(1000, false);
    EXPECT_LT(d.getV(), 0.5 * V);
    EXPECT_LT(d.getCfr(), 0.5 * Cfr);
    EXPECT_EQ(d.getCeql(), d.getCfr());

    d.calculateTransportProperties(e.getT(), true);
    EXPECT_DOUBLE_EQ(d.getV(), V);
    EXPECT_DOUBLE_EQ(d.getCeql(), Ceql);
    EXPECT_DOUBLE_EQ(d.getCpeql(), Cpeql);
}

// The steps of a transport calculation, opened for inspection.
struct OpenDerivatives : Derivatives {
    using Derivatives::Derivatives;
    void prepare(reaction::TransportWork& w, double T)
    {
        static const double limits[3] = {1e-4, 1e-8, 1e-10};
        getInvolvedSpecies(w, limits, 3);
        prepareData(w, T);
    }
};

bool hasPairData(const thermo::Species* a, const thermo::Species* b)
{
    for (auto [x, y] : {std::make_pair(a, b), std::make_pair(b, a)}) {
        const thermo::Species::InteractionMap* map = x->getInteractionTransportProperties();
        if (map && map->count(y->getName())) return true;
    }
    return false;
}

// Ionized air: an ion and a neutral species without pair data collide by
// one rule whichever of the two comes first, and an ion without data gets
// its conductivity from its viscosity by the modified Eucken relation that
// neutral species use.
TEST(Transport, ChargedPairsFollowOneRuleInEitherOrder)
{
    loadWithTransport();
    thermo::Mixture air(thermo::_Species::MOLAR);
    air.addSpecies("Air", 1.0);
    const double T = 7000;
    auto e = solvedPT(air, 0.1 * ATM, T, true);
    OpenDerivatives d(e.get());
    d.solve(true);
    EXPECT_GT(d.getCr(), 0);
    EXPECT_TRUE(std::isfinite(d.getPreql()));

    reaction::TransportWork w;
    d.prepare(w, T);
    const thermo::Database& db = *thermo::Database::getInstance();
    const std::size_t n = w.species.size();
    const double ionNeutral = std::exp(6.776 - 0.4 * std::log(T));
    int ionNeutralPairs = 0, ionsWithoutData = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const thermo::Species* si = db.find(d.getReactingMixture()->table().entry(w.species[i]).name);
        ASSERT_NE(si, nullptr);
        if (w.ion[i] && !w.electron[i] && !si->isTransportPropertiesAvailable()) {
            ++ionsWithoutData;
            const double eta = w.eta[i * n + i];
            const double Cp = si->Cp0(T);
            EXPECT_NEAR(w.lambda[i], eta * 1e6 * R * (0.00375 + 0.00132 * (Cp / R - 2.5)) / w.M[i],
                        1e-9 * w.lambda[i])
                << si->getName();
        }
        for (std::size_t j = 0; j < n; ++j) {
            EXPECT_EQ(w.eta[i * n + j], w.eta[j * n + i]);
            const thermo::Species* sj = db.find(d.getReactingMixture()->table().entry(w.species[j]).name);
            const bool oneIon = (w.ion[i] && !w.electron[i] && !w.ion[j]) || (w.ion[j] && !w.electron[j] && !w.ion[i]);
            if (!oneIon || hasPairData(si, sj)) continue;
            ++ionNeutralPairs;
            const double Mi = w.M[i], Mj = w.M[j];
            const double expected = 26.69570817838779 * std::acos(-1.0) * std::sqrt(2 * T * Mi * Mj / (Mi + Mj)) /
                                    (1e7 * ionNeutral);
            EXPECT_NEAR(w.eta[i * n + j], expected, 1e-12 * expected) << si->getName() << " " << sj->getName();
        }
    }
    EXPECT_GT(ionNeutralPairs, 0);
    EXPECT_GT(ionsWithoutData, 0);
}

// Lithium and fluorine at 69 bar with ions, against NASA's CEA (rocket
// problem, shifting equilibrium, transport output): chamber, throat and an
// exit state of two mixture ratios, each equilibrium taken at CEA's pressure
// and temperature. Electrons, Li+ and F- are a few tenths of a per cent of
// the gas in the chamber, enough that the charged pairs' collision rules
// move the conductivities by several per cent.
TEST(Transport, ChargedLithiumFluorineAgreesWithCea)
{
    loadWithTransport();
    struct Station {
        double ratio, p, T; // bar, K
        double V, Ceql, Cfr; // CEA: millipoise, mW/(cm K)
    };
    const Station stations[] = {
        {2.0, 69.0, 5327.81, 1.2497, 8.4740, 2.9202},   {2.0, 39.006, 4933.22, 1.1852, 6.7955, 2.7247},
        {2.0, 0.73228, 2316.42, 0.68646, 2.4034, 1.3751}, {2.74, 69.0, 5677.64, 1.4105, 14.7691, 3.1441},
        {2.74, 39.366, 5335.50, 1.3586, 14.1469, 3.0041}, {2.74, 0.97584, 3623.74, 1.0828, 7.3542, 2.3367},
    };
    for (const Station& s : stations) {
        SCOPED_TRACE(std::to_string(s.ratio) + " " + std::to_string(s.p) + " bar");
        auto p = propellant(s.ratio,
                            {{Propellant::OXIDIZER, "F2(L)", 85.02, 1.0}, {Propellant::FUEL, "Li(cr)", 298.15, 1.0}});
        Equilibrium e(*p, true, true);
        e.setPT(s.p * BAR, s.T);
        e.solve();
        Derivatives d(&e);
        d.solve(true);
        EXPECT_NEAR(d.getV(), s.V * 1e-4, 1e-3 * s.V * 1e-4);
        EXPECT_NEAR(d.getCfr(), s.Cfr * 0.1, 1e-3 * s.Cfr * 0.1);
        EXPECT_NEAR(d.getCeql(), s.Ceql * 0.1, 1e-3 * s.Ceql * 0.1);
        const std::string row = "Li/F2 O/F " + std::to_string(s.ratio).substr(0, 4);
        validation::record("transport", row, "viscosity", s.V * 1e-4, d.getV());
        validation::record("transport", row, "frozen conductivity", s.Cfr * 0.1, d.getCfr());
        validation::record("transport", row, "equilibrium conductivity", s.Ceql * 0.1, d.getCeql());
    }
}

} // namespace

namespace {

// The calculations of a thread share their storage: one that fails part-way
// (a temperature beyond the products' data) leaves nothing behind that
// changes the next one, of fewer products of the same propellant.
TEST(Transport, AFailedCalculationLeavesTheNextOneAlone)
{
    loadWithTransport();
    auto p = propellant(2.6, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "RP-1", 298.15, 1.0}});
    Equilibrium chamber(*p, true, false);
    chamber.setPH(70 * BAR, p->H());
    chamber.solve();
    Equilibrium exit(chamber);
    exit.setPT(0.1 * BAR, 1200.0);
    exit.solve();
    Derivatives dExit(&exit);
    dExit.solve(true);
    const double V = dExit.getV(), Ceql = dExit.getCeql(), Cpeql = dExit.getCpeql();

    Derivatives dChamber(&chamber);
    dChamber.solve(false);
    testing_support::LogCapture log;
    EXPECT_THROW(dChamber.calculateTransportProperties(1e5, true), thermo::Exception);

    dExit.calculateTransportProperties(0, true);
    EXPECT_EQ(dExit.getV(), V);
    EXPECT_EQ(dExit.getCeql(), Ceql);
    EXPECT_EQ(dExit.getCpeql(), Cpeql);
}

} // namespace

namespace {

// Every transport value of a derivatives object, to compare bit for bit.
std::vector<double> transportValues(const Derivatives& d)
{
    return {d.getV(),   d.getCfr(),  d.getCr(),  d.getCeql(), d.getCpfr(),
            d.getCpr(), d.getCpeql(), d.getPrfr(), d.getPrr(),  d.getPreql()};
}

// The storage a thread keeps between its calculations reaches past the
// species of a small calculation, and its pair and reaction lists are
// cleared, not freed: a calculation gives the same bits after any other one
// as on a thread of its own. Products of 5 to over 30 gases, charged and
// not, with pair data and without, in both orders after one another.
TEST(Transport, EachCalculationIsItsOwnWhateverTheThreadDidBefore)
{
    loadWithTransport();
    struct Case {
        const char* name;
        std::unique_ptr<Equilibrium> e;
    };
    std::vector<Case> cases;
    auto solvedPH = [](thermo::Propellant& p, double pressure, bool ions) {
        auto e = std::make_unique<Equilibrium>(p, true, ions);
        e->setPH(pressure, p.H());
        e->solve();
        return e;
    };
    auto rp1 = propellant(2.6, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "RP-1", 298.15, 1.0}});
    auto hydrogen =
        propellant(6.0, {{Propellant::OXIDIZER, "O2(L)", 90.17, 1.0}, {Propellant::FUEL, "H2(L)", 20.27, 1.0}});
    auto lithium =
        propellant(2.74, {{Propellant::OXIDIZER, "F2(L)", 85.02, 1.0}, {Propellant::FUEL, "Li(cr)", 298.15, 1.0}});
    cases.push_back({"O2/RP-1 70 bar", solvedPH(*rp1, 70 * BAR, false)});
    cases.push_back({"O2/H2 0.1 bar", solvedPH(*hydrogen, 0.1 * BAR, false)});
    cases.push_back({"Li/F2 69 bar, ions", solvedPH(*lithium, 69 * BAR, true)});
    {
        Equilibrium exit(*cases[0].e);
        exit.setPT(0.1 * BAR, 1200.0);
        exit.solve();
        cases.push_back({"O2/RP-1 0.1 bar 1200 K", std::make_unique<Equilibrium>(exit)});
    }
    thermo::Mixture air(thermo::_Species::MOLAR);
    air.addSpecies("Air", 1.0);
    cases.push_back({"air 7000 K, ions", solvedPT(air, 0.1 * ATM, 7000, true)});

    const auto calculate = [&cases](std::size_t k) {
        Derivatives d(cases[k].e.get());
        d.solve(true);
        const std::vector<double> values = transportValues(d);
        EXPECT_GT(values[0], 0.0);
        return values;
    };
    expectSameOnAnyThread(cases.size(), [&cases](std::size_t k) { return std::string(cases[k].name); }, calculate);
}

} // namespace
