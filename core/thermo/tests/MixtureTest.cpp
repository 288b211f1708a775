// Mixtures: fraction bookkeeping, merging, composition, density and the
// ideal-gas mixture.
#include "DataFiles.h"
#include "LogCapture.h"
#include "ThermoTesting.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/GasMixture.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace testing_support;
using thermo::_Species;
using thermo::Database;
using thermo::Mixture;

const thermo::Species* species(const char* name) { return Database::getInstance()->find(name); }

class MixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standardWithCryogens();
    }
};

TEST_F(MixtureTest, EnteredFractionsAreCheckedAndTheOtherKindDerived)
{
    const double MH2 = species("H2")->getM(), MO2 = species("O2")->getM();
    struct Case {
        _Species::FractionType kind;
        double a, b;       // entered fractions of H2 and O2
        unsigned failure;  // code without normalizing, 0 when accepted
        const char* logged;
        double g0, r0;     // H2 after the check (with normalizing)
    };
    const double ra = (1.0 / 3 / MH2) / (1.0 / 3 / MH2 + 2.0 / 3 / MO2);
    const Case cases[] = {
        {_Species::MASS, 0.3, 0.6, 5, "Invalid sum of mass fractions 0.900", 1.0 / 3, ra},
        {_Species::MOLAR, 0.25, 0.7, 6, "Invalid sum of mole fractions 0.950", 0.25 * MH2 / (0.25 * MH2 + 0.7 * MO2),
         0.25 / 0.95},
        // Within 1e-5 of 1: accepted as entered.
        {_Species::MASS, 1.0 / 3, 2.0 / 3 + 9e-6, 0, "", 1.0 / 3,
         (1.0 / 3 / MH2) / (1.0 / 3 / MH2 + (2.0 / 3 + 9e-6) / MO2)},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Mixture m(c.kind);
        m.addSpecies("H2", c.a);
        m.addSpecies("O2", c.b);
        EXPECT_EQ(code([&] { m.getMassFraction(0); }), c.failure ? c.failure : 999u);
        EXPECT_NE(log.errors().find(c.logged), std::string::npos) << log.errors();
        m.checkFractions(true);
        EXPECT_NEAR(m.getMassFraction(0), c.g0, 1e-12);
        EXPECT_NEAR(m.getMolarFraction(0), c.r0, 1e-12);
        EXPECT_NEAR(m.getMassFraction(0) + m.getMassFraction(1), c.failure ? 1.0 : c.a + c.b, 1e-12);
    }

    Mixture empty;
    EXPECT_EQ(code([&] { empty.checkFractions(false); }), 5u);
    empty.checkFractions(true);
    EXPECT_EQ(empty.getRho(), 0.0);
    // Nothing to scale to 1: an error, not a mixture of NaN.
    Mixture zero;
    zero.addSpecies("H2", 0.0);
    EXPECT_EQ(code([&] { zero.checkFractions(true); }), 5u);
    EXPECT_EQ(code([&] { zero.getMassFraction(3); }), 5u);
    zero.setFraction(0, 1.0);
    EXPECT_EQ(code([&] { zero.getMassFraction(3); }), 4u);
}

TEST_F(MixtureTest, MergingScalesAndSumsOrAppends)
{
    Mixture a;
    a.addSpecies("H2", 298.15, 0.4);
    a.addSpecies("O2", 298.15, 0.6);
    a.checkFractions(false);
    Mixture b;
    b.addSpecies("O2", 298.15, 1.0);

    Mixture same(a);
    same.addMixture(b, 0.25);
    ASSERT_EQ(same.size(), 2u);
    EXPECT_NEAR(same.getMassFraction(0), 0.75 * 0.4, 1e-15);
    EXPECT_NEAR(same.getMassFraction(1), 0.75 * 0.6 + 0.25, 1e-15);
    EXPECT_NEAR(same.getMolarFraction(0), (0.3 / 2.01588) / (0.3 / 2.01588 + 0.7 / 31.9988), 1e-5);

    Mixture warm;
    warm.addSpecies("O2", 500, 1.0);
    Mixture other(a);
    other.addMixture(warm, 0.5);
    EXPECT_EQ(other.size(), 3u);
    EXPECT_EQ(other._getSpecies(2).getT(), 500);
    Mixture ignoring(a);
    ignoring.addMixture(warm, 0.5, true);
    EXPECT_EQ(ignoring.size(), 2u);
    EXPECT_NEAR(ignoring.getMassFraction(1), 0.8, 1e-15);

    // A fresh mixture filled by shares that sum to 1 is not scaled.
    Mixture fresh;
    fresh.addMixture(a, 0.5);
    fresh.addMixture(warm, 0.5);
    EXPECT_NEAR(fresh.getMassFraction(0), 0.2, 1e-15);
    EXPECT_NEAR(fresh.getMassFraction(2), 0.5, 1e-15);
}

