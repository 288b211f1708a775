#include "FlownetTesting.h"

#include "flownet/EngineCycle.h"
#include "flownet/Exception.h"
#include "util/Log.h"
#include "util/Logger.h"

#include <gtest/gtest.h>

#include "ValidationRecord.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

using namespace design;
using namespace flownet_testing;

namespace {

std::shared_ptr<thermo::Mixture> shared(const char* species, double T)
{
    return std::shared_ptr<thermo::Mixture>(pure(species, T, 1e5).release());
}

// A LOX/RP-1 gas-generator engine at 7 MPa chamber pressure: 180 kg/s of
// oxygen and 70 kg/s of kerosene into the chamber, a fuel-rich generator at
// 900 K, turbines of pressure ratio 20.
struct Engine {
    ChamberFeedSubsystemParameters ox{"Oxidizer Feed Subsystem", shared("O2(L)", 90.17), 7e6};
    ChamberFeedSubsystemParameters fuel{"Fuel Feed Subsystem", shared("RP-1", 298.15), 7e6};
    GasGeneratorBranchParameters oxBranch{7e6}, fuelBranch{7e6};
    GasGeneratorParameters gg{5.5e6, 0.95, 900, GasGeneratorParameters::FUEL_RICH};
    TurbineParameters turbine{20, 0.6, 0};

    Engine()
    {
        ox.m_dot = 180;
        fuel.m_dot = 70;
        ox.p_outlet = fuel.p_outlet = 7e6;
    }
    std::unique_ptr<GasGeneratorCycle> cycle()
    {
        auto c = std::make_unique<GasGeneratorCycle>(7e6, &ox, &fuel);
        c->setPrintLog(false);
        c->addGasGenerator(&oxBranch, &fuelBranch, &gg);
        c->addTurbine(&turbine, TurbineParameters::SERIAL_AUTO);
        return c;
    }
};

// Every turbine of the solved cycle against what its shaft absorbs; a named
// case goes into the validation record.
void expectBalanced(GasGeneratorCycle& c, const std::string& row = "")
{
    for (unsigned i = 0; i < c.getPowerSystemSize(); ++i) {
        ComponentFlowPath* path = c.getPowerSystem(i)->getFlowPath();
        for (unsigned k = 0; k < path->getTurbineSize(); ++k) {
            Turbine* t = path->getTurbine(k);
            const double N = shaftDemand(t), P = t->getPower();
            EXPECT_LT(std::fabs(1 - P / N), 0.01) << t->getName() << ": turbine " << P << " W, pumps " << N << " W";
            if (!row.empty()) validation::record("cycles", row, "turbine power against the pumps' power (W)", N, P);
        }
    }
}

} // namespace

TEST(GasGeneratorCycle, BalancesEveryTurbineArrangement)
{
    loadDatabases();
    const struct {
        const char* name;
        int turbines;
        TurbineParameters::TYPE arrangement;
        bool twoGenerators;
        unsigned powerSystems;
    } table[] = {
        {"one turbine", 1, TurbineParameters::SERIAL_AUTO, false, 1},
        {"two turbines in series", 2, TurbineParameters::SERIAL_AUTO, false, 1},
        {"two turbines in parallel", 2, TurbineParameters::PARALLEL, false, 2},
        {"two gas generators", 2, TurbineParameters::SERIAL_AUTO, true, 2},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Engine e;
        auto c = e.cycle();
        if (row.turbines == 2) {
            TurbineParameters second(15, 0.55, 0);
            c->addTurbine(&second, row.arrangement);
        }
        if (row.twoGenerators) {
            GasGeneratorParameters rich(5.5e6, 0.95, 1000, GasGeneratorParameters::FUEL_RICH);
            c->addGasGenerator(&e.oxBranch, &e.fuelBranch, &rich);
        }
        c->solve();
        EXPECT_TRUE(c->isConverged());
        ASSERT_EQ(c->getComponentFeedSystemSize(), 2u);
        ASSERT_EQ(c->getPowerSystemSize(), row.powerSystems);
        expectBalanced(*c, std::string("LOX/RP-1 gas generator, ") + row.name);
        // The chamber gets its flows at its pressure.
        EXPECT_NEAR(c->getComponentFeedSystem(0)->getFlowPath()->getOutletPort(-1)->getMDot(), 180, 0.18);
        EXPECT_NEAR(c->getComponentFeedSystem(1)->getFlowPath()->getOutletPort(-1)->getMDot(), 70, 0.07);
        EXPECT_NEAR(c->getComponentFeedSystem(0)->getFlowPath()->getOutletPort(-1)->getP(), 7e6, 7e3);
        // The generator burns at its temperature (equilibrium kerosene-rich
        // gas). CEA's ratio for 900 K of these propellants as the generator
        // burns them, at 5.5 MPa x 0.95 with the oxygen as its feed delivers
        // it: fixtures/lox-rp1-gg-900K.out, made by lox-rp1-gg-900K.py.
        const double ceaRatio = 0.086861;
        Combustor* gg = c->getPowerSystem(0)->getFlowPath()->getCombustor(0);
        EXPECT_NEAR(gg->getT(), 900, 9);
        EXPECT_NEAR(c->getMixtureRatio1(), ceaRatio, 1e-3 * ceaRatio);
        if (row.turbines == 1)
            validation::record("cycles", "LOX/RP-1 gas generator at 900 K", "generator O/F (CEA)", ceaRatio,
                               c->getMixtureRatio1());
        const double r = c->getR(0);
        std::printf("%s: O/F %.4f, exhaust share %.4f\n", row.name, c->getMixtureRatio1(), r);
        EXPECT_GT(r, 0.005);
        EXPECT_LT(r, 0.06);
        EXPECT_EQ(c->getR(c->getPowerSystemSize()), 0.0);
    }
}

