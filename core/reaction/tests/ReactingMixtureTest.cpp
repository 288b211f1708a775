// The reacting mixture: elements, candidates and their selection, the
// transition products of two condensed phases, copies, and the frozen
// composition moved to another temperature or enthalpy.
#include "LogCapture.h"
#include "ThermoTesting.h"
#include "ReactionTesting.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/StandardState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace reaction_testing;
using testing_support::code;
using reaction::Equilibrium;
using reaction::ReactingMixture;
using thermo::ChemicalElement;

std::unique_ptr<thermo::Mixture> hydrogenAndOxygen()
{
    auto m = std::make_unique<thermo::Mixture>(thermo::_Species::MOLAR);
    m->addSpecies("H2", 0.6);
    m->addSpecies("O2", 0.4);
    return m;
}

std::vector<std::string> candidateNames(ReactingMixture& m)
{
    std::vector<std::string> names;
    for (std::size_t c = 0; c < m.getCandidateCount(); ++c) names.push_back(m.candidate(c)->getName());
    return names;
}

std::string elementSymbols(const ReactingMixture& m)
{
    std::string s;
    for (const ChemicalElement& e : m.getElements()) s += ChemicalElement::getName(e.getType()) + " ";
    return s;
}

bool contains(const std::vector<std::string>& v, const std::string& name)
{
    return std::find(v.begin(), v.end(), name) != v.end();
}

TEST(ReactingMixture, ElementsCandidatesAndTheirSelection)
{
    loadStandard();
    auto reactants = hydrogenAndOxygen();
    ReactingMixture plain(*reactants, true, false);
    EXPECT_EQ(elementSymbols(plain), "H O ");
    // Material balance: grams of each element in one mole of reactants.
    EXPECT_NEAR(plain.b(0), 1.2 * 1.00794, 1e-9);
    EXPECT_NEAR(plain.bAtoms(1), 0.8, 1e-12);

    std::vector<std::string> names = candidateNames(plain);
    EXPECT_TRUE(contains(names, "OH"));
    EXPECT_FALSE(contains(names, "H2O+"));
    EXPECT_FALSE(contains(names, "N2")) << "no element of the reactants";
    // Gases first, in name order.
    EXPECT_EQ(names.front(), "H");
    EXPECT_FALSE(plain.candidate(0)->isCondensed());

    ReactingMixture ionized(*reactants, true, true);
    EXPECT_EQ(elementSymbols(ionized), "E H O ");
    names = candidateNames(ionized);
    EXPECT_EQ(std::count(names.begin(), names.end(), "e-"), 1);
    EXPECT_TRUE(contains(names, "H2O+"));
    // The set of a reset leaves out ions unless allowed, and condensed products.
    ionized.setIons(false);
    ionized.reset();
    for (std::size_t j = 0; j < ionized.size(); ++j) {
        EXPECT_FALSE(ionized.product(j)->isIon()) << ionized.getName(j);
        EXPECT_FALSE(ionized.isCondensed(j)) << ionized.getName(j);
    }

    // Included names restrict the candidates; an omitted name wins.
    ReactingMixture restricted(*reactants, true, false);
    restricted.setSpecies({"H2O", "H2", "O2"}, {"O2"});
    names = candidateNames(restricted);
    EXPECT_EQ(names, (std::vector<std::string>{"H2", "H2O"}));
    EXPECT_EQ(restricted.size(), 2u);
}

TEST(ReactingMixture, TwoCondensedPhasesOfOneFormulaBecomeThreeTransitionProducts)
{
    loadStandard();
    auto reactants = hydrogenAndOxygen();
    ReactingMixture m(*reactants, true, false);
    struct Expected {
        const char* name;
        int phase;
        double Tmin, Tmax;
    };
    const thermo::Species* ice = thermo::Database::getInstance()->find("H2O(cr)");
    const thermo::Species* liquid = thermo::Database::getInstance()->find("H2O(L)");
    const Expected expected[] = {{"H2O(cr)", 99, ice->getMinimalT(), 272.65},
                                 {"H2O(L)", 101, 273.65, liquid->getMaximalT()},
                                 {"H2O(transit)", 100, 272.65, 273.65}};
    const std::vector<std::string> names = candidateNames(m);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(std::count(names.begin(), names.end(), e.name), 1);
        const auto c = static_cast<std::size_t>(std::find(names.begin(), names.end(), e.name) - names.begin());
        reaction::Product* p = m.candidate(c);
        EXPECT_EQ(p->getCondensed(), e.phase);
        EXPECT_NEAR(p->getMinimalT(), e.Tmin, 1e-9);
        EXPECT_NEAR(p->getMaximalT(), e.Tmax, 1e-9);
    }
    // Without condensed products there are none.
    ReactingMixture gasOnly(*reactants, false, false);
    for (const std::string& name : candidateNames(gasOnly)) EXPECT_EQ(name.find('('), std::string::npos) << name;
}

