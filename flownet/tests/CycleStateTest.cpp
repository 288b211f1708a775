// The balanced design point of the cycles that bench_cycles times stays
// where it is: every flow, pressure and shaft power of their feed and power
// subsystems within a relative 1e-6 of the values recorded in
// fixtures/cycle-state-*.txt. A faster solver may change the last digits of
// a converged iterate, not the answer.
#include "BenchCycles.h"
#include "CycleState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(CycleState, BenchCyclesKeepTheirDesignPoint)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<design::EngineCycle>()> solve;
    } table[] = {
        {"gg-lox-rp1", [] { return benchcycles::GasGenerator().solve(); }},
        {"ffsc-lox-ch4", [] { return benchcycles::FullFlow().solve(); }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        auto cycle = row.solve();
        ASSERT_TRUE(cycle->isConverged());
        cyclestate::expectRecorded(ZORVAN_SOURCE_DIR "/flownet/tests/fixtures", row.name, *cycle);
    }
}
