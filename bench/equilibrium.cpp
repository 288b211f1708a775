// Chemical equilibrium of rocket propellants: the chamber (p-H from the
// reactants' enthalpy, from the uniform start) and nozzle stations (p-S on a
// copy of the solved chamber), as every performance analysis computes them.
#include "Propellants.h"
#include "reaction/Equilibrium.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::Case;
using bench::O2_H2;
using bench::O2_RP1;
using bench::propellant;

constexpr double CHAMBER_P = 7e6;

// The problem as an analysis sets it up, not yet solved (ions off).
std::unique_ptr<reaction::Equilibrium> chamberProblem(const Case& c)
{
    auto p = propellant(c);
    auto e = std::make_unique<reaction::Equilibrium>(*p, true, false);
    e->setPH(CHAMBER_P, p->H());
    return e;
}

// Collecting the candidates from the database and setting up the problem.
void Construct(benchmark::State& state, Case c)
{
    auto p = propellant(c);
    for (auto _ : state) {
        reaction::Equilibrium e(*p, true, false);
        benchmark::DoNotOptimize(e.getH());
    }
}
BENCHMARK_CAPTURE(Construct, O2_H2, O2_H2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Construct, O2_RP1, O2_RP1)->Unit(benchmark::kMicrosecond);

// The chamber from the uniform start at 3600 K: a copy of the unsolved
// problem (cheap) solved each time.
void ChamberColdStart(benchmark::State& state, Case c)
{
    auto problem = chamberProblem(c);
    for (auto _ : state) {
        reaction::Equilibrium e(*problem);
        e.solve();
        benchmark::DoNotOptimize(e.getT());
    }
}
BENCHMARK_CAPTURE(ChamberColdStart, O2_H2, O2_H2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ChamberColdStart, O2_RP1, O2_RP1)->Unit(benchmark::kMicrosecond);

// A nozzle station: copy of the solved chamber, new p-S process, solve.
void NozzleStation(benchmark::State& state, Case c, double pressureRatio)
{
    auto chamber = chamberProblem(c);
    chamber->solve();
    const double S = chamber->getS() * chamber->getResultingMixtureQuantaty();
    for (auto _ : state) {
        reaction::Equilibrium e(*chamber);
        e.setPS(CHAMBER_P / pressureRatio, S);
        e.solve();
        benchmark::DoNotOptimize(e.getT());
    }
}
BENCHMARK_CAPTURE(NozzleStation, O2_H2_throat, O2_H2, 1.7352)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NozzleStation, O2_H2_exit, O2_H2, 459.24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NozzleStation, O2_RP1_throat, O2_RP1, 1.7308)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NozzleStation, O2_RP1_exit, O2_RP1, 410.47)->Unit(benchmark::kMicrosecond);

// What NASA's program does for one rocket case: the chamber from the
// uniform start, then the throat and the exit (area ratio 40) on copies.
void RocketCase(benchmark::State& state, Case c, double exitRatio)
{
    auto problem = chamberProblem(c);
    for (auto _ : state) {
        reaction::Equilibrium chamber(*problem);
        chamber.solve();
        const double S = chamber.getS() * chamber.getResultingMixtureQuantaty();
        for (double ratio : {1.73, exitRatio}) {
            reaction::Equilibrium e(chamber);
            e.setPS(CHAMBER_P / ratio, S);
            e.solve();
            benchmark::DoNotOptimize(e.getT());
        }
    }
}
BENCHMARK_CAPTURE(RocketCase, O2_H2, O2_H2, 459.24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RocketCase, O2_RP1, O2_RP1, 410.47)->Unit(benchmark::kMicrosecond);

// Copying a solved chamber, as every nozzle station does first.
void CopySolved(benchmark::State& state, Case c)
{
    auto chamber = chamberProblem(c);
    chamber->solve();
    for (auto _ : state) {
        reaction::Equilibrium e(*chamber);
        benchmark::DoNotOptimize(e.getT());
    }
}
BENCHMARK_CAPTURE(CopySolved, O2_H2, O2_H2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CopySolved, O2_RP1, O2_RP1)->Unit(benchmark::kMicrosecond);

} // namespace
