#include "EngineTesting.h"
#include "cycledesign/cycle/GasGeneratorCycle.h"
#include "cycledesign/cycle/StagedCombustionCycle.h"
#include "design/Chamber.h"
#include "input/Component.h"
#include "thermo/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace design::cycle;

// LOX/RP-1, 7 MPa, O/F 2.6, area ratio 40, 1 MN in vacuum.
engine_testing::Engine& loxRp1()
{
    return engine_testing::sized("lox-rp1", {"lox-rp1.cfg", 7, 2.6, 40, 1e6, 0, 1, 1.1});
}

// LOX/LH2, 20 MPa, O/F 6, area ratio 77, 2.2 MN in vacuum: a staged engine.
engine_testing::Engine& loxLh2Staged()
{
    return engine_testing::sized("lox-lh2 staged", {"lox-lh2.cfg", 20, 6, 77, 2.2e6, 0, 1, 0.9});
}

// Hydrazine decomposing in the chamber: a propellant given as one species.
engine_testing::Engine& hydrazine()
{
    return engine_testing::sized("hydrazine", {"lox-rp1.cfg", 2, 1, 50, 5000, 0, 1, 1.0},
                                 [](thermo::input::ConfigFile& p) {
                                     auto& record = p.getPropellant();
                                     record.reset();
                                     record.setRatio(0, thermo::input::Ratio::mixture);
                                     record.addSpecies(new thermo::input::Component(
                                         "N2H4(L)", 1.0, 298.15, thermo::input::Temperature::K, 2,
                                         thermo::input::Pressure::MPa));
                                 });
}

// Turbine power (a generator burning into condensed products at 0.8)
// against pump power of one turbopump.
double powerRatio(const Turbopump& tp)
{
    double Nt = 0, Np = 0;
    for (int k = 0; k < tp.getTurbinesNumber(); ++k) {
        Turbine& t = tp.getTurbine(static_cast<unsigned>(k));
        auto* g = dynamic_cast<GasGenerator*>(&t.getGasGenerator());
        Nt += (g && g->isPropellant() && g->getZ() > 0 ? 0.8 : 1.0) * t.getN();
    }
    for (int k = 0; k < tp.getPumpsNumber(); ++k) Np += tp.getPump(static_cast<unsigned>(k)).getN();
    return Np / Nt;
}

// The LOX/RP-1 gas-generator engine in its three arrangements: each gas
// generator at 900 K within 0.1 %, each turbopump balanced within 0.1 %.
TEST(CycleModelTest, GasGeneratorCycleBalances)
{
    struct Case {
        bool two, twoGG;
        unsigned generators;
    };
    for (const Case c : {Case{false, false, 1}, Case{true, false, 1}, Case{true, true, 2}}) {
        SCOPED_TRACE(testing::Message() << "two turbopumps " << c.two << ", two gas generators " << c.twoGG);
        GasGeneratorCycle cycle(loxRp1().nozzle.get(), c.two, c.twoGG, 0.35);
        cycle.solve(7e6, 900);
        EXPECT_TRUE(cycle.isConverged());
        ASSERT_EQ(cycle.getTurbopumpsNumber(), c.two ? 2u : 1u);
        for (unsigned i = 0; i < cycle.getTurbopumpsNumber(); ++i) {
            EXPECT_NEAR(powerRatio(cycle.getTurbopump(i)), 1.0, 1e-3);
            if (i < c.generators) {
                GasGenerator& g = cycle.getGasGenerator(i);
                EXPECT_NEAR(g.getT(), 900, 0.9);
                EXPECT_NEAR(g.getP(), 7e6, 1);
                EXPECT_LT(g.getKm(), 1.0);   // fuel-rich
            }
        }
        // Pumps: from 3 atm to the chamber pressure plus the pressure drops.
        const Pump& ox = cycle.getTurbopump(0).getPump(0);
        EXPECT_EQ(ox.getPin(), 303975);
        EXPECT_NEAR(ox.getPout(), 7e6 + 1.5e6 + 0 + 2e6, 1e-6);
        EXPECT_NEAR(ox.getRho(), 1141, 15);
        EXPECT_NEAR(ox.getMdot(), loxRp1().chamber->getMdotOx(), 1e-9);
        const Pump& fuel = c.two ? cycle.getTurbopump(1).getPump(0) : cycle.getTurbopump(0).getPump(1);
        EXPECT_NEAR(fuel.getPout(), 7e6 + 0.8e6 + 1.8e6 + 1.5e6, 1e-6);
        EXPECT_NEAR(fuel.getRho(), 806, 15);
        if (c.two && !c.twoGG) {
            // The second turbine balances by its pressure ratio on the
            // first's exhaust; it has no gas generator of its own.
            EXPECT_NE(cycle.getTurbopump(1).getTurbine(0).getPi(), 2.0);
            EXPECT_THROW(cycle.getGasGenerator(1), thermo::Exception);
        }
    }
}

