// The report of a performance problem: the case name, the reactants, the
// chamber stations and the nozzle sections.
#include "performance/TheoreticalPerformance.h"

#include "input/ConfigFile.h"
#include "performance/equilibrium/Chamber.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace performance {

namespace {

const char* const CHANNEL = "THERMO";
// Width of the field that centres the case name.
constexpr std::size_t NAME_FIELD = 41;

} // namespace

void TheoreticalPerformance::printHeader()
{
    const char* name = project ? project->getName() : "";
    const std::size_t length = std::min(std::strlen(name), NAME_FIELD);
    std::string field(NAME_FIELD, ' ');
    field.replace((NAME_FIELD - length) / 2, length, name, length);
    util::Log::printf(CHANNEL, "%sCase name:%s%s", util::EOL, field.c_str(), util::EOL);
    util::Log::printf(CHANNEL, "%s***************************************************%s", util::EOL, util::EOL);
    util::Log::printf(CHANNEL, "                 Initial data%s", util::EOL);
    util::Log::printf(CHANNEL, "***************************************************%s", util::EOL);
}

void TheoreticalPerformance::printResults(unsigned flags)
{
    printHeader();
    if (mixture) {
        util::Log::printf(CHANNEL, "%sPropellant:%s", util::EOL, util::EOL);
        mixture->print("Species", flags | 2);
    }
    if (propellant) propellant->print(flags);
    if (reaction::Equilibrium* e = getEquilibrium()) e->printResults(flags);
    if (reaction::Derivatives* d = getDerivatives()) d->printResults(flags);
    if (equilibrium::Chamber* c = getChamber()) c->printResults(flags);
    if (equilibrium::NozzleSectionConditions* s = getExitSection()) s->printResults(flags);
    if (equilibrium::NozzleSectionConditions* s = getOverExpansionSection()) s->printOverexpansionPerformance(flags);
}

} // namespace performance
