// Propellants against NASA CEA: stoichiometric ratio and reactant enthalpy of
// the usual liquid bipropellants, given by O/F or by oxidizer excess, and the
// enthalpy of components away from their record state.
#include "DataFiles.h"
#include "LogCapture.h"
#include "ThermoTesting.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace testing_support;
using thermo::Database;
using thermo::Mixture;
using thermo::Propellant;

void loadStandard()
{
    Database::loadDatabase(STANDARD_THERMO, true);
}

// CEA's reactant enthalpy (kJ/kg) and stoichiometric O/F, reactants taken
// from thermo.inp at their record temperatures.
struct CeaCase {
    const char* oxidizer;
    double Tox;
    const char* fuel;
    double Tfuel;
    double OF;
    double Km0;
    double h;
};

const CeaCase CEA[] = {
    {"O2(L)", 90.17, "H2(L)", 20.27, 6.0, 7.93668, -986.308},
    {"O2(L)", 90.17, "CH4(L)", 111.643, 3.5, 3.98926, -1551.541},
    {"O2(L)", 90.17, "RP-1", 298.15, 2.6, 3.40567, -784.206},
    {"N2O4(L)", 298.15, "CH6N2(L)", 298.15, 2.0, 2.49641, 264.991},
};

void expectCea(Propellant& p, const CeaCase& c)
{
    EXPECT_NEAR(p.getKm0(), c.Km0, 5e-6) << c.oxidizer << "/" << c.fuel;
    EXPECT_NEAR(p.getKm(), c.OF, 1e-12) << c.oxidizer << "/" << c.fuel;
    // J/mol over g/mol is kJ/kg.
    EXPECT_NEAR(p.H() / p.getM(), c.h, 5e-4) << c.oxidizer << "/" << c.fuel;
}

TEST(Propellant, StoichiometryAndEnthalpyAgreeWithCea)
{
    loadStandard();
    LogCapture log;
    for (const CeaCase& c : CEA) {
        Propellant byRatio(c.OF);
        byRatio.addComponent(Propellant::OXIDIZER, c.oxidizer, c.Tox, thermo::constants::p0, 1.0);
        byRatio.addComponent(Propellant::FUEL, c.fuel, c.Tfuel, thermo::constants::p0, 1.0);
        expectCea(byRatio, c);
        EXPECT_NEAR(byRatio.getAlpha(), c.OF / c.Km0, 1e-5);

        // The same propellant given by its oxidizer excess coefficient, the
        // components at their default (record) temperatures.
        Propellant byAlpha(c.OF / byRatio.getKm0(), true);
        byAlpha.addComponent(Propellant::OXIDIZER, c.oxidizer, 0, thermo::constants::p0, 1.0);
        byAlpha.addComponent(Propellant::FUEL, c.fuel, 0, thermo::constants::p0, 1.0);
        expectCea(byAlpha, c);
        EXPECT_NEAR(byAlpha.getMix(), byRatio.getMix(), 1e-12);

        // The combined mixture holds the fuel first, in mass shares of O/F.
        std::unique_ptr<Mixture> m(byRatio.getMixture());
        ASSERT_EQ(m->size(), 2u);
        EXPECT_EQ(m->getSpecies(0)->getName(), c.fuel);
        EXPECT_NEAR(m->getMassFraction(1), c.OF / (c.OF + 1), 1e-12);
        EXPECT_NEAR(m->H() / m->getM(), c.h, 5e-4);
    }
    // At the default pressure nothing is added, so nothing is logged.
    EXPECT_EQ(log.warnings(), "");
    EXPECT_EQ(log.errors(), "");
}

