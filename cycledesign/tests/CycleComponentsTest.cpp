#include "EngineTesting.h"
#include "cycledesign/cycle/Chamber.h"
#include "cycledesign/cycle/GasGenerator.h"
#include "cycledesign/cycle/Pump.h"
#include "cycledesign/cycle/Turbine.h"
#include "cycledesign/cycle/Turbopump.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace design::cycle;

// A gas source of fixed properties that counts its destructions.
class FixedGas : public AbstractGasGenerator {
public:
    FixedGas(double mdot, double p, double T, double R, double gamma, double z, int* destroyed = nullptr)
        : mdot(mdot), p(p), T(T), R(R), gamma(gamma), z(z), destroyed(destroyed)
    {
    }
    ~FixedGas() override
    {
        if (destroyed) ++*destroyed;
    }
    double getMdot() override { return mdot; }
    double getP() override { return p; }
    double getT() override { return T; }
    double getR_spec() override { return R; }
    double getGamma() override { return gamma; }
    double getZ() override { return z; }

private:
    double mdot, p, T, R, gamma, z;
    int* destroyed;
};

TEST(CycleComponentsTest, Constants)
{
    EXPECT_EQ(Chamber::defaultDpOxidizerInjector, 1500000);
    EXPECT_EQ(Chamber::defaultDpFuelInjector, 800000);
    EXPECT_EQ(Chamber::defaultDpOxidizerJacket, 0);
    EXPECT_EQ(Chamber::defaultDpFuelJacket, 1800000);
    EXPECT_EQ(Chamber::defaultDpOxidizerDuct, 2000000);
    EXPECT_EQ(Chamber::defaultDpFuelDuct, 1500000);
    EXPECT_EQ(Pump::defaultEta, 0.6);
    EXPECT_EQ(Turbine::defaultPi, 2.0);
    EXPECT_EQ(Turbine::defaultEta, 0.75);
    EXPECT_EQ(GasGenerator::defaultKm, 0.1);
}

// dp 10 MPa, 100 kg/s, 1000 kg/m^3, efficiency 0.6: 1.6667 MW; no flow, no
// power whatever the pressures; flow without density is an error.
TEST(CycleComponentsTest, PumpPower)
{
    EXPECT_NEAR(Pump(100, 1000, 0, 10e6, 0.6).getN(), 1.6666667e6, 0.1);
    EXPECT_EQ(Pump(0, 0, 0, 10e6, 0.6).getN(), 0.0);
    const Pump defaults;
    EXPECT_EQ(defaults.getPin(), 101325);
    EXPECT_EQ(defaults.getEta(), 0.6);
    EXPECT_EQ(defaults.getN(), 0.0);
    EXPECT_THROW(Pump(100, 0, 0, 10e6, 0.6).getN(), thermo::Exception);
    EXPECT_THROW(Pump(100, 1000, 0, 10e6, 0).getN(), thermo::Exception);
}

// The turbine's power and its exhaust as a source: pi = 2, gamma 1.4: the
// bracket 2^(2/7) - 1; condensed products count half; pi = 1 passes the
// source state and gives no power.
TEST(CycleComponentsTest, TurbineIdentities)
{
    FixedGas gas(10, 5e6, 900, 400, 1.4, 0);
    Turbine t(&gas, 2, 0.7, false);
    EXPECT_NEAR(t.getN(), (std::pow(2, 2.0 / 7) - 1) * 3.5 * 400 * 900 * 10 * 0.7, 1e-6);
    EXPECT_NEAR(t.getP(), 2.5e6, 1e-6);
    EXPECT_NEAR(t.getT(), 900 * std::pow(0.5, 2.0 / 7), 1e-9);
    EXPECT_EQ(t.getMdot(), 10);
    EXPECT_EQ(t.getGamma(), 1.4);
    EXPECT_EQ(t.getR_spec(), 400);

    FixedGas sooty(10, 5e6, 900, 400, 1.4, 0.2);
    EXPECT_NEAR(Turbine(&sooty, 2, 0.7, false).getN(), 0.9 * t.getN(), 1e-6);

    Turbine idle(&gas, 1, 0.7, false);
    EXPECT_EQ(idle.getN(), 0.0);
    EXPECT_EQ(idle.getT(), 900);
    EXPECT_EQ(idle.getP(), 5e6);

    // Downstream of the first: the first's exhaust.
    Turbine second(&t, 1.5, 0.7, false);
    EXPECT_NEAR(second.getN(), (std::pow(1.5, 2.0 / 7) - 1) * 3.5 * 400 * t.getT() * 10 * 0.7, 1e-6);

    Turbine empty;
    EXPECT_EQ(empty.getPi(), 0);
    EXPECT_EQ(empty.getEta(), 0.75);
    EXPECT_FALSE(empty.hasGasGenerator());
    EXPECT_THROW(empty.getN(), thermo::Exception);
    EXPECT_THROW(empty.getT(), thermo::Exception);
    EXPECT_THROW(Turbine(&gas, 0.5, 0.7, false).getN(), thermo::Exception);
}

