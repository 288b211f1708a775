// The heat of explosion of hydrogen and oxygen by both methods, against the
// heats of formation of water, and the caller's inputs left unchanged.
#include "LogCapture.h"
#include "PerformanceTesting.h"
#include "performance/explosion/HeatOfExplosion.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using explosion::HeatOfExplosion;
using testing_support::LogCapture;

// H2 + 1/2 O2 -> H2O at 298.15 K and constant volume, J per mole of H2:
// from the heats of formation of water vapour (-241.826 kJ/mol) and liquid
// water (-285.830 kJ/mol), dU = dH - dn_gas R T.
constexpr double RT = 8.314462618 * 298.15;
constexpr double H2_M = 0.00201588;
constexpr double PER_MOLE_TO_VAPOUR = 241826.0 - 0.5 * RT;
constexpr double PER_MOLE_TO_LIQUID = 285830.0 - 1.5 * RT;

// Oxygen-rich: every H2 burns, the excess O2 takes no part.
constexpr double H2_SHARE = 0.10;
constexpr double TO_VAPOUR = H2_SHARE / H2_M * PER_MOLE_TO_VAPOUR; // J/kg
constexpr double TO_LIQUID = H2_SHARE / H2_M * PER_MOLE_TO_LIQUID;

constexpr double RHO = 10.0;   // kg/m^3
constexpr double HOT = 1500.0; // K: water barely dissociated

thermo::Mixture reactants(double h2)
{
    performance_testing::loadDatabases();
    thermo::Mixture m(thermo::_Species::MASS);
    m.addSpecies("H2", 298.15, h2);
    m.addSpecies("O2", 298.15, 1.0 - h2);
    return m;
}

TEST(HeatOfExplosion, HydrogenAndOxygenByBothMethods)
{
    thermo::Mixture mixture = reactants(H2_SHARE);
    HeatOfExplosion hex(mixture);

    LogCapture log;
    std::map<std::string, std::string> none;
    const double liquid = hex.runExactMethod(RHO, HOT, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(LogCapture::count(log.warnings(), "Automatically added replacement H2O -> H2O(L)!"), 1u);
    EXPECT_EQ(hex.getDerivatives(), nullptr);
    ASSERT_NE(hex.getReaction(), nullptr);
    EXPECT_NEAR(hex.getReaction()->getT(), HOT, 1e-9);

    const std::map<std::string, std::string> vapour = {{"H2O", "H2O"}};
    const double gas = hex.runExactMethod(RHO, HOT, vapour);
    EXPECT_EQ(LogCapture::count(log.warnings(), "Automatically added"), 1u);

    const double diluted = hex.runInertDiluentMethod(RHO, 298.15);
    EXPECT_EQ(LogCapture::count(log.warnings(), "Included or omitted species are not defined."), 1u);
    ASSERT_NE(hex.getDerivatives(), nullptr);

    EXPECT_NEAR(liquid, TO_LIQUID, 0.005 * TO_LIQUID);
    EXPECT_NEAR(gas, TO_VAPOUR, 0.005 * TO_VAPOUR);
    // Burnt as a trace in argon the water stays vapour; the heat is per kg
    // of the reactants, not of the diluted mixture.
    EXPECT_NEAR(diluted, TO_VAPOUR, 0.02 * TO_VAPOUR);
}

// Argon is kept among the candidates whatever the caller's lists say; the
// lists themselves are not changed.
TEST(HeatOfExplosion, ArgonStaysACandidate)
{
    thermo::Mixture mixture = reactants(H2_SHARE);
    HeatOfExplosion hex(mixture);
    const std::vector<std::string> included = {"H2O", "H2", "O2"}, omitted = {"Ar", "OH"};
    LogCapture log;
    const double q = hex.runInertDiluentMethod(RHO, 298.15, included, omitted);
    EXPECT_EQ(included, (std::vector<std::string>{"H2O", "H2", "O2"}));
    EXPECT_EQ(omitted, (std::vector<std::string>{"Ar", "OH"}));
    EXPECT_EQ(LogCapture::count(log.warnings(), "\"Ar\" automatically added into the list of included species!"), 1u);
    EXPECT_EQ(LogCapture::count(log.warnings(), "\"Ar\" automatically removed into the list of omitted species!"), 1u);
    EXPECT_NEAR(q, TO_VAPOUR, 0.02 * TO_VAPOUR);
}

TEST(HeatOfExplosion, StoichiometricTraceInArgonConverges)
{
    // A stoichiometric trace leaves both reactants to fade to the traces
    // their rounding allows; the equilibrium still converges and gives the
    // heat of the water formed.
    const double h2 = 2 * 2.01588 / (2 * 2.01588 + 31.9988);
    thermo::Mixture mixture = reactants(h2);
    HeatOfExplosion hex(mixture);
    const double expected = h2 / H2_M * PER_MOLE_TO_VAPOUR;
    EXPECT_NEAR(hex.runInertDiluentMethod(RHO, 298.15), expected, 0.02 * expected);
}

} // namespace