TEST(Propellant, CachedValuesFollowTheRatio)
{
    loadStandard();
    Propellant p(1.2, true);
    p.addComponent(Propellant::OXIDIZER, "O2(L)", 0, thermo::constants::p0, 1.0);
    p.addComponent(Propellant::FUEL, "H2(L)", 0, thermo::constants::p0, 1.0);
    const double Km0 = p.getKm0();
    EXPECT_DOUBLE_EQ(p.getAlpha(), 1.2);
    EXPECT_DOUBLE_EQ(p.getKm(), 1.2 * Km0);
    const double h = p.H();
    std::unique_ptr<thermo::ChemicalFormula> a(p.getFormula()), b(p.getFormula());
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(*a == *b);

    p.assignKm(5);
    EXPECT_DOUBLE_EQ(p.getAlpha(), 5 / Km0);
    EXPECT_NE(p.H(), h);
    std::unique_ptr<thermo::ChemicalFormula> c(p.getFormula());
    EXPECT_NEAR(c->getM(), p.getM(), 1e-12);
    // Mole shares: O2 per H2 = Km M(H2) / M(O2).
    const double mix = 5 * 2.01588 / 31.9988;
    EXPECT_NEAR(p.getNOx(), mix / (mix + 1), 1e-6);
    EXPECT_NEAR(p.getGOx(), 5.0 / 6.0, 1e-15);

    Propellant copy(p);
    EXPECT_DOUBLE_EQ(copy.getKm(), 5);
    EXPECT_DOUBLE_EQ(copy.H(), p.H());

    // The combined mixture and formula read in place follow the ratio as
    // the owned copies do.
    const auto oxygenShare = [](const thermo::Mixture& m) {
        double g = 0;
        for (int i = 0; i < static_cast<int>(m.size()); ++i) {
            if (m._getSpecies(i).getSpecies()->getName() == "O2(L)") g += m._getSpecies(i).getG();
        }
        return g;
    };
    for (double Km : {5.0, 2.0, 8.0}) {
        SCOPED_TRACE(Km);
        p.assignKm(Km);
        EXPECT_NEAR(oxygenShare(p.mixture()), Km / (Km + 1), 1e-12);
        std::unique_ptr<thermo::Mixture> owned(p.getMixture());
        EXPECT_EQ(oxygenShare(*owned), oxygenShare(p.mixture()));
        std::unique_ptr<thermo::ChemicalFormula> f(p.getFormula());
        EXPECT_TRUE(*f == p.formula());
        EXPECT_EQ(p.getM(), p.formula().getM());
    }
}

// The molar mass is that of the exploded formula to the bit, whatever the
// sides hold: elements shared by several components and by both sides, a
// side of one component, and ratios far from the stoichiometric one.
TEST(Propellant, MolarMassIsThatOfTheExplodedFormula)
{
    loadStandard();
    struct Side {
        const char* name;
        double fraction;
    };
    struct Case {
        std::vector<Side> oxidizer, fuel;
        double Km;
    };
    const std::vector<Case> cases = {
        {{{"O2(L)", 1.0}}, {{"RP-1", 1.0}}, 2.6},
        {{{"N2O4(L)", 1.0}}, {{"CH6N2(L)", 1.0}}, 2.0},
        {{{"O2(L)", 0.7}, {"N2O4(L)", 0.3}}, {{"RP-1", 0.5}, {"CH4(L)", 0.3}, {"H2(L)", 0.2}}, 3.1},
        {{{"N2O4(L)", 0.9}, {"O2(L)", 0.1}}, {{"N2H4(L)", 0.6}, {"CH6N2(L)", 0.4}}, 0.05},
        {{{"O2(L)", 1.0}}, {{"H2(L)", 0.999}, {"CH4(L)", 0.001}}, 40.0},
    };
    for (const Case& c : cases) {
        Propellant p(c.Km);
        for (const Side& s : c.oxidizer) p.addComponent(Propellant::OXIDIZER, s.name, 0, 101325.0, s.fraction);
        for (const Side& s : c.fuel) p.addComponent(Propellant::FUEL, s.name, 0, 101325.0, s.fraction);
        Propellant q(p);
        EXPECT_EQ(p.getM(), q.formula().getM()) << c.oxidizer[0].name << "/" << c.fuel[0].name << " " << c.Km;
    }
}

