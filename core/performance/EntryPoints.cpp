#include "performance/EntryPoints.h"

#include "input/ConfigFile.h"
#include "input/Exception.h"
#include "input/Ratio.h"
#include "performance/ThrottlingPerformance.h"
#include "performance/efficiency/CorrectionFactors.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "thermo/Exception.h"
#include "util/FileLogger.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/Logger.h"

#include <cstdlib>
#include <memory>

void freeObject(void* block) { std::free(block); }

void createConsoleLog(const char* channel)
{
    util::Log::createLog(channel ? channel : "")->addLogger(new util::ConsoleLogger());
}

void createFileLog(const char* channel, const char* path, unsigned long long size)
{
    const std::size_t limit = size == 0 ? 10240 : static_cast<std::size_t>(size);
    util::Log::createLog(channel ? channel : "")->addLogger(new util::FileLogger(path ? path : "", limit));
}

void closeLog() { util::Log::finalize(); }

thermo::input::ConfigFile* newConfig(const char* path) { return new thermo::input::ConfigFile(path); }

thermo::input::ConfigFile* newConfig(thermo::input::ConfigFile* project)
{
    return project ? new thermo::input::ConfigFile(*project) : nullptr;
}

thermo::input::ConfigFile* loadConfig(const char* path)
{
    auto project = std::make_unique<thermo::input::ConfigFile>(path);
    project->read(nullptr);
    return project.release();
}

void writeConfig(thermo::input::ConfigFile* project, const char* path, bool all)
{
    if (!project) throw thermo::input::Exception(2);
    project->write(path, all);
}

void deleteConfig(thermo::input::ConfigFile* project) { delete project; }

performance::TheoreticalPerformance* newPerformance(thermo::input::ConfigFile* project, bool ownsProject)
{
    return new performance::TheoreticalPerformance(project, ownsProject);
}

performance::TheoreticalPerformance* run(thermo::input::ConfigFile* project) { return run(project, nullptr); }

performance::TheoreticalPerformance* run(thermo::input::ConfigFile* project, std::string* failure)
{
    auto result = std::make_unique<performance::TheoreticalPerformance>(project, false);
    try {
        const bool optimal = project && project->getPropellant().getRatioType() == thermo::input::Ratio::optimal &&
                             project->getPropellant().getSpeciesListSize() == 0;
        if (optimal) result->optimizeForSpecificImpulse(0.2, 1.8, 0.001);
        else result->solve(true);
    } catch (const thermo::Exception& e) {
        // Logged where it was raised.
        if (failure) *failure = e.what();
        return nullptr;
    } catch (const std::exception& e) {
        util::Log::errorf("THERMO", "Could not run performance analysis: %s%s", e.what(), util::EOL);
        if (failure) *failure = e.what();
        return nullptr;
    }
    if (result->isInvalid()) {
        if (failure) *failure = "the analysis left no valid result";
        return nullptr;
    }
    return result.release();
}

void deletePerformance(performance::TheoreticalPerformance* performance) { delete performance; }

void deleteNozzleSectionConditions(performance::equilibrium::NozzleSectionConditions* section) { delete section; }

performance::ThrottlingPerformance* run(performance::TheoreticalPerformance* nominal, double ratio, bool transport)
{
    if (!nominal) return nullptr;
    std::unique_ptr<performance::ThrottlingPerformance> result;
    try {
        result = std::make_unique<performance::ThrottlingPerformance>(nominal, ratio, transport);
    } catch (const thermo::Exception&) {
        // Logged where it was raised.
        return nullptr;
    } catch (const std::exception& e) {
        util::Log::errorf("THERMO", "Could not run throttled performance analysis: %s%s", e.what(), util::EOL);
        return nullptr;
    }
    if (result->isInvalid()) return nullptr;
    return result.release();
}

void deletePerformance(performance::ThrottlingPerformance* performance) { delete performance; }

void deleteThrottlingPerformance(performance::ThrottlingPerformance* performance) { delete performance; }

performance::efficiency::CorrectionFactors* getCorrectionFactors(performance::TheoreticalPerformance* performance)
{
    return new performance::efficiency::CorrectionFactors(performance);
}

void deleteCorrectionFactors(performance::efficiency::CorrectionFactors* factors) { delete factors; }