TEST(EngineCycle, RegistrationAndRefusals)
{
    loadDatabases();
    Engine e;
    auto c = e.cycle();
    EXPECT_EQ(c->getTolerance(), 0.01);
    EXPECT_EQ(c->getComponentFeedSystem(0), nullptr);
    EXPECT_EQ(c->getPowerSystem(0), nullptr);
    TurbineParameters t(10, 0.6, 0);
    c->addTurbine(&t, TurbineParameters::PARALLEL);
    EXPECT_THROW(c->addTurbine(&t, TurbineParameters::PARALLEL), design::Exception);
    EXPECT_EQ(e.ox.mixture->_getSpecies(0).getP(), 300000) << "the feed mixture takes the inlet pressure";

    ExpanderCycle expander(7e6, &e.fuel);
    try {
        expander.solve();
        FAIL();
    } catch (const design::Exception& x) {
        EXPECT_EQ(x.getType(), 3u);
        EXPECT_STREQ(x.what(), "Expander cycle: no solver for this cycle kind");
    }
    GasGeneratorCycle bare(7e6, &e.ox, &e.fuel);
    bare.setPrintLog(false);
    EXPECT_THROW(bare.solve(), design::Exception);
}

// Two gas generators, each driving its turbine in a power subsystem of its
// own, both turbines carrying one name: the turbine whose gas leaves the gas
// data is named with its own pressure ratio and temperature, whichever
// generator feeds it (turbine #2's failure was worded as turbine #1's, with
// #1's ratio).
TEST(GasGeneratorCycle, TwoGeneratorsNameTheTurbineWhoseGasLeavesTheData)
{
    loadDatabases();
    const struct {
        double pi1, pi2;
        const char* named;
    } table[] = {
        {20, 1e4, "the gas leaving turbine #2 (pressure ratio 10000, about "},
        {1e4, 15, "the gas leaving turbine #1 (pressure ratio 10000, about "},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.named);
        Engine e;
        e.turbine.pi = row.pi1;
        auto c = e.cycle();
        TurbineParameters second(row.pi2, 0.55, 0);
        c->addTurbine(&second, TurbineParameters::SERIAL_AUTO);
        GasGeneratorParameters rich(5.5e6, 0.95, 1000, GasGeneratorParameters::FUEL_RICH);
        c->addGasGenerator(&e.oxBranch, &e.fuelBranch, &rich);
        std::string said;
        try {
            c->solve();
            said = c->getFailure();
        } catch (const runtime::Exception& x) {
            said = x.what();
        }
        EXPECT_NE(said.find(row.named), std::string::npos) << said;
    }
}

