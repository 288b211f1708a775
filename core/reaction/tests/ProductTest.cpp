// Reaction products: cached standard-state values, copies, and the
// transition products that blend two condensed phases across a band.
#include "ThermoTesting.h"
#include "ReactionTesting.h"
#include "math/matrix/Matrix.h"
#include "reaction/Product.h"
#include "util/String.h"
#include "thermo/Constants.h"
#include "thermo/Database.h"
#include "thermo/Exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace reaction_testing;
using testing_support::code;
using reaction::Product;
using reaction::QuasiProduct;
using reaction::TransitionProduct;
using thermo::constants::R;

const thermo::Species& species(const char* name)
{
    const thermo::Species* s = thermo::Database::getInstance()->find(name);
    EXPECT_NE(s, nullptr) << name;
    return *s;
}

TEST(Product, CachesTheSpeciesFunctionsAtItsTemperature)
{
    loadStandard();
    const thermo::Species& water = species("H2O");
    Product gas(water);
    gas.setT(3000);
    EXPECT_DOUBLE_EQ(gas.T(), 3000);
    EXPECT_NEAR(gas.H0_tilde(), water.H0_tilde(3000), 1e-12);
    EXPECT_NEAR(gas.S0_tilde(), water.S0_tilde(3000), 1e-12);
    EXPECT_NEAR(gas.G0_tilde(), water.G0_tilde(3000), 1e-12);
    EXPECT_NEAR(gas.Cp0_tilde(), water.Cp0_tilde(3000), 1e-12);
    EXPECT_DOUBLE_EQ(gas.H0(), R * 3000 * gas.H0_tilde());
    EXPECT_DOUBLE_EQ(gas.Cp0(), R * gas.Cp0_tilde());
    EXPECT_DOUBLE_EQ(gas.U0_tilde(), gas.H0_tilde() - 1.0);
    EXPECT_DOUBLE_EQ(gas.Cv0(), gas.Cp0() - R);

    Product liquid(species("H2O(L)"));
    liquid.setT(350);
    EXPECT_DOUBLE_EQ(liquid.U0_tilde(), liquid.H0_tilde());
    EXPECT_DOUBLE_EQ(liquid.Cv0_tilde(), liquid.Cp0_tilde());

    EXPECT_EQ(code([&] { gas.setT(30000); }), 1u);

    gas.setN(0);
    EXPECT_EQ(gas.n(), 0);
    EXPECT_EQ(gas.ln_n(), 0);
    gas.setN(2, 5);
    EXPECT_EQ(gas.ln_n(), 5);
}

TEST(Product, CopyHoldsItsOwnValuesAndCoefficients)
{
    loadStandard();
    Product p(species("CO2"));
    auto* a = new math::matrix::ColumnVector(2);
    a->set(0, 1);
    a->set(1, 2);
    p.assignA(a);
    p.setT(2000);
    p.setN(0.25);
    p.exclude(true);

    Product copy(p);
    EXPECT_EQ(copy.n(), 0.25);
    EXPECT_EQ(copy.T(), 2000);
    EXPECT_EQ(copy.H0_tilde(), p.H0_tilde());
    EXPECT_FALSE(copy.isExcluded());
    EXPECT_EQ(copy.a(1), 2);
    auto* other = new math::matrix::ColumnVector(2);
    copy.assignA(other);
    copy.setN(1.0);
    EXPECT_EQ(p.a(1), 2);
    EXPECT_EQ(p.n(), 0.25);
}

// Ice and liquid water around 273.15 K with a band of 2 x 20 K.
struct WaterPhases {
    Product* ice = new Product(species("H2O(cr)"));
    Product* liquid = new Product(species("H2O(L)"));
    TransitionProduct band{species("H2O(cr)"), 253.15, 293.15};
    WaterPhases()
    {
        band.setFirstPhase(ice);
        band.setSecondPhase(liquid);
    }
};

