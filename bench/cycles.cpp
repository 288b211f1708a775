// The engine-cycle power balance, built and balanced from its records as the
// feed page runs it: a LOX/RP-1 gas-generator cycle at 7 MPa (180 and 70 kg/s
// into the chamber, a fuel-rich generator at 900 K, one turbine of pressure
// ratio 20), and a LOX/CH4 full-flow staged-combustion cycle at 15 MPa (450
// and 130 kg/s, preburners at 750 K oxidizer-rich and 950 K fuel-rich).
#include "BenchCycles.h"

#include <benchmark/benchmark.h>

namespace {

void GasGeneratorCycleBalance(benchmark::State& state)
{
    benchcycles::GasGenerator records;
    for (auto _ : state) {
        auto cycle = records.solve();
        if (!cycle->isConverged()) state.SkipWithError("not balanced");
        benchmark::DoNotOptimize(cycle->getPowerSystem(0));
    }
}
BENCHMARK(GasGeneratorCycleBalance)->Unit(benchmark::kMillisecond);

void FullFlowStagedCombustionBalance(benchmark::State& state)
{
    benchcycles::FullFlow records;
    for (auto _ : state) {
        auto cycle = records.solve();
        if (!cycle->isConverged()) state.SkipWithError("not balanced");
        benchmark::DoNotOptimize(cycle->getPowerSystem(1));
    }
}
BENCHMARK(FullFlowStagedCombustionBalance)->Unit(benchmark::kMillisecond);

} // namespace
