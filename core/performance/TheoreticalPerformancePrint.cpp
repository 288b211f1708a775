// The report of a performance problem: the case name, the reactants, the
// chamber stations and the nozzle sections.
#include "performance/TheoreticalPerformance.h"
#include "thermo/LogChannel.h"

#include "input/ConfigFile.h"
#include "input/NozzleFlowOptions.h"
#include "input/Pressure.h"
#include "input/Velocity.h"
#include "performance/AmbientPerformance.h"
#include "performance/equilibrium/Chamber.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReportLine.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace performance {

namespace {

using reaction::report::line;

// Width of the field that centres the case name.
constexpr std::size_t NAME_FIELD = 41;

// The flow separated at the project's fixed ambient pressure, with the
// numbers the performance tables show for it (the separated zone's wall
// deficit counted), not the separated section's own optimum expansion.
void printOverExpansion(const thermo::input::ConfigFile* project, const equilibrium::NozzleSectionConditions* exit,
                        equilibrium::NozzleSectionConditions* separated, equilibrium::Chamber* chamber,
                        unsigned flags)
{
    if (!project || !exit || !separated || !chamber) return;
    const thermo::input::NozzleFlowOptions& nozzle = project->getNozzleFlowOptions();
    if (!nozzle.isAmbientConditionsSet() || !nozzle.getAmbientConditions().isFixedPressureSet()) return;
    const double pa = nozzle.getAmbientPressure(true);
    const double c = separatedExhaustVelocity(*separated, *exit, pa, 1.0);
    const bool us = (flags & 0x80) != 0;
    separated->printOverexpansionPerformanceHeader(flags);
    using thermo::input::Pressure;
    using thermo::input::Velocity;
    line("Ambient pressure", us ? Pressure::convert(pa, Pressure::Pa, Pressure::psi) : pa / SEA_LEVEL_PRESSURE,
          us ? "psi" : "atm");
    line("Specific impulse", us ? Velocity::convert(c, Velocity::m_s, Velocity::ft_s) : c, us ? "ft/s" : "m/s");
    line("Thrust coeff.", c / chamber->getBetta(0), "");
}

} // namespace

void TheoreticalPerformance::printHeader()
{
    const char* name = project ? project->getName() : "";
    const std::size_t length = std::min(std::strlen(name), NAME_FIELD);
    std::string field(NAME_FIELD, ' ');
    field.replace((NAME_FIELD - length) / 2, length, name, length);
    util::Log::printf(thermo::LOG_CHANNEL, "%sCase name:%s%s", util::EOL, field.c_str(), util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "%s***************************************************%s", util::EOL,
                      util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "                 Initial data%s", util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "***************************************************%s", util::EOL);
}

void TheoreticalPerformance::printResults(unsigned flags)
{
    printHeader();
    if (mixture) {
        util::Log::printf(thermo::LOG_CHANNEL, "%sPropellant:%s", util::EOL, util::EOL);
        mixture->print("Species", flags | 2);
    }
    if (propellant) propellant->print(flags);
    if (reaction::Equilibrium* e = getEquilibrium()) e->printResults(flags);
    if (reaction::Derivatives* d = getDerivatives()) d->printResults(flags);
    if (equilibrium::Chamber* c = getChamber()) c->printResults(flags);
    if (equilibrium::NozzleSectionConditions* s = getExitSection()) s->printResults(flags);
    printOverExpansion(project, getExitSection(), getOverExpansionSection(), getChamber(), flags);
}

} // namespace performance