// A LOX/LH2 gas-generator engine (5.5 MPa chamber, generator at 900 K): the
// exhaust impulse against CEA's frozen rocket from the same state.
TEST(GasGeneratorCycle, ExhaustImpulseAgreesWithCea)
{
    loadDatabases();
    ChamberFeedSubsystemParameters ox{"Oxidizer Feed Subsystem", shared("O2(L)", 90.17), 5.5e6};
    ChamberFeedSubsystemParameters fuel{"Fuel Feed Subsystem", shared("H2(L)", 20.27), 5.5e6};
    ox.m_dot = 200;
    fuel.m_dot = 40;
    ox.p_outlet = fuel.p_outlet = 5.5e6;
    GasGeneratorBranchParameters oxBranch{5.5e6}, fuelBranch{5.5e6};
    GasGeneratorParameters gg{4.5e6, 0.95, 900, GasGeneratorParameters::FUEL_RICH};
    TurbineParameters turbine{10, 0.6, 0};
    GasGeneratorCycle c(5.5e6, &ox, &fuel);
    c.setPrintLog(false);
    c.addGasGenerator(&oxBranch, &fuelBranch, &gg);
    c.addTurbine(&turbine, TurbineParameters::SERIAL_AUTO);
    c.solve();
    ASSERT_TRUE(c.isConverged());
    expectBalanced(c);
    ComponentFlowPath* path = c.getPowerSystem(0)->getFlowPath();
    Turbine* t = path->getTurbine(0);
    thermo::Mixture& exhaust = *t->outletPort()->getFluid()->getMixture();
    const double p_t = t->outletPort()->getP(), h = exhaust.getH() / exhaust.getM() * 1e3;
    const double p_e = path->getOutletPort(-1)->getP();
    const double Iv = c.getIs(0, 0, 1), Ie = c.getIs(0, 202650, 1), Isl = c.getIs(0, 101325, 1);
    std::printf("O/F %.5f, p_t %.6f MPa, h %.3f kJ/kg, p_e %.6f MPa; Iv %.1f, Ie %.1f, Isl %.1f m/s\n",
                c.getMixtureRatio1(), p_t * 1e-6, h * 1e-3, p_e * 1e-6, Iv, Ie, Isl);
    // The state CEA was run from (fixtures/lox-lh2-gg-exhaust.py): chamber
    // at the turbine exhaust, frozen, expanded to 1 atm (the exit pressure
    // is above it, so the impulse is taken at 1 atm). CEA's run burnt O/F
    // 0.91653, the ratio for 900 K of the propellants at their tank states
    // and 4.5 MPa; the generator burns them as its pumps deliver them
    // (the hydrogen warmed by its pump) at 4.275 MPa after its loss, which
    // takes O/F 0.91239 to make 900 K: less than 0.2 % in the impulse.
    EXPECT_NEAR(c.getMixtureRatio1(), 0.91239, 1e-4);
    EXPECT_NEAR(p_t, 4.275e5, 1.0);
    EXPECT_NEAR(h, -5766.771e3, 5e3);
    EXPECT_GT(p_e, 101325.0);
    const double ceaIvac = 2023.4; // lox-lh2-gg-exhaust-frozen.out, exit column
    EXPECT_NEAR(Iv, ceaIvac, 0.02 * ceaIvac);
    validation::record("cycles", "LOX/LH2 gas generator at 900 K, turbine exhaust nozzle",
                       "vacuum impulse, CEA frozen (m/s)", ceaIvac, Iv);
    EXPECT_EQ(Ie, Isl) << "evaluated at 1 atm";
    EXPECT_LT(Isl, Iv);
    EXPECT_NEAR(c.getIs(0, 0, 0.7), 0.7 * Iv, 1e-9 * Iv);
    EXPECT_EQ(c.getIs(1, 0, 1), 0.0);
}

// Two turbines balance, or are refused with the growth that proves no
// generator flow drives them, never for a count of steps; a lower
// efficiency is never easier.
TEST(GasGeneratorCycle, TwoTurbinesAreRefusedOnlyWhereTheirGasCannotPayForItsPumping)
{
    loadDatabases();
    const struct {
        const char* name;
        TurbineParameters::TYPE arrangement;
        bool twoGenerators;
    } table[] = {
        {"two turbines in series", TurbineParameters::SERIAL_AUTO, false},
        {"two turbines in parallel", TurbineParameters::PARALLEL, false},
        {"two gas generators", TurbineParameters::SERIAL_AUTO, true},
    };
    for (const auto& row : table) {
        bool refused = false;
        double flowBefore = 0;
        for (double eta : {0.6, 0.3, 0.15, 0.1, 0.07, 0.05, 0.03, 0.02, 0.01}) {
            SCOPED_TRACE(std::string(row.name) + ", efficiency " + std::to_string(eta));
            Engine e;
            e.turbine.eta = eta;
            auto c = e.cycle();
            TurbineParameters second(15, eta, 0);
            c->addTurbine(&second, row.arrangement);
            GasGeneratorParameters rich(5.5e6, 0.95, 1000, GasGeneratorParameters::FUEL_RICH);
            if (row.twoGenerators) c->addGasGenerator(&e.oxBranch, &e.fuelBranch, &rich);
            std::string said;
            try {
                c->solve();
                if (!c->isConverged()) said = c->getFailure();
            } catch (const design::Exception& x) {
                said = x.what();
            }
            if (said.empty()) {
                EXPECT_FALSE(refused) << "balanced below an efficiency that was refused";
                expectBalanced(*c);
                double flow = 0;
                for (unsigned i = 0; i < c->getPowerSystemSize(); ++i)
                    flow += c->getPowerSystem(i)->getFlowPath()->getOutletPort(-1)->getMDot();
                // Less efficient turbines take more gas.
                EXPECT_GT(flow, flowBefore);
                flowBefore = flow;
                std::printf("%s, efficiency %.2f: generators %.3f kg/s\n", row.name, eta, flow);
            } else {
                EXPECT_NE(said.find("cannot drive the pumps at any generator flow"), std::string::npos) << said;
                EXPECT_EQ(said.find("iterations"), std::string::npos) << said;
                refused = true;
            }
        }
        EXPECT_TRUE(refused) << row.name << ": the least efficient turbines balanced";
    }
}