// The report: one block per turbopump; a gas generator of a mixture of
// species has no O/F ratio to print.
TEST(CycleModelTest, Printing)
{
    GasGeneratorCycle cycle(loxRp1().nozzle.get(), false, false, 0.35);
    cycle.solve(7e6, 900);
    testing::internal::CaptureStdout();
    cycle.printResults();
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(text.rfind("Turbopump 1:\n\tGas generator: p=  7.0000 MPa, T=", 0), 0u) << text;
    EXPECT_NE(text.find(", O/F=  0.2"), std::string::npos) << text;
    EXPECT_NE(text.find("\tTurbine 0: N="), std::string::npos) << text;
    EXPECT_NE(text.find("\tPump 1: N="), std::string::npos) << text;

    GasGeneratorCycle mono(hydrazine().nozzle.get(), false, false, 0);
    mono.solve(2e6, 900);
    EXPECT_TRUE(mono.isConverged());
    ASSERT_EQ(mono.getTurbopumpsNumber(), 1u);
    ASSERT_EQ(mono.getTurbopump(0).getPumpsNumber(), 1);
    // The single pump carries the whole flow.
    EXPECT_NEAR(mono.getTurbopump(0).getPump(0).getMdot(), hydrazine().chamber->getMdot(), 1e-12);
    EXPECT_NEAR(powerRatio(mono.getTurbopump(0)), 1.0, 1e-3);
    testing::internal::CaptureStdout();
    mono.printResults();
    const std::string monoText = testing::internal::GetCapturedStdout();
    EXPECT_NE(monoText.find("kg/s\n\tTurbine 0"), std::string::npos) << monoText;
    EXPECT_EQ(monoText.find("O/F"), std::string::npos) << monoText;
}

// A fuel-rich single-preburner staged-combustion engine balances by its
// turbine's pressure ratio: preburner at (pc + fuel injector drop) pi,
// burning all the fuel, the fuel pump discharging at its pressure.
TEST(CycleModelTest, StagedCombustionBalances)
{
    auto& engine = loxLh2Staged();
    StagedCombustionCycle cycle(engine.nozzle.get(), false, false, StagedCombustionCycle::FUEL_RICH);
    // LOX/LH2 at O/F 0.1 is too cold to burn: start nearer the answer.
    cycle.setGasGeneratorInitialKm(0, 0.8);
    cycle.solve(0, 900);
    EXPECT_TRUE(cycle.isConverged());
    const Turbopump& tp = cycle.getTurbopump(0);
    EXPECT_NEAR(powerRatio(tp), 1.0, 1e-3);
    GasGenerator& g = cycle.getGasGenerator(0);
    const double pi = tp.getTurbine(0).getPi();
    EXPECT_GT(pi, 1.0);
    EXPECT_NEAR(g.getT(), 900, 0.9);
    EXPECT_NEAR(g.getP(), (20e6 + 0.8e6) * pi, 1);
    EXPECT_NEAR(g.getMdot(), engine.chamber->getMdotF() * (g.getKm() + 1), 1e-9 * g.getMdot());
    EXPECT_NEAR(tp.getPump(1).getPout(), g.getP(), 1);
    EXPECT_NEAR(tp.getPump(0).getPout(), 20e6 + 1.5e6 + 0, 1);

    // The oxidizer-rich LOX/RP-1 engine, too.
    StagedCombustionCycle oxRich(loxRp1().nozzle.get(), false, false, StagedCombustionCycle::OXIDIZER_RICH);
    oxRich.solve(0, 700);
    EXPECT_TRUE(oxRich.isConverged());
    EXPECT_NEAR(powerRatio(oxRich.getTurbopump(0)), 1.0, 1e-3);
    EXPECT_GT(oxRich.getGasGenerator(0).getKm(), 10.0);
}

