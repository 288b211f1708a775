#include "FlownetTesting.h"

#include "flownet/Exception.h"
#include "flownet/FlowNet.h"
#include "flownet/HydraulicElements.h"
#include "flownet/Machines.h"
#include "performance/equilibrium/Combustor.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace design;
using namespace flownet_testing;

namespace {

// An element whose two ports carry liquid of density rho (a one-species
// fluid is given the density through its component).
void fill(MassFlowElement& e, const char* species, double T, double p)
{
    auto m = pure(species, T, p);
    for (MassFlowPort* port : {e.inletPort(), e.outletPort()}) {
        port->setP(p);
        feed(port, *m);
    }
}

// A value of a CEA output line ("H, KJ/KG  -2545.11 -3657.80 ..."), column i.
double ceaValue(const std::string& label, int column)
{
    std::ifstream in(ZORVAN_SOURCE_DIR "/flownet/tests/fixtures/lox-lh2-gas-generator.out");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, label.size() + 1, " " + label) != 0) continue;
        std::istringstream values(line.substr(label.size() + 1));
        double v = 0;
        for (int i = 0; i <= column; ++i) values >> v;
        return v;
    }
    ADD_FAILURE() << "no line " << label;
    return 0;
}

} // namespace

TEST(Pump, PressureRiseFromShaftPower)
{
    Pump p("pump", 0.7);
    fill(p, "RP-1", 298.15, 5e6);
    const double rho = p.getRho();
    p.setMDot(10.0);
    p.setPower(100e3);
    EXPECT_NEAR(p.getDeltaP(), -0.7 * 100e3 * rho / (10.0 * 1.05), 1e-6);
    // The Part's own case, with the density 1000 kg/m3: -6.667 MPa.
    EXPECT_NEAR(-0.7 * 100e3 * 1000.0 / (10.0 * 1.05), -6.667e6, 1e3);
    // And back: the power for a rise dp is 1.05 dp mDot / (rho eta).
    const double dp = -p.getDeltaP();
    EXPECT_NEAR(1.05 * dp * 10.0 / (rho * 0.7), 100e3, 1e-6);
}

TEST(Turbine, LiquidDrivenPowerAndNegativeInlet)
{
    Turbine t("turb_b", 1.1, 0.5);
    fill(t, "RP-1", 298.15, 5e6);
    t.setMDot(2.0);
    t.propagateComponent();
    const double rho = t.getRho();
    EXPECT_NEAR(t.getPower(), 0.5 * (5e6 - 5e6 / 1.1) * 2.0 / rho, 1e-9);
    // The Part's figure for rho_avg 800 kg/m3.
    EXPECT_NEAR(0.5 * (5e6 - 5e6 / 1.1) * 2.0 / 800.0, 568.2, 0.05);

    t.inletPort()->setP(-1e5);
    EXPECT_NEAR(t.getDeltaP(), -1e5 / 1.1 + 1e5, 1e-9);
    t.propagateComponent();
    EXPECT_EQ(t.getPower(), 0.0);
}