TEST(Propellant, SideWithoutValenceIsAnError)
{
    loadStandard();
    struct Case {
        const char* oxidizer;
        const char* fuel;
        const char* side;
    };
    // Nitrogen and argon carry no valence: nothing to burn against.
    const Case cases[] = {{"N2", "H2", "oxidizer"}, {"O2", "Ar", "fuel"}, {"O2", "N2", "fuel"}};
    for (const Case& c : cases) {
        LogCapture log;
        Propellant p(1.0);
        p.addComponent(Propellant::OXIDIZER, c.oxidizer, 0, thermo::constants::p0, 1.0);
        p.addComponent(Propellant::FUEL, c.fuel, 0, thermo::constants::p0, 1.0);
        try {
            p.getKm0();
            ADD_FAILURE() << c.oxidizer << "/" << c.fuel;
        } catch (const thermo::Exception& e) {
            EXPECT_EQ(e.getType(), 0u);
            EXPECT_NE(std::string(e.getMessage()).find(std::string("sum of ") + c.side + " valences is equal to 0"),
                      std::string::npos)
                << e.getMessage();
        }
        EXPECT_NE(log.errors().find(c.side), std::string::npos);
        // Given as O/F the propellant needs no stoichiometry for its state.
        EXPECT_TRUE(std::isfinite(p.H()));
        EXPECT_EQ(code([&] { p.getAlpha(); }), 0u);
        Propellant byAlpha(1.0, true);
        byAlpha.addComponent(Propellant::OXIDIZER, c.oxidizer, 0, thermo::constants::p0, 1.0);
        byAlpha.addComponent(Propellant::FUEL, c.fuel, 0, thermo::constants::p0, 1.0);
        EXPECT_EQ(code([&] { byAlpha.H(); }), 0u);
    }
}

TEST(Propellant, NamesTemperaturesAndSides)
{
    LogCapture log;
    loadStandard();
    Propellant p(2.0);
    // A phase suffix the database lacks falls back to the crystal.
    const thermo::Species* al = p.addComponent(Propellant::FUEL, "AL(a)", 0, thermo::constants::p0, 0.5);
    EXPECT_EQ(al->getName(), "AL(cr)");
    EXPECT_NE(log.warnings().find("Unknown species \"AL(a)\". Replacing with \"AL(cr)\"."), std::string::npos);
    EXPECT_EQ(code([&] { p.addComponent(Propellant::FUEL, "NO-SUCH", 0, 1e5, 0.5); }), 4u);
    EXPECT_NE(log.errors().find("Unknown species \"NO-SUCH\". Please check the propellant definition."),
              std::string::npos);

    // A temperature the species' data do not hold is refused with their
    // range: liquid oxygen at another temperature is not the reactant asked
    // for. The reactant is not added.
    EXPECT_EQ(code([&] { p.addComponent(Propellant::OXIDIZER, "O2(L)", 50, 5e6, 1.0); }), 1u);
    EXPECT_NE(log.errors().find("Temperature T=50.00 K lies outside the data of species \"O2(L)\" (90.17 K only)"),
              std::string::npos)
        << log.errors();
    EXPECT_EQ(p.getComponent(Propellant::OXIDIZER)->size(), 0u);
    EXPECT_EQ(code([&] { p.addComponent(Propellant::FUEL, "H2", 30000, 5e6, 1.0); }), 1u);
    EXPECT_NE(log.errors().find("Temperature T=30000.00 K lies outside the data of species \"H2\" (200.00 K to "
                                "20000.00 K)"),
              std::string::npos)
        << log.errors();
    p.addComponent(Propellant::OXIDIZER, "O2(L)", 90.17, 5e6, 1.0);
    EXPECT_EQ(p.getComponent(Propellant::OXIDIZER)->_getSpecies(0).getT(), 90.17);
    EXPECT_EQ(p.getComponent(Propellant::OXIDIZER)->size() + p.getComponent(Propellant::FUEL)->size(), 2u);

    Mixture extra;
    extra.addSpecies("H2", 298.15, 1.0);
    p.addComponent(Propellant::FUEL, extra, 0.5);
    EXPECT_EQ(p.getComponent(Propellant::FUEL)->size(), 2u);
    EXPECT_EQ(p.getComponent(Propellant::OXIDIZER)->size(), 1u);
}

