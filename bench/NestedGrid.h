#pragma once

// The engine's road of the nested analysis without the page: the cases of a
// grid worked off by the batch runners as the page runs them (a project copy
// per runner, flow separation off, no transport properties), each case's row
// read from its result and dropped.
#include "BatchRunners.h"
#include "CaseQueue.h"
#include "NestedCases.h"

#include "input/ConfigFile.h"

#include <atomic>
#include <vector>

namespace bench {

class GridBatch : public Batch {
public:
    batch::CaseQueue<ThermoBatchVariables> queue;
    std::atomic<int> solved{0};
    std::atomic<int> failures{0};
    std::atomic<double> sink{0}; // keeps the result reads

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
        sink.store(result.IsVac, std::memory_order_relaxed);
        ++solved;
    }
    void failed(BatchRunner*) override { ++failures; }
};

// The grid of examples/lox-rp1.cfg over O/F (start, stop, step) x chamber
// pressure in MPa (start, stop, step), everything else the project's.
inline std::vector<ThermoBatchVariables> loxRp1Grid(const thermo::input::ConfigFile& project, batch::Axis ratio,
                                                    batch::Axis pressure)
{
    batch::NestedAxes axes = batch::projectAxes(project);
    axes.ratio = ratio;
    axes.ratioType = 0; // O/F
    axes.pressure = pressure;
    axes.pressureUnit = 0; // MPa
    return batch::nestedCases(axes);
}

// Works the cases off through `runners` runners on copies of project;
// false when a case failed.
inline bool runEngine(const std::vector<ThermoBatchVariables>& cases, thermo::input::ConfigFile& project,
                      unsigned runners)
{
    batch::BatchRunners pool(runners + 1); // one processor is left to the GUI thread
    GridBatch batch;
    batch.queue.fill(cases);
    pool.start(batch, project, cases.size(), 1);
    pool.wait();
    return batch.failures == 0 && batch.solved == static_cast<int>(cases.size());
}

} // namespace bench