TEST(TransitionProduct, BandBlendsBothPhasesWithSharesOfItsTemperature)
{
    loadStandard();
    WaterPhases w;
    EXPECT_EQ(w.band.getName(), "H2O(transit)");
    EXPECT_EQ(w.band.getType(), species("H2O(cr)").getType() * 10000);
    EXPECT_EQ(w.band.getCondensed(), 100);
    EXPECT_TRUE(w.band.isCondensed());

    w.band.setT(253.15);
    EXPECT_DOUBLE_EQ(w.band.getW1(), 1.0);
    w.band.setT(273.15);
    EXPECT_NEAR(w.band.getW1(), 0.5, 1e-12);
    // Condensed: U0 is H0 and Cv0 is Cp0.
    EXPECT_NE(w.band.U0(), 0);
    EXPECT_DOUBLE_EQ(w.band.U0_tilde(), w.band.H0_tilde());
    EXPECT_DOUBLE_EQ(w.band.Cv0(), w.band.Cp0());

    // The Gibbs energies blend with the shares of T, each phase at T itself
    // (ice carried past its data); S, H and Cp are those of that G, so the
    // band's latent heat shows in its Cp. The functions that take T use the
    // shares of that T, not of the last setT.
    const thermo::Species& ice = species("H2O(cr)");
    const thermo::Species& liquid = species("H2O(L)");
    for (double T : {263.15, 273.15, 283.15}) {
        SCOPED_TRACE(T);
        const double w1 = (293.15 - T) / 40.0;
        thermo::StandardState a, b;
        ice.evaluateExtrapolated(thermo::TemperaturePowers(T), a);
        liquid.evaluateExtrapolated(thermo::TemperaturePowers(T), b);
        const double G = R * T * (w1 * a.G0_tilde + (1 - w1) * b.G0_tilde);
        EXPECT_NEAR(w.band.G0(T), G, 1e-9 * std::fabs(G));
        const double h = 1e-3;
        const double S = -(w.band.G0(T + h) - w.band.G0(T - h)) / (2 * h);
        EXPECT_NEAR(w.band.S0(T), S, 1e-5 * std::fabs(S));
        EXPECT_NEAR(w.band.H0(T), w.band.G0(T) + T * w.band.S0(T), 1e-9 * std::fabs(w.band.H0(T)));
        const double Cp = (w.band.H0(T + h) - w.band.H0(T - h)) / (2 * h);
        EXPECT_NEAR(w.band.Cp0(T), Cp, 1e-4 * Cp);
        EXPECT_GT(w.band.Cp0(T), (ice.H0(273.15) - liquid.H0(273.15)) / -40.0);
        EXPECT_DOUBLE_EQ(w.band.U0(T), w.band.H0(T));
    }
    EXPECT_NEAR(w.band.getW1(), 0.5, 1e-12);

    EXPECT_EQ(code([&] { w.band.setT(293.16); }), 1u);
    EXPECT_EQ(code([&] { w.band.G0_tilde(250.0); }), 1u);
    EXPECT_NEAR(w.band.getW1(), 0.5, 1e-12);

    w.band.setN(2.0);
    EXPECT_NEAR(w.band.getFirstPhaseN(), 1.0, 1e-12);
    EXPECT_NEAR(w.band.updateSecondPhase()->n(), 1.0, 1e-12);
    EXPECT_EQ(w.band.getSecondPhaseT(), 273.15);
}

TEST(TransitionProduct, LowAndHighPhaseProductsEndAtTheBand)
{
    loadStandard();
    Product ice(species("H2O(cr)"));
    Product liquid(species("H2O(L)"));
    TransitionProduct low(species("H2O(cr)"), 0, 253.15);
    low.setFirstPhase(&ice);
    TransitionProduct high(species("H2O(L)"), 293.15, 0);
    high.setFirstPhase(&liquid);

    EXPECT_EQ(low.getCondensed(), 99);
    EXPECT_EQ(high.getCondensed(), 101);
    EXPECT_EQ(low.getMaximalT(), 253.15);
    EXPECT_EQ(low.getMinimalT(), ice.getMinimalT());
    EXPECT_EQ(high.getMinimalT(), 293.15);
    EXPECT_EQ(high.getMaximalT(), liquid.getMaximalT());
    EXPECT_EQ(code([&] { low.setT(260); }), 1u);
    EXPECT_EQ(code([&] { high.setT(290); }), 1u);
    // The ends themselves belong to the products.
    low.setT(253.15);
    high.setT(293.15);
    EXPECT_EQ(high.H0_tilde(), liquid.H0_tilde());
    EXPECT_EQ(high.getName(), "H2O(L)");
}

TEST(QuasiProduct, MeansAreWeightedByAmount)
{
    loadStandard();
    Product solid(species("AL2O3(a)"));
    Product melt(species("AL2O3(L)"));
    solid.setT(2327);
    melt.setT(2327);
    solid.setN(0.3);
    melt.setN(0.1);
    QuasiProduct q(solid);
    q.addMergedProduct(&melt);
    EXPECT_DOUBLE_EQ(q.getNTotal(), 0.4);
    EXPECT_NEAR(q.H0(), (0.3 * solid.H0() + 0.1 * melt.H0()) / 0.4, 1e-9 * std::fabs(solid.H0()));
    EXPECT_NEAR(q.Cp0_tilde(), (0.3 * solid.Cp0_tilde() + 0.1 * melt.Cp0_tilde()) / 0.4, 1e-12);
    EXPECT_EQ(q.n(), 0.3);
    melt.setT(2500);
    q.setT(2327);
    EXPECT_EQ(melt.T(), 2327);
}

} // namespace

namespace {

// The band product's name is what the pattern "(.*)\(.*\)" with "$1(transit)"
// makes of the phase's name.
TEST(Product, TransitNameFollowsThePattern)
{
    for (const char* name : {"AL2O3(a)", "MgO(cr)", "H2O(L)", "C(gr)(x)", "Fe(a)b", "NOPAREN", "A)B(C", "(L)", "X()"}) {
        std::string expected = name;
        util::String::replaceFirst(expected, "(.*)\\(.*\\)", "$1(transit)");
        EXPECT_EQ(reaction::transitName(name), expected) << name;
    }
}

} // namespace
