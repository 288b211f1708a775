#include "FlownetTesting.h"

#include "flownet/Fluid.h"
#include "thermo/Exception.h"
#include "math/interpolation/Interpolation2D.h"
#include "thermo/Species.h"

#include <gtest/gtest.h>

using design::Fluid;
using namespace flownet_testing;

TEST(Fluid, EmptyMixture)
{
    Fluid f;
    EXPECT_EQ(f.getRho(), 0.0);
    EXPECT_FALSE(f.isGaseous());
    EXPECT_EQ(f.getT(), 0.0);
}

TEST(Fluid, GasWithCondensedComponentIsIdealGasOverAll)
{
    loadDatabases();
    thermo::Mixture m(thermo::_Species::MASS);
    m.addSpecies("H2O", 600.0, 2e6, 0.5);
    m.addSpecies("H2O(L)", 600.0, 2e6, 0.5);
    m.checkFractions(true);
    EXPECT_TRUE(Fluid::isGaseous(&m));
    const double M = 18.01528;
    EXPECT_NEAR(Fluid::getRho(&m, 0, 0), 2e6 * M / (8314.472 * 600.0), 1e-3);
    // No absolute value: a negative pressure shows as a negative density.
    EXPECT_LT(Fluid::getRho(&m, 0, -2e6), 0.0);
}

TEST(Fluid, LiquidDensityFromItsTableClampedAtTheEnds)
{
    auto lox = pure("O2(L)", 90.0, 1e5);
    const thermo::Species* s = lox->getSpecies(0);
    EXPECT_NEAR(Fluid::getRho(lox.get(), 0, 0), s->getInterpolatedRho(90.0, 1e5, false), 1e-9);
    const double Tmax = s->getRhoTable()->getMaxX();
    EXPECT_NEAR(Fluid::getRho(lox.get(), Tmax + 30.0, 1e5), s->getInterpolatedRho(Tmax, 1e5, true), 1e-9);

    thermo::Mixture solid(thermo::_Species::MASS);
    solid.addSpecies("C(gr)", 300.0, 1e5, 1.0);
    EXPECT_THROW(Fluid::getRho(&solid, 0, 0), thermo::Exception);
}

TEST(Fluid, MixingTemperatureIsHeatCapacityWeighted)
{
    loadDatabases();
    Fluid f;
    auto lox = pure("O2(L)", 88.0);
    auto ln2 = pure("N2(L)", 75.0);
    f.addMixture(lox.get(), 0.25);
    f.addMixture(ln2.get(), 0.75);
    f.checkFractions(3e6);
    // Single-temperature liquid records: their heat capacity comes from the
    // property tables.
    const double cpO = tableCp(lox->getSpecies(0), 88.0, 3e6);
    const double cpN = tableCp(ln2->getSpecies(0), 75.0, 3e6);
    const double T = (0.25 * cpO * 88.0 + 0.75 * cpN * 75.0) / (0.25 * cpO + 0.75 * cpN);
    EXPECT_NEAR(f.getT(), T, 1e-9);
    EXPECT_EQ(f.getMixture()->_getSpecies(1).getP(), 3e6);

    Fluid one;
    one.addMixture(lox.get(), 1.0);
    one.checkFractions(2e6);
    EXPECT_EQ(one.getT(), 88.0) << "one component keeps its temperature";
    EXPECT_EQ(one.getMixture()->_getSpecies(0).getP(), 2e6);

    // A gas carried from port to port is mixed again at every one: all at
    // one temperature, it keeps that temperature to the last bit, however
    // often.
    Fluid gas;
    for (const char* name : {"H2O", "CO2", "O2", "OH", "CO", "H2"}) gas.addMixture(pure(name, 1234.567).get(), 0.25);
    for (int pass = 0; pass < 20; ++pass) {
        gas.checkFractions(1e7);
        ASSERT_EQ(gas.getT(), 1234.567) << "after " << pass + 1 << " mixings";
    }
}

TEST(Fluid, CopiesShareTheMixtureUntilReset)
{
    loadDatabases();
    auto lox = pure("O2(L)", 90.0);
    Fluid a;
    Fluid b(a);
    a.addMixture(lox.get(), 1.0);
    EXPECT_EQ(b.getMixture()->size(), 1u);
    b.reset();
    a.addMixture(lox.get(), 1.0);
    EXPECT_EQ(b.getMixture()->size(), 0u);
    // A handle taken before a reset keeps the composition it saw.
    auto kept = a.getMixture();
    a.reset();
    EXPECT_EQ(kept->size(), 1u);
    EXPECT_EQ(a.getMixture()->size(), 0u);
}

TEST(Fluid, ReplacingTheCompositionLeavesNoEmptyComponents)
{
    loadDatabases();
    Fluid f;
    f.addMixture(pure("H2O", 900.0).get(), 1.0);
    for (double T = 800.0; T > 500.0; T -= 100.0) f.addMixture(pure("H2O", T).get(), 1.0);
    EXPECT_EQ(f.getMixture()->size(), 1u);
    EXPECT_EQ(f.getT(), 600.0);
}

TEST(Fluid, ViscosityOfLiquidAndGas)
{
    auto lox = pure("O2(L)", 90.0);
    Fluid f;
    f.addMixture(lox.get(), 1.0);
    EXPECT_NEAR(f.getMu(), lox->getSpecies(0)->getInterpolatedMu(90.0, 1e5, false), 1e-12);
    Fluid g;
    g.addMixture(pure("O2", 300.0).get(), 1.0);
    EXPECT_NEAR(g.getMu(), 2.07e-5, 0.05e-5); // air-like, about 20.7 uPa s at 300 K
}