// LOX and LH2 lines into a gas generator (O/F 0.9) feeding a turbine of
// pressure ratio 10 that exhausts at 0.5 MPa: the generator burns at 5 MPa.
TEST(Turbine, GasGeneratorTurbineAgreesWithCea)
{
    loadDatabases();
    auto lox = pure("O2(L)", 90.17);
    auto lh2 = pure("H2(L)", 20.27);
    FixedPressureDrop oxLine("ox", 1e6), fuelLine("fuel", 1e6);
    Combustor gg("gg", 1.0);
    Turbine turbine("turbine", 10.0, 0.6);
    feed(oxLine.inletPort(), *lox);
    feed(fuelLine.inletPort(), *lh2);
    fixMDot(oxLine.inletPort(), 0.9);
    fixMDot(fuelLine.inletPort(), 1.0);
    oxLine.outletPort()->connect(gg.inletPort());
    fuelLine.outletPort()->connect(gg.inletPort());
    gg.outletPort()->connect(turbine.inletPort());
    fixP(turbine.outletPort(), 0.5e6);

    FlowNet net(oxLine.inletPort());
    net.reset(1, 5e6);
    net.solve();

    EXPECT_NEAR(gg.outletPort()->getP(), 5e6, 1.0);
    EXPECT_NEAR(gg.getMDot(), 1.9, 1e-9);
    EXPECT_NEAR(oxLine.inletPort()->getP(), 6e6, 1.0);

    // The generator's gas is the equilibrium of its inlets (hp at 5 MPa).
    thermo::Mixture injected(*gg.inletPort()->getFluid()->getMixture());
    EXPECT_NEAR(injected.getMassFraction(0), 0.9 / 1.9, 1e-12);
    performance::equilibrium::Combustor direct(injected, true, true);
    direct.setP(5e6);
    direct.solve(false, false);
    const double T0 = direct.getReaction()->getT();
    EXPECT_NEAR(turbine.getT0(), T0, 1e-6 * T0);
    // CEA takes the liquids' enthalpy at their record state; here they carry
    // their feed pressure (about 6 MPa, worth some 40 kJ/kg for the
    // hydrogen), which warms the gas by about 5 K.
    EXPECT_NEAR(T0, ceaValue("T, K", 0), 0.01 * T0);
    std::unique_ptr<reaction::ReactingMixture> r(direct.getReaction()->copyReactingMixture(true, true));
    std::unique_ptr<thermo::Mixture> expected(r->copyResultingMixture());
    thermo::Mixture& gas = *gg.outletPort()->getFluid()->getMixture();
    ASSERT_EQ(gas.size(), expected->size());
    for (unsigned i = 0; i < gas.size(); ++i)
        EXPECT_NEAR(gas.getMassFraction(i), expected->getMassFraction(i), 1e-5) << gas.getSpecies(i)->getName();

    // mDot eta dh_s against CEA's isentropic drop (hp, then ps at p/10).
    const double dhs = (ceaValue("H, KJ/KG", 0) - ceaValue("H, KJ/KG", 2)) * 1e3;
    const double N = turbine.getPower();
    EXPECT_NEAR(N / (1.9 * 0.6), dhs, 0.03 * dhs);
    std::printf("turbine: mDot eta dh_s %.1f kW, CEA %.1f kW (%+.2f %%)\n", N * 1e-3, 1.9 * 0.6 * dhs * 1e-3,
                100 * (N / (1.9 * 0.6 * dhs) - 1));
    // The exhaust leaves at the outlet pressure, cooler.
    EXPECT_NEAR(turbine.outletPort()->getFluid()->getMixture()->_getSpecies(0).getP(), 0.5e6, 1.0);
    EXPECT_LT(turbine.outletPort()->getFluid()->getT(), T0);
}

TEST(Combustor, ParametersAreSolvedOnceAtTheInletPressure)
{
    loadDatabases();
    Combustor c("gg", 0.9);
    auto lox = pure("O2(L)", 90.17);
    auto lh2 = pure("H2(L)", 20.27);
    c.inletPort()->setP(5e6);
    c.inletPort()->addMixture(lox.get(), 0.9 / 1.9, false);
    c.inletPort()->addMixture(lh2.get(), 1.0 / 1.9, false);
    EXPECT_NEAR(c.getDeltaP(), 0.1 * 5e6, 1e-6);
    const double T = c.getT();
    EXPECT_GT(T, 850.0);
    EXPECT_LT(T, 950.0);
    EXPECT_EQ(c.getP(), 5e6);
    c.inletPort()->setP(1e6);
    EXPECT_EQ(c.getT(), T) << "cached";
    EXPECT_GT(c.getK(), 1.3);
    EXPECT_GT(c.getR(), 2000.0);
}

TEST(Expander, HeatsAndGasifies)
{
    loadDatabases();
    Expander jacket("cooling", 200.0, 1e6);
    fill(jacket, "H2(L)", 25.0, 8e6);
    jacket.outletPort()->setP(7e6);
    jacket.propagateComponent();
    thermo::Mixture& out = *jacket.outletPort()->getFluid()->getMixture();
    double h2 = 0;
    for (unsigned i = 0; i < out.size(); ++i) {
        if (out.getSpecies(i)->getName() == "H2") h2 = out.getMassFraction(i);
        EXPECT_NEAR(out._getSpecies(i).getT(), 225.0, 1e-6);
        EXPECT_NEAR(out._getSpecies(i).getP(), 7e6, 1e-6);
    }
    EXPECT_GT(h2, 0.999);

    Expander leak("leak", 200.0, 9e6);
    fill(leak, "H2(L)", 25.0, 8e6);
    leak.propagateComponent();
    EXPECT_EQ(leak.outletPort()->getFluid()->getMixture()->getSpecies(0)->getName(), "H2(L)")
        << "a drop beyond the inlet pressure only copies the composition";
}

TEST(JetPump, WithoutJetIsPlain)
{
    JetPump j("jet", 0.3);
    j.inletPort()->setP(3e6);
    j.outletPort()->setP(2e6);
    EXPECT_EQ(j.getDeltaP(), 0.0);
}