TEST(ReactingMixture, MissingElectronWithIonsIsAnError)
{
    loadStandard();
    testing_support::LogCapture log;
    thermo::Database::getInstance()->remove("e-", true);
    auto reactants = hydrogenAndOxygen();
    EXPECT_EQ(code([&] { ReactingMixture m(*reactants, true, true); }), 4u);
    EXPECT_NE(log.errors().find("e-"), std::string::npos);
    EXPECT_EQ(code([&] { ReactingMixture m(*reactants, true, false); }), 999u);
}

// Mixtures of one element list share their candidates, but never past a
// change of the database: a removed species is no candidate of the next
// mixture, and one loaded again is.
TEST(ReactingMixture, CandidatesFollowTheDatabase)
{
    loadStandard();
    auto reactants = hydrogenAndOxygen();
    ReactingMixture before(*reactants, true, false);
    ASSERT_TRUE(contains(candidateNames(before), "HO2"));
    ReactingMixture same(*reactants, true, false);
    EXPECT_EQ(candidateNames(same), candidateNames(before));

    thermo::Database::getInstance()->remove("HO2", true);
    ReactingMixture without(*reactants, true, false);
    EXPECT_FALSE(contains(candidateNames(without), "HO2"));
    EXPECT_EQ(without.getCandidateCount() + 1, before.getCandidateCount());

    loadStandard(); // new species: the reactants are taken again
    reactants = hydrogenAndOxygen();
    ReactingMixture again(*reactants, true, false);
    EXPECT_TRUE(contains(candidateNames(again), "HO2"));
}

// Water condensing at 273.15 K, in the middle of the band of ice and liquid.
TEST(ReactingMixture, ResultingMixtureSplitsABandProductIntoItsPhases)
{
    loadStandard();
    auto reactants = hydrogenAndOxygen();
    Equilibrium e(*reactants, true, false);
    e.setPT(101325, 273.15);
    e.solve();
    ASSERT_TRUE(e.isConverged());
    std::unique_ptr<ReactingMixture> m(e.copyReactingMixture(true, true));
    ASSERT_EQ(m->size() - m->getFirstCondensed(), 1u);
    const std::size_t band = m->getFirstCondensed();
    EXPECT_EQ(m->getName(band), "H2O(transit)");
    const double x = m->n(band) / m->getN();

    std::unique_ptr<thermo::Mixture> products(m->copyResultingMixture());
    double ice = 0, liquid = 0, sum = 0;
    for (unsigned i = 0; i < products->size(); ++i) {
        const std::string name = products->getSpecies(static_cast<int>(i))->getName();
        const double r = products->getMolarFraction(static_cast<int>(i));
        sum += r;
        if (name == "H2O(cr)") ice = r;
        if (name == "H2O(L)") liquid = r;
    }
    EXPECT_NEAR(ice, 0.5 * x, 1e-12);
    EXPECT_NEAR(liquid, 0.5 * x, 1e-12);
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_NEAR(products->getMm(), m->getMm(), 1e-12);

    std::unique_ptr<std::vector<const thermo::Species*>> condensed(m->copyAllCondensedSpecies());
    ASSERT_EQ(condensed->size(), 2u);
    EXPECT_EQ((*condensed)[0]->getName(), "H2O(cr)");
    EXPECT_EQ((*condensed)[1]->getName(), "H2O(L)");
}

