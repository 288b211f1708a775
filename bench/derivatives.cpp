// Thermodynamic derivatives and transport properties of equilibrium
// products, as every nozzle station reads them: O2/RP-1 (O/F 2.6, 70 bar)
// and O2/H2 (O/F 6) chamber products and the O2/RP-1 exit (area ratio 40).
#include "Propellants.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Case {
    const char* fuel;
    double ratio;
    double pressureRatio; // 1 for the chamber
};

const Case O2_RP1{"RP-1", 2.6, 1.0};
const Case O2_RP1_EXIT{"RP-1", 2.6, 410.47};
const Case O2_H2{"H2(L)", 6.0, 1.0};
constexpr double CHAMBER_P = 7e6;

// The solved station (ions off).
std::unique_ptr<reaction::Equilibrium> station(const Case& c)
{
    auto p = bench::propellant({c.fuel, c.ratio});
    auto chamber = std::make_unique<reaction::Equilibrium>(*p, true, false);
    chamber->setPH(CHAMBER_P, p->H());
    chamber->solve();
    if (c.pressureRatio == 1.0) return chamber;
    auto e = std::make_unique<reaction::Equilibrium>(*chamber);
    e->setPS(CHAMBER_P / c.pressureRatio, chamber->getS() * chamber->getResultingMixtureQuantaty());
    e->solve();
    return e;
}

// Construction (the product copy) and the derivatives.
void DerivativesOnly(benchmark::State& state, Case c)
{
    auto e = station(c);
    for (auto _ : state) {
        reaction::Derivatives d(e.get());
        d.solve(false);
        benchmark::DoNotOptimize(d.getK());
    }
}
BENCHMARK_CAPTURE(DerivativesOnly, O2_RP1_chamber, O2_RP1)->Unit(benchmark::kMicrosecond);

// What a nozzle station asks for: derivatives with transport and its
// reaction part.
void DerivativesAndTransport(benchmark::State& state, Case c)
{
    auto e = station(c);
    for (auto _ : state) {
        reaction::Derivatives d(e.get());
        d.solve(true);
        benchmark::DoNotOptimize(d.getPreql());
    }
}
BENCHMARK_CAPTURE(DerivativesAndTransport, O2_RP1_chamber, O2_RP1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DerivativesAndTransport, O2_RP1_exit, O2_RP1_EXIT)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DerivativesAndTransport, O2_H2_chamber, O2_H2)->Unit(benchmark::kMicrosecond);

// The transport properties again on the same products.
void TransportOnly(benchmark::State& state, Case c)
{
    auto e = station(c);
    reaction::Derivatives d(e.get());
    d.solve(false);
    for (auto _ : state) {
        d.calculateTransportProperties(0, true);
        benchmark::DoNotOptimize(d.getPreql());
    }
}
BENCHMARK_CAPTURE(TransportOnly, O2_RP1_chamber, O2_RP1)->Unit(benchmark::kMicrosecond);

} // namespace
