#include "FlownetTesting.h"

#include "flownet/Friction.h"
#include "flownet/HydraulicElements.h"
#include "flownet/Machines.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace design;
using namespace flownet_testing;

TEST(Friction, LawsAndTheirBoundaries)
{
    const struct {
        double Re, ks_d, lambda, tol;
    } table[] = {
        {2320.0, 0.0, 64.0 / 2320.0, 1e-15},                 // laminar up to and including 2320
        {2320.0 * (1 + 1e-12), 0.0, 0.3164 / std::pow(2320.0, 0.25), 1e-12},
        {1e6, 1e-4, 0.3164 / std::pow(1e6, 0.25), 1e-15}, // Blasius up to and including 1e6
        {1e7, 1e-4, 0.012163, 1e-6},                         // rough-pipe law, iterated to 1 %
        {1e7, 0.0, 0.008110, 1e-6},
    };
    for (const auto& row : table) EXPECT_NEAR(frictionFactor(row.Re, row.ks_d), row.lambda, row.tol) << row.Re;
}

TEST(SuddenAreaChange, ContractionFollowsIdelchik)
{
    SuddenAreaChange expansion(0.25, 1.0);
    EXPECT_NEAR(expansion.getZeta(), 0.75 * 0.75, 1e-15);
    expansion.invertDirection();
    EXPECT_NEAR(expansion.getZeta(), 0.5 * std::pow(0.75, 0.75), 1e-15);
    EXPECT_EQ(expansion.getName(), "SuddenAreaChange");
}

TEST(MassFlowElement, NegativeFlowTurnsThePortsRound)
{
    MassFlowElement e("e");
    e.setMDot(-1);
    EXPECT_EQ(e.inletPort()->getMDot(), -1.0);
    EXPECT_EQ(e.outletPort()->getMDot(), -1.0);
    EXPECT_EQ(e.inletPort()->getDirection(), Port::OUTLET);
    EXPECT_EQ(e.outletPort()->getDirection(), Port::INLET);
}

TEST(MassFlowElement, LocalResistancesAndNetPower)
{
    MassFlowElement e("e");
    e.assignLocalResistance(new LocalHydraulicResistance("x", 1.0));
    e.assignLocalResistance(new LocalHydraulicResistance("x", 2.0));
    EXPECT_EQ(e.getLocalResistance("x")->getZeta(), 1.0);
    EXPECT_EQ(e.getLocalResistance("y"), nullptr);
    EXPECT_THROW(e.getLocalResistance(2u), std::out_of_range);

    Turbine t("t", 2, 0.6);
    Pump p1("p1", 0.7), p2("p2", 0.7);
    t.getOutPowerTransmissionPort().setPower(-5e5);
    p1.setPower(2e5);
    p2.setPower(3e5);
    EXPECT_EQ(p1.getNetPower(), 2e5) << "nothing on its shaft";
    t.getOutPowerTransmissionPort().connect(&p1.getInPowerTransmissionPort());
    t.getOutPowerTransmissionPort().connect(&p2.getInPowerTransmissionPort());
    t.setPower(-5e5); // a turbine's own power is its outlet power port's
    EXPECT_NEAR(t.getNetPower(), 0.0, 1e-9);
}

TEST(FixedPressureRatio, UsesTheUpstreamPressure)
{
    FixedPressureRatio r("r", 2.0);
    r.inletPort()->setP(10e6);
    r.outletPort()->setP(4e6);
    EXPECT_EQ(r.getDeltaP(), 5e6);
    r.inletPort()->invertDirection();
    r.outletPort()->invertDirection();
    EXPECT_EQ(r.getDeltaP(), 2e6);
}

TEST(Tube2, AreaAndSettings)
{
    Tube2 t("t", 4, 0.5, 0.01);
    t.set(2, 0.25, 0);
    EXPECT_EQ(t.getA0(), 0.01);
    EXPECT_EQ(t.getA(), 0.25 * 0.01);
    EXPECT_EQ(t.getZeta(), 0.1);
}

TEST(Tube, PressureDropOfAnOxygenLine)
{
    auto lox = pure("O2(L)", 90.0, 5e6);
    Tube t("t", 2.0, 0.05, 1e-5);
    for (MassFlowPort* p : {t.inletPort(), t.outletPort()}) {
        p->setP(5e6);
        feed(p, *lox);
    }
    t.setMDot(20.0);
    const double rho = t.getRho(), mu = t.getMu();
    const double A = M_PI * 0.05 * 0.05 / 4;
    const double Re = 0.05 * 20.0 / (mu * A);
    EXPECT_NEAR(t.getRe(), Re, 1e-9 * Re);
    EXPECT_GT(Re, 1e6);
    const double lambda = frictionFactor(Re, 1e-5 / 0.05);
    EXPECT_NEAR(t.getDeltaP(), lambda * 2.0 / 0.05 * 20.0 * 20.0 / (2 * rho * A * A), 1e-6);
    EXPECT_NEAR(t.getW(), 20.0 / (rho * A), 1e-12);
}

