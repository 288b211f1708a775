// The rocket performance core: one whole infinite-area analysis (chamber,
// throat and the exit at area ratio 40, as the analysis driver asks for
// them: transport properties at every reported station) for O2/H2 (O/F 6)
// and O2/RP-1 (O/F 2.6) at 70 bar, and the 120-point exit table of a chamber
// on all cores; the analysis of the example projects through the library's
// entry point, as the programs run it (the four that bench_cea_side_by_side
// sets beside NASA's CEA); the optimum mixture-ratio search of
// O2/RP-1 (trial points in parallel); and a throttled point at half flow.
#include "Propellants.h"
#include "input/ConfigFile.h"
#include "input/Ratio.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/ThrottlingPerformance.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using performance::equilibrium::Chamber;
using performance::equilibrium::NozzleSectionConditions;

using bench::Case;
using bench::O2_H2;
using bench::O2_RP1;
using bench::propellant;

constexpr double CHAMBER_P = 7e6;
constexpr double EXIT_AREA_RATIO = 40.0;

std::unique_ptr<Chamber> solvedChamber(thermo::Propellant& p, bool transport)
{
    auto chamber = std::make_unique<Chamber>(p, true, false);
    chamber->setP(CHAMBER_P);
    chamber->solve(false, false, transport);
    return chamber;
}

void WholeAnalysis(benchmark::State& state, Case c, bool transport)
{
    auto p = propellant(c);
    for (auto _ : state) {
        auto chamber = solvedChamber(*p, transport);
        NozzleSectionConditions exit(chamber.get(), EXIT_AREA_RATIO, NozzleSectionConditions::AREA_RATIO, true, false,
                                     transport, -1);
        benchmark::DoNotOptimize(exit.getIs_v(0));
    }
}
BENCHMARK_CAPTURE(WholeAnalysis, O2_H2, O2_H2, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeAnalysis, O2_RP1, O2_RP1, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeAnalysis, O2_H2_no_transport, O2_H2, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeAnalysis, O2_RP1_no_transport, O2_RP1, false)->Unit(benchmark::kMicrosecond);

// The exit table is built once per chamber; each round solves a chamber
// (untimed) and times the table.
void ExitTable(benchmark::State& state, Case c)
{
    auto p = propellant(c);
    for (auto _ : state) {
        state.PauseTiming();
        auto chamber = solvedChamber(*p, false);
        NozzleSectionConditions exit(chamber.get(), EXIT_AREA_RATIO, NozzleSectionConditions::AREA_RATIO, true, false,
                                     false, -1);
        state.ResumeTiming();
        chamber->getNozzleExit(exit.getP(), exit.getFr(), false, 120);
        benchmark::DoNotOptimize(chamber->getNozzleExitTableMaxFr());
    }
}
BENCHMARK_CAPTURE(ExitTable, O2_H2, O2_H2)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(ExitTable, O2_RP1, O2_RP1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// run(ConfigFile*) on an example project already read: the reactants built
// from the project, the chamber, the exit with transport properties, the
// critical ambient pressure.
void RunProject(benchmark::State& state, const char* file)
{
    bench::loadOnce();
    thermo::input::ConfigFile project((std::string(ZORVAN_SOURCE_DIR) + "/examples/" + file).c_str());
    project.read();
    for (auto _ : state) {
        performance::TheoreticalPerformance* result = run(&project);
        if (!result) {
            state.SkipWithError("analysis failed");
            break;
        }
        benchmark::DoNotOptimize(result->getNozzleExitSection().getIs_v(0));
        deletePerformance(result);
    }
}
BENCHMARK_CAPTURE(RunProject, O2_H2, "lox-lh2.cfg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunProject, O2_RP1, "lox-rp1.cfg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunProject, N2O4_MMH, "n2o4-mmh.cfg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RunProject, O2_CH4, "lox-ch4-ffsc.cfg")->Unit(benchmark::kMicrosecond);

std::unique_ptr<thermo::input::ConfigFile> readExample(const char* file)
{
    bench::loadOnce();
    auto project = std::make_unique<thermo::input::ConfigFile>((std::string(ZORVAN_SOURCE_DIR) + "/examples/" + file).c_str());
    project->read();
    return project;
}

// run(ConfigFile*) on a project of optimal mixture ratio: the search over
// alpha 0.2 to 1.8 to a tolerance of 0.001, then the final analysis.
void OptimumSearch(benchmark::State& state)
{
    auto project = readExample("lox-rp1.cfg");
    project->getPropellant().setRatio(0.0, thermo::input::Ratio::optimal);
    for (auto _ : state) {
        performance::TheoreticalPerformance* result = run(project.get());
        if (!result) {
            state.SkipWithError("search failed");
            break;
        }
        benchmark::DoNotOptimize(result->getPropellant()->getAlpha());
        deletePerformance(result);
    }
}
BENCHMARK(OptimumSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

// A throttled point at half flow of a solved nominal engine: infinite area
// (one analysis at half the pressure) and a finite-area chamber of
// contraction ratio 2.5 (the chamber pressure searched for half the mass
// flux).
void ThrottledPoint(benchmark::State& state, bool finiteArea)
{
    auto project = readExample("lox-lh2.cfg");
    if (finiteArea) project->getNozzleFlowOptions().setNozzleInletConditions().setContractionAreaRatio(2.5);
    performance::TheoreticalPerformance nominal(project.get(), false);
    nominal.solve(false);
    for (auto _ : state) {
        performance::ThrottlingPerformance* half = run(&nominal, 0.5, false);
        if (!half) {
            state.SkipWithError("throttling failed");
            break;
        }
        benchmark::DoNotOptimize(half->getNozzleExitSection().getIs_v(0));
        deleteThrottlingPerformance(half);
    }
}
BENCHMARK_CAPTURE(ThrottledPoint, O2_H2_infinite_area, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ThrottledPoint, O2_H2_finite_area, true)->Unit(benchmark::kMicrosecond);

} // namespace
