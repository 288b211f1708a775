// The enthalpy of a mixture of fixed composition at one temperature after
// another, against the mixture's own setT and H.
#include "DataFiles.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/FrozenEnthalpy.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using thermo::Database;
using thermo::FrozenEnthalpy;
using thermo::Mixture;

// Temperatures within the data, on the common interval bounds and just off
// them, below the gases' 200 K, and above most of the data.
std::vector<double> temperatures()
{
    std::vector<double> t = {90.0,   150.0,  199.99, 200.0,   200.0001, 298.15, 300.0,   450.5,   999.999999,
                             1000.0, 1000.0000000001, 1234.5678, 1499.99, 1500.0, 2999.0, 6000.0, 6000.001, 19999.0,
                             20000.0, 20001.0};
    for (double T = 210.0; T < 3000.0; T += 97.3) t.push_back(T);
    return t;
}

// Compares the frozen enthalpy of m with its own H() after setT at every
// temperature: the same value to the last bit, refused where setT refuses.
void compareEverywhere(Mixture& m, const std::vector<double>& Ts, unsigned& compared, unsigned& refused)
{
    m.checkFractions(false);
    const FrozenEnthalpy frozen(m);
    for (double T : Ts) {
        bool accepted = true;
        try {
            m.setT(T);
        } catch (const thermo::Exception&) {
            accepted = false;
        }
        bool thrown = false;
        double expected = 0;
        if (accepted) {
            try {
                expected = m.H();
            } catch (const thermo::Exception&) {
                thrown = true;
            }
        }
        double h = -1.0;
        bool answered = false, threw = false;
        try {
            answered = frozen.H(T, h);
        } catch (const thermo::Exception&) {
            threw = true;
        }
        const std::string where = "T " + std::to_string(T) + " mixture of " + m.getSpecies(0)->getName();
        if (!accepted) {
            // Refused, or failed on a component met before the refused one.
            EXPECT_FALSE(answered) << where;
            EXPECT_EQ(h, -1.0) << where;
            ++refused;
        } else if (thrown) {
            EXPECT_TRUE(threw) << where;
        } else {
            ASSERT_TRUE(answered) << where;
            EXPECT_EQ(std::memcmp(&h, &expected, sizeof h), 0) << where << ": " << h << " vs " << expected;
            ++compared;
        }
    }
}

// Every species of the standard data: the gases in mixtures of 25 with
// uneven fractions, so that every term counts; every other species
// (condensed phases, species known at one temperature, species with
// property tables) on its own beside two gases.
TEST(FrozenEnthalpy, EveryValueIsTheMixturesOwnToTheBit)
{
    Database& db = testing_support::standardWithCryogens();
    ASSERT_GT(db.size(), 100u);
    const std::vector<double> Ts = temperatures();
    unsigned compared = 0, refused = 0, others = 0;
    std::vector<const thermo::Species*> gases;
    for (unsigned i = 0; i < db.size(); ++i) {
        const thermo::Species* s = db[i];
        if (!s->isCondensed() && !s->isSingleTemperature()) {
            gases.push_back(s);
            continue;
        }
        Mixture m(thermo::_Species::MOLAR);
        m.addSpecies(s, 0.2);
        m.addSpecies("CO2", 0.5);
        m.addSpecies("H", 0.3);
        compareEverywhere(m, Ts, compared, refused);
        ++others;
    }
    for (std::size_t first = 0; first < gases.size(); first += 25) {
        const std::size_t n = std::min<std::size_t>(25, gases.size() - first);
        const double total = double(n * (n + 1) / 2);
        Mixture m(thermo::_Species::MOLAR);
        for (std::size_t i = 0; i < n; ++i) m.addSpecies(gases[first + i], (1.0 + double(i)) / total);
        compareEverywhere(m, Ts, compared, refused);
    }
    // Both kinds of answer, over both kinds of species, are met.
    EXPECT_GT(gases.size(), 100u);
    EXPECT_GT(others, 20u);
    EXPECT_GT(compared, 500u);
    EXPECT_GT(refused, 50u);
}

// The composition and pressures are read when made: a later change of the
// mixture does not reach the values.
TEST(FrozenEnthalpy, KeepsTheCompositionItWasMadeFrom)
{
    testing_support::standardWithCryogens();
    Mixture m(thermo::_Species::MOLAR);
    m.addSpecies("H2O", 0.25);
    m.addSpecies("CO2", 0.75);
    m.checkFractions(false);
    const FrozenEnthalpy frozen(m);
    m.setT(900.0);
    const double before = m.H();
    m.setFraction(0, 0.5);
    m.setFraction(1, 0.5);
    double h = 0;
    ASSERT_TRUE(frozen.H(900.0, h));
    EXPECT_EQ(h, before);
}

// Made from another with other fractions, an enthalpy is the one made
// afresh with those fractions, to the bit, refused at the same temperatures;
// the one it was made from keeps its own fractions, even when it is added
// to afterwards.
TEST(FrozenEnthalpy, OtherFractionsOnTheSameComponents)
{
    testing_support::standardWithCryogens();
    const char* names[] = {"H2O", "CO2", "CO", "H2", "OH", "C(gr)"};
    const double first[] = {0.3, 0.25, 0.2, 0.1, 0.1, 0.05};
    const double second[] = {0.05, 0.1, 0.15, 0.2, 0.3, 0.2};
    auto made = [&](const double* r) {
        Mixture m(thermo::_Species::MOLAR);
        for (std::size_t i = 0; i < 6; ++i) m.addSpecies(names[i], r[i]);
        m.checkFractions(false);
        return FrozenEnthalpy(m);
    };
    FrozenEnthalpy original = made(first);
    const FrozenEnthalpy fresh = made(second);
    const FrozenEnthalpy other(original, second);
    ASSERT_EQ(other.size(), fresh.size());
    for (std::size_t i = 0; i < other.size(); ++i) EXPECT_EQ(other.species(i), fresh.species(i));
    const FrozenEnthalpy before = made(first);
    original.add(*thermo::Database::getInstance()->find("N2"), 0.0, 1e5);
    for (double T : temperatures()) {
        double a = -1, b = -1, c = -1, d = -1;
        const bool ok = fresh.H(T, a);
        EXPECT_EQ(other.H(T, b), ok) << T;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << T << ": " << b << " vs " << a;
        EXPECT_EQ(before.H(T, c), original.H(T, d)) << T;
        EXPECT_EQ(std::memcmp(&c, &d, sizeof c), 0) << T << ": " << d << " vs " << c;
    }
}

} // namespace