TEST(ReactingMixture, CopyTakesTheStateAndLeavesTheSourceAlone)
{
    loadStandard();
    auto reactants = hydrogenAndOxygen();
    Equilibrium e(*reactants, true, false);
    e.setPT(101325, 300);
    e.solve();
    std::unique_ptr<ReactingMixture> source(e.copyReactingMixture(true, true));
    ASSERT_LT(source->getFirstCondensed(), source->size());
    const double n0 = source->n(0), T0 = source->T(0), H = source->getH();

    ReactingMixture copy(*source);
    EXPECT_EQ(copy.size(), source->size());
    EXPECT_EQ(copy.n(0), n0);
    EXPECT_EQ(copy.getH(), H);
    copy.setN(0, 2 * n0);
    copy.setT(1000);
    EXPECT_EQ(source->n(0), n0);
    EXPECT_EQ(source->T(0), T0);

    // Without its condensed products the copy's counts fit its set.
    ReactingMixture gases(*source, false, true);
    EXPECT_EQ(gases.size(), source->getFirstCondensed());
    EXPECT_EQ(gases.getFirstCondensed(), gases.size());
}

// The gases of a set evaluated together, by temperature band, and the small
// gases of a hot start through their own bands: each gas's values must be
// those of its own evaluation, to the bit, whichever pass gave them; a pass
// over some groups of four leaves the other gases their values.
TEST(ReactingMixture, GasesEvaluatedTogetherTakeTheirOwnValues)
{
    loadStandard();
    thermo::Mixture reactants(thermo::_Species::MOLAR);
    reactants.addSpecies("CH4", 0.3);
    reactants.addSpecies("O2", 0.5);
    reactants.addSpecies("N2", 0.2);
    ReactingMixture m(reactants, false, false);
    m.reset();
    ASSERT_TRUE(m.tableGases());
    const reaction::CandidateTable& t = m.table();
    const std::size_t ng = m.getFirstCondensed();
    // Many groups of four and a last one that is not whole.
    ASSERT_GT(ng, 40u);
    ASSERT_NE(0u, ng % 4);
    using F = reaction::ProductField;
    const auto expectOwn = [&](std::uint32_t c, double T, const char* pass) {
        thermo::StandardState own;
        ASSERT_TRUE(t.evaluate(c, thermo::TemperaturePowers(T), own));
        const double values[] = {own.G0_tilde, own.H0_tilde, own.S0_tilde, own.Cp0_tilde};
        const std::size_t fields[] = {F::G_TILDE, F::H_TILDE, F::S_TILDE, F::CP_TILDE};
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(0, std::memcmp(&values[f], &m.field(fields[f])[c], sizeof(double)))
                << pass << ": " << t.entry(c).name << " at " << T << " K, field " << fields[f];
        }
    };
    const double temperatures[] = {350.0, 999.5, 1000.5, 2718.3, 3672.37, 5990.0};
    for (double T : temperatures) {
        ASSERT_NE(nullptr, t.gasBands().find(T)) << T;
        ASSERT_TRUE(m.evaluateGases(T));
        for (std::size_t j = 0; j < ng; ++j) expectOwn(m.setEntries()[j], T, "all gases");
    }

    // Groups 1 and 3 and the gases after the last whole group move to
    // 2500 K; the rest stay at 1500 K.
    ASSERT_TRUE(m.evaluateGases(1500.0));
    const std::uint32_t groups[] = {4, 12};
    ASSERT_TRUE(m.evaluateGasGroups(2500.0, groups, 2));
    const std::size_t whole = ng & ~std::size_t(3);
    for (std::uint32_t c = 0; c < ng; ++c) {
        const bool moved = (c >= 4 && c < 8) || (c >= 12 && c < 16) || c >= whole;
        expectOwn(c, moved ? 2500.0 : 1500.0, "groups");
    }

    const std::vector<std::uint32_t>& small = t.smallGases();
    ASSERT_GT(small.size(), 4u);
    m.keepGases(small);
    for (double T : temperatures) {
        ASSERT_NE(nullptr, t.smallGasBands().find(T)) << T;
        ASSERT_TRUE(m.evaluateGases(T));
        for (std::uint32_t c : small) expectOwn(c, T, "small gases");
    }
}