// A merge by name leaves the result holding the database's own species of
// each name, however often its source was merged before: a species of
// another database is looked up again, and one the database no longer holds
// is not found.
TEST_F(MixtureTest, MergingByNameHoldsTheDatabasesOwnSpecies)
{
    std::unique_ptr<Database> other(Database::preloadDatabase(STANDARD_THERMO));
    Mixture source;
    source.addSpecies("H2O", 1000.0, 0.5);
    source.addSpecies("O2", 1000.0, 0.5);
    Mixture first;
    first.addMixture(source, 1.0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.getSpecies(0), species("H2O"));

    const thermo::Species* foreign = other->find("OH");
    ASSERT_NE(foreign, species("OH"));
    source.addSpecies(foreign, 1000.0, thermo::constants::p0, 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        Mixture merged;
        merged.addMixture(source, 1.0);
        ASSERT_EQ(merged.size(), 3u);
        EXPECT_EQ(merged.getSpecies(2), species("OH"));
    }

    std::unique_ptr<thermo::Species> removed(Database::getInstance()->remove("H2O", false));
    ASSERT_TRUE(removed);
    LogCapture log;
    Mixture after;
    EXPECT_EQ(code([&] { after.addMixture(first, 1.0); }), 4u);
}

TEST_F(MixtureTest, DensityOfSetValuesAndTables)
{
    Mixture m;
    m.addSpecies("O2(L)", 90.17, 1e6, 0.5);
    m.addSpecies("H2(L)", 20.27, 1e6, 0.5);
    const double rhoO2 = 1190 - 3 * 10.17 + 0.5, rhoH2 = 77 - 1.2 * 5.27 + 0.2;
    EXPECT_NEAR(m.getRho(), 1 / (0.5 / rhoO2 + 0.5 / rhoH2), 1e-9);

    m._getSpecies(species("H2(L)")).setRho(100);
    EXPECT_NEAR(m.getRho(), 1 / (0.5 / rhoO2 + 0.5 / 100), 1e-9);
    // A copy keeps the set density.
    Mixture copy(m);
    EXPECT_NEAR(copy.getRho(), m.getRho(), 1e-12);
    std::unique_ptr<std::vector<_Species*>> parts(m._copyAllSpecies());
    EXPECT_EQ((*parts)[1]->getRho(), 100);
    for (_Species* s : *parts) thermo::deleteSpecies(s);

    // Off the table's temperatures: its nearest point.
    m.setTWithoutCheck(120);
    EXPECT_NEAR(m.getRho(), 1 / (0.5 / (1190 - 3 * 20.0 + 0.5) + 0.5 / 100), 1e-9);
    // Assigned over, a mixture reuses its components' storage: a density set
    // before does not come back with the next component.
    copy = Mixture();
    copy.addSpecies("H2(L)", 20.27, 1e6, 1.0);
    EXPECT_EQ(copy._getSpecies(0).getRho(), 0.0);
    EXPECT_NEAR(copy.getRho(), rhoH2, 1e-9);

    Mixture gas;
    gas.addSpecies("N2", 1.0);
    LogCapture log;
    EXPECT_EQ(code([&] { gas.getRho(); }), 0u);
    EXPECT_NE(log.errors().find("Could not get density for N2 at T=298.150 K, p=0.101 MPa"), std::string::npos);
}

