// The whole thermal solve of a regeneratively cooled LOX/LH2 chamber (100 kN,
// 40 stations asked): channel jacket cooled by hydrogen, a film slot, gas
// radiation and a radiation-cooled nozzle extension.
#include "ThermalTesting.h"

#include <benchmark/benchmark.h>

static void BM_ThermalSolveRegenerativeChamber(benchmark::State& state)
{
    thermal_testing::loxLh2();
    for (auto _ : state) {
        thermal_testing::RegenEngine engine(true, false);
        engine.model->solve(700, 0.05, true, true, true);
        benchmark::DoNotOptimize(engine.jacket->getCoolantOutputT());
    }
}
BENCHMARK(BM_ThermalSolveRegenerativeChamber)->Unit(benchmark::kMillisecond);

static void BM_ThermalSolveDesignMode(benchmark::State& state)
{
    thermal_testing::loxLh2();
    for (auto _ : state) {
        thermal_testing::RegenEngine engine(false, true);
        engine.model->solve(700, 0.05, true, false, false);
        benchmark::DoNotOptimize(engine.jacket->getCoolantOutputT());
    }
}
BENCHMARK(BM_ThermalSolveDesignMode)->Unit(benchmark::kMillisecond);