// Enthalpy of single components at several states, as mixtures and
// propellants compute it.
TEST(Propellant, ComponentEnthalpyAwayFromTheRecordState)
{
    const Database& db = standardWithCryogens();
    const thermo::Species* o2l = db.find("O2(L)");
    const thermo::Species* o2 = db.find("O2");
    const double M = o2l->getM();
    // Cp = M (1.6 + 0.002 (T - 80)) J/(mol K) in the fixture.
    auto heat = [M](double from, double to) {
        auto integral = [M](double T) { return M * (1.6 * T + 0.001 * (T - 80) * (T - 80)); };
        return integral(to) - integral(from);
    };
    // Density (T, p in MPa) = 1190 - 3 (T - 80) + 0.5 p.
    auto rho = [](double T, double p) { return 1190 - 3 * (T - 80) + 0.5 * p / 1e6; };
    auto work = [&](double T, double p) { return (p - 1e5) * 2 * M / 1000 / (rho(90.17, p) + rho(T, p)); };

    struct Case {
        const thermo::Species* s;
        double T, p, expected;
    };
    const double hf = o2l->getDHf298_15();
    const Case cases[] = {
        {o2l, 90.17, 101325, hf},
        {o2l, 85, 101325, hf + heat(90.17, 85)},
        {o2l, 95, 0, hf + heat(90.17, 95)},
        {o2l, 90.17, 5e6, hf + work(90.17, 5e6)},
        {o2l, 85, 5e6, hf + heat(90.17, 85) + work(85, 5e6)},
        // An ideal gas: no pressure term.
        {o2, 300, 101325, o2->H0(300)},
        {o2, 300, 2e6, o2->H0(300)},
        {o2, 300, 100000, o2->H0(300)},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Mixture m;
        m.addSpecies(c.s, c.T, c.p, 1.0);
        EXPECT_NEAR(m.H(), c.expected, 1e-6) << c.s->getName() << " " << c.T << " K " << c.p << " Pa";
        EXPECT_NEAR(m.H(0, false), c.expected, 1e-6);
        EXPECT_NEAR(m.H(0, true), c.expected, 1e-6);

        Propellant p(1.0);
        p.addComponent(Propellant::OXIDIZER, c.s->getName(), c.T, c.p, 1.0);
        p.addComponent(Propellant::FUEL, "H2(L)", 0, 0, 1.0);
        const double nFuel = p.getNFuel();
        EXPECT_NEAR(p.H(), p.getNOx() * c.expected + nFuel * db.find("H2(L)")->getDHf298_15(), 1e-6);
        EXPECT_EQ(log.warnings(), "");
    }
    EXPECT_THROW(Mixture().H(0, false), std::out_of_range);
}

TEST(Propellant, DensityFromTheComponentTables)
{
    standardWithCryogens();
    auto rhoO2 = [](double T, double p) { return 1190 - 3 * (T - 80) + 0.5 * p / 1e6; };
    auto rhoH2 = [](double T, double p) { return 77 - 1.2 * (T - 15) + 0.2 * p / 1e6; };
    struct Case {
        double Tox, pox, Tfuel, pfuel;
        double rhoOx, rhoFuel;
    };
    const Case cases[] = {
        {90.17, 101325, 20.27, 101325, rhoO2(90.17, 101325), rhoH2(20.27, 101325)},
        {85, 5e6, 18, 2e6, rhoO2(85, 5e6), rhoH2(18, 2e6)},
        // Off the grid: the nearest point of the table.
        {90.17, 20e6, 20.27, 50000, rhoO2(90.17, 10e6), rhoH2(20.27, 1e5)},
    };
    for (const Case& c : cases) {
        Propellant p(6.0);
        p.addComponent(Propellant::OXIDIZER, "O2(L)", c.Tox, c.pox, 1.0);
        p.addComponent(Propellant::FUEL, "H2(L)", c.Tfuel, c.pfuel, 1.0);
        EXPECT_NEAR(p.getRho(), 1 / (6.0 / 7 / c.rhoOx + 1.0 / 7 / c.rhoFuel), 1e-9) << c.Tox << " " << c.pox;
    }
    Propellant noTable(2.0);
    noTable.addComponent(Propellant::OXIDIZER, "O2(L)", 0, 0, 1.0);
    noTable.addComponent(Propellant::FUEL, "RP-1", 0, 0, 1.0);
    LogCapture log;
    EXPECT_EQ(code([&] { noTable.getRho(); }), 0u);
    EXPECT_NE(log.errors().find("Could not get density for RP-1 at T=298.150 K, p=0.101 MPa"), std::string::npos)
        << log.errors();
    Propellant empty(2.0);
    empty.addComponent(Propellant::OXIDIZER, "O2(L)", 0, 0, 1.0);
    EXPECT_EQ(empty.getRho(), 0.0);
}

} // namespace
