// The report of a chamber's stations.
#include "performance/equilibrium/Chamber.h"
#include "thermo/LogChannel.h"

#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "util/LineEnd.h"
#include "util/Log.h"

namespace performance {
namespace equilibrium {

namespace {

void printStation(const char* title, reaction::Equilibrium* e, reaction::Derivatives* d, unsigned flags)
{
    util::Log::printf(thermo::LOG_CHANNEL, "%s***************************************************%s", util::EOL,
                      util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "%s%s", title, util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "***************************************************%s", util::EOL);
    if (e) e->printResults(flags);
    if (d) d->printResults(flags);
}

} // namespace

void Chamber::printResults(unsigned flags)
{
    printStation("                Combustion chamber", getReaction(INJECTOR), getDerivatives(INJECTOR), flags);
    if (!endIsInjector && end.reaction) {
        printStation("              Combustion chamber end", end.reaction.get(), end.derivatives.get(), flags);
    }
    printStation("                      Throat", getReaction(THROAT), getDerivatives(THROAT), flags);
}

void Chamber::printBlcResults(unsigned flags)
{
    if (!isBLC()) return;
    printStation("                Combustion chamber (BLC)", getBlcReaction(INJECTOR), getBlcDerivatives(INJECTOR),
                 flags);
    if (!blcEndIsInjector && blcEnd.reaction) {
        printStation("              Combustion chamber end (BLC)", blcEnd.reaction.get(), blcEnd.derivatives.get(),
                     flags);
    }
    printStation("                      Throat (BLC)", getBlcReaction(THROAT), getBlcDerivatives(THROAT), flags);
}

} // namespace equilibrium
} // namespace performance