// A turbine releases the source it owns, when replaced and when destroyed,
// and never one it borrows.
TEST(CycleComponentsTest, TurbineOwnership)
{
    int destroyed = 0;
    FixedGas borrowed(1, 1e6, 500, 300, 1.3, 0, &destroyed);
    {
        Turbine t(new FixedGas(1, 1e6, 500, 300, 1.3, 0, &destroyed), 2, 0.7, true);
        t.setGasGenerator(new FixedGas(1, 1e6, 500, 300, 1.3, 0, &destroyed), true);
        EXPECT_EQ(destroyed, 1);
        t.setGasGenerator(&borrowed, false);
        EXPECT_EQ(destroyed, 2);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(CycleComponentsTest, Turbopump)
{
    FixedGas gas(10, 5e6, 900, 400, 1.4, 0);
    Turbopump tp;
    EXPECT_EQ(tp.addPump(), 0);
    EXPECT_EQ(tp.addPump(10, 1000, 3e5, 1e7, 0.6), 1);
    EXPECT_EQ(tp.addTurbine(&gas, 2, 0.7), 0);
    EXPECT_EQ(tp.getPumpsNumber(), 2);
    EXPECT_EQ(tp.getTurbinesNumber(), 1);
    EXPECT_EQ(tp.getPump(1).getRho(), 1000);
    EXPECT_EQ(&tp.getTurbine(0).getGasGenerator(), &gas);
    EXPECT_THROW(tp.getPump(2), thermo::Exception);
    EXPECT_THROW(tp.getTurbine(1), thermo::Exception);
}

// A LOX/RP-1 gas generator: the turbine sees 0.82 of the combustion
// temperature; a new O/F ratio or pressure is solved anew; a mixture has no
// O/F ratio.
TEST(CycleComponentsTest, GasGenerator)
{
    engine_testing::loadDatabases();
    thermo::Propellant lox(0.35);
    lox.addComponent(thermo::Propellant::OXIDIZER, "O2(L)", 90.17, 7e6, 1.0);
    lox.addComponent(thermo::Propellant::FUEL, "RP-1", 298.15, 7e6, 1.0);
    GasGenerator g(lox, 7e6, 12.5);
    EXPECT_EQ(g.getMdot(), 12.5);
    EXPECT_TRUE(g.isPropellant());
    EXPECT_NEAR(g.getKm(), 0.35, 1e-12);
    const double T = g.getCombustionT();
    EXPECT_GT(T, 800);
    EXPECT_DOUBLE_EQ(g.getT(), 0.82 * T);
    EXPECT_NEAR(g.getP(), 7e6, 1e-6);
    EXPECT_GT(g.getGamma(), 1.0);
    EXPECT_GT(g.getR_spec(), 200.0);

    g.setKm(0.45);
    EXPECT_GT(g.getCombustionT(), T);
    const double hotter = g.getCombustionT();
    g.setP(2e6);
    EXPECT_NEAR(g.getP(), 2e6, 1e-6);
    EXPECT_NE(g.getCombustionT(), hotter);

    thermo::Mixture hydrazine;
    hydrazine.addSpecies("N2H4(L)", 298.15, 2e6, 1.0);
    GasGenerator mono(hydrazine, 2e6, 1.0);
    EXPECT_TRUE(mono.isMixture());
    EXPECT_GT(mono.getT(), 500);
    EXPECT_THROW(mono.setKm(1), thermo::Exception);
    EXPECT_THROW(mono.getKm(), thermo::Exception);
    EXPECT_THROW(mono.getKm0(), thermo::Exception);
    EXPECT_THROW(mono.getAlpha(), thermo::Exception);
}

} // namespace
