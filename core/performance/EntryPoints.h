#pragma once

// The library's free entry points: how the programs create, run, query and
// release its objects without knowing how they are built. An object made by
// one of these functions is released by the matching deleting function of
// this library (never by the caller's own allocator); every deleting
// function ignores null.
//
//   thermo::input::ConfigFile* project = loadConfig("engine.cfg");
//   performance::TheoreticalPerformance* result = run(project);
//   if (result) result->printResults(0x100);
//   deletePerformance(result);
//   deleteConfig(project);

// The species database loaders and setDatabaseUsrLocation.
#include "thermo/DatabaseEntryPoints.h"
#include "reaction/ReactingMixture.h"
#include "thermo/ChemicalFormula.h"
#include "thermo/Mixture.h"

#include <string>

namespace thermo {
namespace input {
class ConfigFile;
}
} // namespace thermo

namespace performance {
class TheoreticalPerformance;
class ThrottlingPerformance;
namespace equilibrium {
class NozzleSectionConditions;
}
namespace efficiency {
class CorrectionFactors;
}
} // namespace performance

// Releases a block of the malloc family; null is ignored.
void freeObject(void* block);

// Loggers for a channel (util::Log::createLog): the console, or a file
// "<path>.log" of the given size limit (10240 bytes for 0; a null path is
// the empty one). closeLog() releases every channel and logger.
void createConsoleLog(const char* channel);
void createFileLog(const char* channel, const char* path, unsigned long long size);
void closeLog();

// A new empty project bound to path (nothing read), a deep copy of a
// project (null for null), or a project read from path: a failed read
// throws on (thermo::input::Exception) and leaves nothing allocated.
thermo::input::ConfigFile* newConfig(const char* path);
thermo::input::ConfigFile* newConfig(thermo::input::ConfigFile* project);
thermo::input::ConfigFile* loadConfig(const char* path);
// ConfigFile::write(path, all); a null project throws
// thermo::input::Exception code 2.
void writeConfig(thermo::input::ConfigFile* project, const char* path, bool all);
void deleteConfig(thermo::input::ConfigFile* project);

// An analysis of the project, reactants built, not solved; with
// ownsProject the analysis deletes the project with itself, otherwise the
// project must outlive it.
performance::TheoreticalPerformance* newPerformance(thermo::input::ConfigFile* project, bool ownsProject);
// The analysis of one project, solved (or, for an optimal mixture ratio,
// searched for the highest specific impulse); the project must outlive the
// result. Null when the analysis fails in any way or leaves its result
// invalid (the reason is logged on "THERMO"). A failure to build the
// reactants from the project (an unknown species, for example) is thrown
// on.
performance::TheoreticalPerformance* run(thermo::input::ConfigFile* project);
// The same; when it gives null, failure (if not null) holds why, naming the
// part of the analysis that failed.
performance::TheoreticalPerformance* run(thermo::input::ConfigFile* project, std::string* failure);
void deletePerformance(performance::TheoreticalPerformance* performance);
void deleteNozzleSectionConditions(performance::equilibrium::NozzleSectionConditions* section);

// The solved nominal engine at the throttling ratio (relative mass flow; 1
// is the nominal point itself), with transport properties when asked; the
// nominal analysis must outlive the result. Null when the ratio lies outside
// 1e-6 to 2 or the analysis fails or leaves its result invalid (the reason
// is logged on "THERMO").
performance::ThrottlingPerformance* run(performance::TheoreticalPerformance* nominal, double ratio, bool transport);
void deletePerformance(performance::ThrottlingPerformance* performance);
void deleteThrottlingPerformance(performance::ThrottlingPerformance* performance);

// The efficiency factors of a solved analysis, which must outlive them.
performance::efficiency::CorrectionFactors* getCorrectionFactors(performance::TheoreticalPerformance* performance);
void deleteCorrectionFactors(performance::efficiency::CorrectionFactors* factors);

// The deleting functions of the other domains, reachable from here too.
using reaction::deleteReactingMixture;
using thermo::deleteChemicalFormula;
using thermo::deleteMixture;
using thermo::deleteSpecies;
