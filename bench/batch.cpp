// The batch runners: a 20 x 20 nested grid (O/F 2.0 to 3.9 x chamber
// pressure 3 to 12.5 MPa) of examples/lox-rp1.cfg worked off through the
// runner core as the nested analysis page runs it (a project copy per
// runner, flow separation off, no transport properties, one row read per
// case), with one runner and with one runner per core. The counter
// "cases/s" is the throughput.
#include "Propellants.h"

#include "BatchRunners.h"
#include "CaseQueue.h"
#include "NestedCases.h"

#include "input/ConfigFile.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

class GridBatch : public Batch {
public:
    batch::CaseQueue<ThermoBatchVariables> queue;
    std::atomic<int> solved{0};
    std::atomic<int> failures{0};

    bool next(BatchRunner* runner) override
    {
        ThermoBatchVariables point;
        if (!queue.take(point)) return false;
        runner->row = point.row;
        batch::writeNestedCase(point, *runner->config);
        return true;
    }
    void done(BatchRunner* runner) override
    {
        if (!runner->performance) return;
        const batch::NestedResult result = batch::nestedResult(*runner->performance, false, true);
        benchmark::DoNotOptimize(result.IsVac);
        ++solved;
    }
    void failed(BatchRunner*) override { ++failures; }
};

void BM_NestedGridLoxRp1(benchmark::State& state)
{
    bench::loadOnce();
    thermo::input::ConfigFile project((std::string(ZORVAN_SOURCE_DIR) + "/examples/lox-rp1.cfg").c_str());
    project.read();
    batch::NestedAxes axes = batch::projectAxes(project);
    axes.ratio = {2.0, 3.9, 0.1};
    axes.pressure = {3, 12.5, 0.5};
    axes.pressureUnit = 0; // MPa
    const std::vector<ThermoBatchVariables> cases = batch::nestedCases(axes);
    if (cases.size() != 400) state.SkipWithError("the grid is not 20 x 20");

    const unsigned runners = static_cast<unsigned>(state.range(0));
    batch::BatchRunners pool(runners + 1); // one processor is left to the GUI thread
    for (auto _ : state) {
        GridBatch batch;
        batch.queue.fill(cases);
        pool.start(batch, project, cases.size(), 1);
        pool.wait();
        if (batch.solved + batch.failures != 400 || batch.failures > 0) state.SkipWithError("cases failed");
    }
    state.counters["runners"] = runners;
    state.counters["cases/s"] =
        benchmark::Counter(static_cast<double>(cases.size()), benchmark::Counter::kIsIterationInvariantRate);
}

unsigned cores()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

BENCHMARK(BM_NestedGridLoxRp1)->Arg(1)->Arg(cores())->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
