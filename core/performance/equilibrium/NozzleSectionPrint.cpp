// The report of a nozzle section.
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "thermo/LogChannel.h"

#include "input/Velocity.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReportLine.h"
#include "util/LineEnd.h"
#include "util/Log.h"

namespace performance {
namespace equilibrium {

namespace {

using reaction::report::line;
using thermo::input::Velocity;

void rule()
{
    util::Log::printf(thermo::LOG_CHANNEL, "***************************************************%s", util::EOL);
}

} // namespace

void NozzleSectionConditions::printHeader(unsigned)
{
    util::Log::printf(thermo::LOG_CHANNEL, "%s***************************************************%s", util::EOL,
                      util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "      Nozzle section e= %6.3f (equilibrium)%s", Fr, util::EOL);
    rule();
}

void NozzleSectionConditions::printConditions(unsigned flags)
{
    if (reaction) reaction->printResults(flags);
    if (derivatives) derivatives->printResults(flags);
}

void NozzleSectionConditions::printResults(unsigned flags)
{
    printHeader(flags);
    printConditions(flags);
    const bool us = (flags & 0x80) != 0;
    const auto velocity = [us](double v) { return us ? Velocity::convert(v, Velocity::m_s, Velocity::ft_s) : v; };
    const char* unit = us ? "ft/s" : "m/s";
    line("Velocity", velocity(W), unit);
    line("Mach number", Mach, "", 7);
    line("Pressure ratio", Pi, "");
    line("Specific impulse (vac)", velocity(getIs_v(0)), unit);
    line("Specific impulse (opt)", velocity(getIs(0)), unit);
    line("Thrust coeff. (vac)", getKp_v(0), "");
    line("Thrust coeff. (opt)", getKp(0), "");
}

void NozzleSectionConditions::printOverexpansionPerformanceHeader(unsigned)
{
    util::Log::printf(thermo::LOG_CHANNEL, "%s***************************************************%s", util::EOL,
                      util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "     Sea level performance with respect to%s", util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "     flow separation at e= %6.3f%s", Fr, util::EOL);
    rule();
}

} // namespace equilibrium
} // namespace performance
