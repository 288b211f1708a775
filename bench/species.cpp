// Standard-state functions of every gaseous species of the shipped database
// at one temperature, as the equilibrium evaluates its candidate products.
#include "thermo/Database.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const std::vector<const thermo::Species*>& gases(double T)
{
    static std::vector<const thermo::Species*> list = [T] {
        thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
        const thermo::Database& db = *thermo::Database::getInstance();
        std::vector<const thermo::Species*> v;
        for (unsigned i = 0; i < db.size(); ++i) {
            const thermo::Species* s = db[i];
            if (!s->isCondensed() && !s->isReactantOnly() && s->findInterval(T)) v.push_back(s);
        }
        return v;
    }();
    return list;
}

constexpr double T = 3000.0;

// Cp, H and S together: one interval lookup, the powers of T formed once.
void EvaluateAllGases(benchmark::State& state)
{
    const auto& list = gases(T);
    thermo::StandardState out;
    for (auto _ : state) {
        const thermo::TemperaturePowers powers(T);
        double sum = 0;
        for (const thermo::Species* s : list) {
            s->evaluate(powers, out);
            sum += out.Cp0_tilde + out.H0_tilde + out.S0_tilde;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(list.size()));
    state.counters["species"] = static_cast<double>(list.size());
}
BENCHMARK(EvaluateAllGases);

// The same through the three separate molar functions.
void SeparateFunctionsAllGases(benchmark::State& state)
{
    const auto& list = gases(T);
    for (auto _ : state) {
        double sum = 0;
        for (const thermo::Species* s : list) sum += s->Cp0(T) + s->H0(T) + s->S0(T);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(list.size()));
}
BENCHMARK(SeparateFunctionsAllGases);

} // namespace