TEST(Injector, LiquidOrificeAndGasDesignDrop)
{
    auto lox = pure("O2(L)", 90.0, 7e6);
    Injector inj("injector", 1e6, 0.7);
    for (MassFlowPort* p : {inj.inletPort(), inj.outletPort()}) p->setP(5.5e6);
    feed(inj.inletPort(), *lox);
    feed(inj.outletPort(), *lox);
    fixP(inj.outletPort(), 6e6);
    inj.setA(lox.get(), 10.0, 0);
    const double rho = design::Fluid::getRho(lox.get(), 0, 5.5e6);
    EXPECT_NEAR(inj.getOrificeA(), 10.0 / (0.7 * std::sqrt(2 * 1e6 * rho)), 1e-12);
    // At the design flow and density the law gives the design drop back.
    inj.setMDot(10.0);
    EXPECT_NEAR(inj.getDeltaP(), 1e6, 1e6 * 1e-3);

    loadDatabases();
    thermo::Mixture gas(thermo::_Species::MASS);
    gas.addSpecies("H2", 900.0, 5e6, 0.5);
    gas.addSpecies("H2O", 900.0, 5e6, 0.5);
    Injector g("gas", 0.8e6, 0.7);
    g.inletPort()->setP(5e6);
    feed(g.inletPort(), gas);
    g.setMDot(3.0);
    EXPECT_EQ(g.getDeltaP(), 0.8e6);
    g.setMDot(30.0);
    EXPECT_EQ(g.getDeltaP(), 0.8e6);
    EXPECT_GT(g.getA(), 0.0);
}

TEST(Bypass, HoldsTheFlowOnBothConditions)
{
    Bypass b("bypass", 0.3, 5, 0.02, 1.2);
    EXPECT_EQ(b.getMDot(), 0.3);
    b.setMDot(0.5);
    EXPECT_EQ(massFlowConditions(b.inletElement()->outletPort())->getMDot(), 0.5);
    EXPECT_EQ(massFlowConditions(b.outletElement()->inletPort())->getMDot(), 0.5);
    EXPECT_EQ(b.inletPort(), b.inletElement()->inletPort());
    EXPECT_EQ(b.outletPort(), b.outletElement()->outletPort());
    EXPECT_EQ(b.inletElement()->getLocalResistanceSize(), 1u);

    auto* replacement = new FixedPressureDrop("valve", 1e5);
    b.resetInletElement(replacement);
    EXPECT_EQ(b.inletElement(), replacement);
    EXPECT_EQ(massFlowConditions(replacement->outletPort())->getMDot(), 0.5);
}

// The slopes a start near the solution iterates with are the derivatives of
// each law: by the logarithm of the flow and of each port's pressure, the
// port's density following its pressure (liquid tables, ideal gas).
TEST(MassFlowElement, ExactSlopesAreTheLawsDerivatives)
{
    auto lox = pure("O2(L)", 90.0, 6e6);
    auto rp1 = pure("RP-1", 298.15, 6e6);
    auto h2 = pure("H2", 300.0, 6e6);
    struct Row {
        const char* name;
        std::unique_ptr<MassFlowElement> e;
        thermo::Mixture* fluid;
        double mDot;
    };
    auto line = std::make_unique<Tube2>("line", 20, 0.5, 1e-3);
    line->assignLocalResistance(new LocalHydraulicResistance("valve", 3.0));
    auto pump = std::make_unique<Pump>("pump", 0.7);
    pump->setPower(2e6);
    auto injector = std::make_unique<Injector>("injector", 1e6, 0.7);
    Row table[] = {
        {"lumped line, liquid oxygen", std::move(line), lox.get(), 30.0},
        {"lumped line, hydrogen gas", std::make_unique<Tube2>("gas line", 10, 1, 1e-2), h2.get(), 3.0},
        {"pump", std::move(pump), lox.get(), 30.0},
        {"liquid injector", std::move(injector), lox.get(), 10.0},
        {"fixed drop", std::make_unique<FixedPressureDrop>("drop", 0.4e6), lox.get(), 30.0},
        {"fixed ratio", std::make_unique<FixedPressureRatio>("ratio", 1.3), lox.get(), 30.0},
        {"liquid turbine", std::make_unique<Turbine>("turbine", 1.5, 0.6), rp1.get(), 2.0},
    };
    for (Row& row : table) {
        SCOPED_TRACE(row.name);
        MassFlowElement& e = *row.e;
        MassFlowPort* in = e.inletPort();
        MassFlowPort* out = e.outletPort();
        // Between the nodes of the liquid tables, whose slopes change there.
        in->setP(6.3e6);
        out->setP(5.2e6);
        feed(in, *row.fluid);
        feed(out, *row.fluid);
        if (auto* inj = dynamic_cast<Injector*>(&e)) inj->setA(row.fluid, row.mDot, 0);
        e.setMDot(row.mDot);
        const MassFlowElement::Slopes s = e.getDeltaPSlopes(true);
        EXPECT_EQ(s.dp, e.getDeltaP());
        // Central differences in the logarithms; a port's fluid takes its
        // new pressure as the network's propagation would give it.
        constexpr double h = 1e-5;
        auto at = [&](MassFlowPort* port, double f) {
            const double p = port->getP();
            port->setP(p * f);
            port->checkFractions();
            const double dp = e.getDeltaP();
            port->setP(p);
            port->checkFractions();
            return dp;
        };
        auto byFlow = [&](double f) {
            e.setMDot(row.mDot * f);
            const double dp = e.getDeltaP();
            e.setMDot(row.mDot);
            return dp;
        };
        const double tol = 1e-6 * std::fabs(s.dp) + 1e-6;
        EXPECT_NEAR(s.flow, (byFlow(1 + h) - byFlow(1 - h)) / (2 * h), tol);
        EXPECT_NEAR(s.inlet, (at(in, 1 + h) - at(in, 1 - h)) / (2 * h), tol);
        EXPECT_NEAR(s.outlet, (at(out, 1 + h) - at(out, 1 - h)) / (2 * h), tol);
    }
}
