#include "Analysis.h"

#include "ConsoleOptions.h"
#include "PerformanceTables.h"

#include "input/ConfigFile.h"
#include "performance/TheoreticalPerformance.h"
#include "util/LineEnd.h"

#include <cstdio>
#include <string>
#include <memory>

void runAnalysis(const ConsoleOptions& options)
{
    // The analysis does not own the project: it is released after it.
    auto project = std::make_unique<thermo::input::ConfigFile>(options.input.getValue().c_str());
    project->read(nullptr);
    // An incomplete project (no oxidizer, no exit condition) is named as
    // such, not by the equilibrium solve it would make fail.
    project->validate();
    auto performance = std::make_unique<performance::TheoreticalPerformance>(project.get(), false);

    if (options.optimize.getValue())
        performance->optimizeForSpecificImpulse(0.2, 1.8, 0.001);
    else
        performance->solve(true);

    const bool usUnits = options.baUnits.getValue();
    performance->printResults(usUnits ? 0x80 : 0);
    if (options.performance.getValue()) {
        const std::string note = options.tableRowsNote();
        if (!note.empty()) std::printf("%s%s", note.c_str(), util::EOL);
        printPerformanceTables(*project, *performance, options.tableRows(),
                               project->getGeneralOptions().isFlowSeparation(), !usUnits);
    }

    performance.reset();
    project.reset();
    std::printf("%s", util::EOL);
}