TEST_F(MixtureTest, ComponentsAreFoundReplacedAndRemoved)
{
    Mixture m;
    m.addSpecies("O2", 0.5);
    m.addSpecies("H2O(L)", 300, 0.25);
    m.addSpecies("O2-", 0.25);
    EXPECT_EQ(code([&] { m.replaceSpecies("N2", "O2"); }), 4u);
    EXPECT_EQ(code([&] { m.replaceSpecies("O2", "NO-SUCH"); }), 4u);
    EXPECT_EQ(m.replaceSpecies("O2", "N2"), 0u);
    EXPECT_EQ(m.getSpecies(0)->getName(), "N2");
    EXPECT_EQ(code([&] { m._getSpecies(species("O2")); }), 4u);
    m.addSpecies("N2", 0.0);
    EXPECT_EQ(code([&] { m._getSpecies(species("N2")); }), 0u);

    m.removeIons();
    ASSERT_EQ(m.size(), 3u);
    // Renormalised: 0.5 and 0.25 of 0.75.
    EXPECT_NEAR(m.getMassFraction(0), 2.0 / 3, 1e-12);
    m.removeCondensed(350);
    EXPECT_EQ(m.size(), 3u);
    m.removeCondensed(1000);
    EXPECT_EQ(m.size(), 2u);
    EXPECT_NEAR(m.getMassFraction(0), 1.0, 1e-12);
}

TEST_F(MixtureTest, FormulaMolarMassValenceAndEquivalenceRatio)
{
    Mixture m(_Species::MOLAR);
    m.addSpecies("H2", 2.0 / 3);
    m.addSpecies("O2", 1.0 / 3);
    std::unique_ptr<thermo::ChemicalFormula> f(m.copyFormula());
    ASSERT_EQ(f->size(), 2u);
    EXPECT_NEAR((*f)[0].getNumber(), 4.0 / 3, 1e-15);
    EXPECT_NEAR((*f)[1].getNumber(), 2.0 / 3, 1e-15);
    EXPECT_NEAR(m.getM(), f->getM(), 1e-12);
    EXPECT_NEAR(m.getMm(), (2 * 2.01588 + 31.9988) / 3 / 1000, 1e-9);
    EXPECT_NEAR(m.getValence(), 0, 1e-12);
    EXPECT_NEAR(m.getEquivalenceRatio(), 1.0, 1e-12);
    std::vector<thermo::Atom::TYPE> noHydrogen = {(*f)[0].getType()};
    EXPECT_EQ(code([&] { m.getEquivalenceRatio(noHydrogen); }), 0u);

    Mixture withSolid(_Species::MOLAR);
    withSolid.addSpecies("H2", 0.75);
    withSolid.addSpecies("AL2O3(a)", 0.25);
    EXPECT_NEAR(withSolid.getMm2(), withSolid.getMm() / 0.75, 1e-15);
}

TEST_F(MixtureTest, IdealGasMixture)
{
    thermo::GasMixture air(300, 101325, _Species::MOLAR);
    air.addSpecies("N2", 0.79);
    air.addSpecies("O2", 0.21);
    const double M = 0.79 * 28.0134 + 0.21 * 31.9988;
    EXPECT_NEAR(air.getM(), M, 1e-9);
    EXPECT_NEAR(air.getRho(), M / 1000 * 101325 / (thermo::constants::R * 300), 1e-12);
    EXPECT_NEAR(air.R(), thermo::constants::R / (M / 1000), 1e-9);
    const double cp = 0.79 * species("N2")->Cp0(300) + 0.21 * species("O2")->Cp0(300);
    EXPECT_NEAR(air.Cp0(), cp, 1e-12);
    EXPECT_NEAR(air.k(), 1.4, 0.002);
    EXPECT_NEAR(air.a(), 347.7, 0.1);
    thermo::GasMixture copy(air);
    EXPECT_EQ(copy.getRho(), air.getRho());

    air.addSpecies("H2O(L)", 300, 0.0);
    LogCapture log;
    EXPECT_EQ(code([&] { air.Cp0(); }), 7u);
    EXPECT_NE(log.errors().find("Condensed species H2O(L) in gas mixture"), std::string::npos);
}

} // namespace