// A preburner burning a tenth of the fuel cannot drive the pumps at any
// turbine pressure ratio: the balance says so instead of passing, and
// without wandering to absurd pressures.
TEST(CycleModelTest, UnbalancedCycleIsReported)
{
    StagedCombustionCycle cycle(loxLh2Staged().nozzle.get(), false, false, StagedCombustionCycle::FUEL_RICH);
    cycle.setGasGeneratorInitialKm(0, 0.8);
    cycle.setGasGeneratorRelativeMassFlowrate(0, 0.1);
    cycle.solve(0, 900);
    EXPECT_FALSE(cycle.isConverged());
    EXPECT_GT(std::abs(powerRatio(cycle.getTurbopump(0)) - 1), 0.5);
    EXPECT_LE(cycle.getTurbopump(0).getTurbine(0).getPi(), 100);
}

// A gas temperature no mixture ratio reaches: the gas-generator cycle says
// so, and still balances the power on the gas it has.
TEST(CycleModelTest, UnreachableGasTemperatureIsReported)
{
    GasGeneratorCycle cycle(loxRp1().nozzle.get(), false, false, 0.35);
    cycle.solve(7e6, 5000);
    EXPECT_FALSE(cycle.isConverged());
    EXPECT_LT(cycle.getGasGenerator(0).getT(), 4000);
    EXPECT_NEAR(powerRatio(cycle.getTurbopump(0)), 1.0, 1e-3);
}

TEST(CycleModelTest, PreburnerArrangements)
{
    const design::Nozzle* nozzle = loxRp1().nozzle.get();
    EXPECT_EQ(StagedCombustionCycle::defaultOxidizerRichKm, 10.0);
    EXPECT_EQ(StagedCombustionCycle::defaultFuelRichKm, 0.1);
    EXPECT_THROW(StagedCombustionCycle(nozzle, true, false, StagedCombustionCycle::OXIDIZER_AND_FUEL_RICH),
                 thermo::Exception);
    EXPECT_THROW(StagedCombustionCycle(nozzle, false, false, static_cast<StagedCombustionCycle::PREBURNER_TYPE>(5)),
                 thermo::Exception);

    // Oxidizer-rich on turbopump 0, on turbopump 1 a preburner of the rest.
    StagedCombustionCycle both(nozzle, true, true, StagedCombustionCycle::OXIDIZER_AND_FUEL_RICH);
    both.setGasGeneratorRelativeMassFlowrate(1, 1.0);
    both.reset();
    const double m0 = both.getGasGenerator(0).getMdot(), m1 = both.getGasGenerator(1).getMdot();
    EXPECT_NEAR(m0, 0.5 * loxRp1().chamber->getMdotOx() * 11 / 10, 1e-9 * m0);
    EXPECT_NEAR(m0 + m1, loxRp1().chamber->getMdot(), 1e-9 * m1);
    EXPECT_LT(both.getGasGenerator(1).getKm(), 2.6);
    EXPECT_NEAR(both.getGasGenerator(0).getP(), (7e6 + 1.5e6) * 2, 1);
    EXPECT_NEAR(both.getGasGenerator(1).getP(), (7e6 + 0.8e6) * 2, 1);

    // A share too small to leave the fuel-rich preburner any flow.
    StagedCombustionCycle starved(nozzle, true, true, StagedCombustionCycle::OXIDIZER_AND_FUEL_RICH);
    starved.setGasGeneratorRelativeMassFlowrate(1, 0.1);
    EXPECT_THROW(starved.solve(0, 700), thermo::Exception);
}

TEST(CycleModelTest, Indexes)
{
    GasGeneratorCycle cycle(loxRp1().nozzle.get(), false, false, 0.35);
    EXPECT_EQ(cycle.getTurbopumpsNumber(), 0u);
    EXPECT_THROW(cycle.getTurbopump(0), thermo::Exception);
    cycle.reset();
    EXPECT_EQ(cycle.getGasGeneratorsNumber(), 1u);
    EXPECT_NO_THROW(cycle.setGasGeneratorKm(0, 0.3));
    EXPECT_NEAR(cycle.getGasGenerator(0).getKm(), 0.3, 1e-12);
    EXPECT_THROW(cycle.setGasGeneratorKm(1, 0.3), thermo::Exception);
    EXPECT_THROW(cycle.getGasGenerator(1), thermo::Exception);
    cycle.setGasGeneratorInitialKm(0, 0.4);
    EXPECT_NEAR(cycle.getGasGenerator(0).getKm(), 0.4, 1e-12);
    EXPECT_THROW(cycle.solve(std::vector<double>{}, std::vector<double>{900}), thermo::Exception);
}

} // namespace
