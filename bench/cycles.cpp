// The engine-cycle power balance, built and balanced from its records as the
// feed page runs it: a LOX/RP-1 gas-generator cycle at 7 MPa (180 and 70 kg/s
// into the chamber, a fuel-rich generator at 900 K, one turbine of pressure
// ratio 20), and a LOX/CH4 full-flow staged-combustion cycle at 15 MPa (450
// and 130 kg/s, preburners at 750 K oxidizer-rich and 950 K fuel-rich).
#include "flownet/EngineCycle.h"
#include "thermo/Database.h"
#include "thermo/Mixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void loadWithProperties()
{
    static const bool loaded = [] {
        thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        thermo::Database::loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
        thermo::Database::loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
        return true;
    }();
    (void)loaded;
}

std::shared_ptr<thermo::Mixture> liquid(const char* species, double T)
{
    auto m = std::make_shared<thermo::Mixture>(thermo::_Species::MASS);
    m->addSpecies(species, T, 1e5, 1.0);
    m->checkFractions(true);
    return m;
}

void GasGeneratorCycleBalance(benchmark::State& state)
{
    loadWithProperties();
    design::ChamberFeedSubsystemParameters ox("Oxidizer Feed Subsystem", liquid("O2(L)", 90.17), 7e6);
    design::ChamberFeedSubsystemParameters fuel("Fuel Feed Subsystem", liquid("RP-1", 298.15), 7e6);
    ox.m_dot = 180;
    fuel.m_dot = 70;
    ox.p_outlet = fuel.p_outlet = 7e6;
    design::GasGeneratorBranchParameters oxBranch(7e6), fuelBranch(7e6);
    design::GasGeneratorParameters gg(5.5e6, 0.95, 900, design::GasGeneratorParameters::FUEL_RICH);
    design::TurbineParameters turbine(20, 0.6, 0);
    for (auto _ : state) {
        design::GasGeneratorCycle cycle(7e6, &ox, &fuel);
        cycle.setPrintLog(false);
        cycle.addGasGenerator(&oxBranch, &fuelBranch, &gg);
        cycle.addTurbine(&turbine, design::TurbineParameters::SERIAL_AUTO);
        cycle.solve();
        if (!cycle.isConverged()) state.SkipWithError("not balanced");
        benchmark::DoNotOptimize(cycle.getPowerSystem(0));
    }
}
BENCHMARK(GasGeneratorCycleBalance)->Unit(benchmark::kMillisecond);

void FullFlowStagedCombustionBalance(benchmark::State& state)
{
    loadWithProperties();
    design::ChamberFeedSubsystemParameters ox("Oxidizer Feed Subsystem", liquid("O2(L)", 90.17), 15e6);
    design::ChamberFeedSubsystemParameters fuel("Fuel Feed Subsystem", liquid("CH4(L)", 111.64), 15e6);
    ox.m_dot = 450;
    fuel.m_dot = 130;
    ox.p_outlet = fuel.p_outlet = 15e6;
    design::GasGeneratorBranchParameters fuelBranch(15e6), oxBranch(15e6);
    design::GasGeneratorParameters oxRich(30e6, 0.95, 750, design::GasGeneratorParameters::OXIDIZER_RICH);
    design::GasGeneratorParameters fuelRich(30e6, 0.95, 950, design::GasGeneratorParameters::FUEL_RICH);
    design::TurbineParameters t1(0, 0.7, 0), t2(0, 0.7, 0);
    for (auto _ : state) {
        design::StagedCombustionCycle cycle(15e6, &ox, &fuel);
        cycle.setPrintLog(false);
        cycle.addPreburners(&fuelBranch, &oxRich, &oxBranch, &fuelRich);
        cycle.addTurbine(&t1, design::TurbineParameters::SERIAL_AUTO);
        cycle.addTurbine(&t2, design::TurbineParameters::SERIAL_AUTO);
        cycle.solve();
        if (!cycle.isConverged()) state.SkipWithError("not balanced");
        benchmark::DoNotOptimize(cycle.getPowerSystem(1));
    }
}
BENCHMARK(FullFlowStagedCombustionBalance)->Unit(benchmark::kMillisecond);

} // namespace