// Enthalpy of a frozen composition back to its temperature; nitrogen's
// enthalpy is 0 at 298.15 K, where a relative test of it never ends.
TEST(ReactingMixture, TemperatureOfAnEnthalpy)
{
    loadStandard();
    thermo::Mixture nitrogen(thermo::_Species::MOLAR);
    nitrogen.addSpecies("N2", 1.0);
    Equilibrium e(nitrogen, false, false);
    e.setPT(101325, 1000);
    e.solve();
    std::unique_ptr<ReactingMixture> m(e.copyReactingMixture(true, true));
    const double H1000 = m->getH();
    m->setT(3000);
    EXPECT_NEAR(m->setH(H1000), 1000, 0.05);
    EXPECT_NEAR(m->setH(0.0), 298.15, 0.05);
    EXPECT_NEAR(m->getH(), 0.0, 1.0);
    // No temperature of the data gives it: an error, not an endless search.
    EXPECT_EQ(code([&] { m->setH(1e9); }), 1u);
}

} // namespace

namespace {

// The standard data file with one line of a record replaced, in a scratch file.
std::string damagedThermo(const std::string& name, unsigned lineNumber, const std::string& from, const std::string& to)
{
    std::ifstream in(ZORVAN_RESOURCES_DIR "/thermo.inp", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (unsigned n = 1; n < lineNumber; ++n) start = text.find('\n', start) + 1;
    const std::size_t at = text.find(from, start);
    if (at == std::string::npos || at > text.find('\n', start)) throw std::logic_error("no " + from);
    text.replace(at, from.size(), to);
    const std::string path = ::testing::TempDir() + "damaged_" + name + "_" + std::to_string(::getpid()) + ".inp";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A record the data file holds but that could not be read is no quiet gap:
// when its elements all take part in the reactants it would have been a
// product, and the equilibrium stops naming it; other reactants run on.
TEST(ReactingMixture, AnUnreadableRecordOfAPossibleProductStopsTheEquilibrium)
{
    struct Case {
        const char* name;
        unsigned line; // of the damage in the standard file
        const char* from;
        const char* to;
    };
    const std::vector<Case> cases = {
        {"a damaged coefficient", 2674, "4.943650540D+04", "4.94365?540D+04"},
        {"a damaged formula", 2672, "C   1.00O   2.00", "Q   1.00O   2.00"},
        {"a damaged temperature range", 2673, "    200.000   1000.000", "    200.0x0   1000.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = damagedThermo("co2", c.line, c.from, c.to);
        testing_support::LogCapture log;
        thermo::Database::loadDatabase(file.c_str(), true);
        EXPECT_EQ(thermo::Database::getInstance()->find("CO2"), nullptr);

        auto methane = std::make_unique<thermo::Mixture>(thermo::_Species::MOLAR);
        methane->addSpecies("CH4", 0.3);
        methane->addSpecies("O2", 0.7);
        try {
            ReactingMixture m(*methane, true, false);
            ADD_FAILURE() << "an equilibrium without CO2";
        } catch (const thermo::Exception& e) {
            EXPECT_EQ(e.getType(), 4u);
            EXPECT_EQ(std::string(e.what()).rfind("Species CO2 could not be read from " + file + " (line 2671)", 0),
                      0u)
                << e.what();
            EXPECT_NE(log.errors().find(e.what()), std::string::npos);
        }
        // Hydrogen and oxygen never make CO2.
        auto reactants = hydrogenAndOxygen();
        EXPECT_EQ(code([&] { ReactingMixture m(*reactants, true, false); }), 999u);
        std::remove(file.c_str());
    }
    loadStandard();
}

// A reactant whose record could not be read is named with the file and the
// line, not as an unknown species.
TEST(ReactingMixture, AnUnreadableReactantIsNamedWithItsRecord)
{
    const std::string file = damagedThermo("ch4", 2500, "C   1.00H   4.00", "C   1.00H   x.00");
    testing_support::LogCapture log;
    thermo::Database::loadDatabase(file.c_str(), true);
    auto m = std::make_unique<thermo::Propellant>(3.0);
    try {
        m->addComponent(thermo::Propellant::FUEL, "CH4", 0.0, 101325.0, 1.0);
        ADD_FAILURE() << "CH4 taken";
    } catch (const thermo::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Species CH4 could not be read from " + file + " (line 2499)");
    }
    try {
        m->addComponent(thermo::Propellant::FUEL, "NO-SUCH", 0.0, 101325.0, 1.0);
        ADD_FAILURE() << "NO-SUCH taken";
    } catch (const thermo::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Unknown species \"NO-SUCH\"");
    }
    std::remove(file.c_str());
    loadStandard();
}

} // namespace
