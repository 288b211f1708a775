#include "cycledesign/mass/EngineData.h"

#include "design/Chamber.h"
#include "design/Nozzle.h"
#include "input/ConfigFile.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/equilibrium/Chamber.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"

namespace design {
namespace mass {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw thermo::Exception(0, std::string("Could not estimate the engine mass: ") + what);
}

} // namespace

EngineData readEngineData(const Nozzle& nozzle)
{
    const Chamber* chamber = nozzle.getChamber().get();
    if (!chamber || !chamber->isCalculated()) fail("the chamber has not been sized");
    const performance::TheoreticalPerformance* tp = chamber->getPerformance();
    if (!tp || !tp->getData()) fail("the chamber has no performance result");
    const performance::equilibrium::Chamber* combustion = tp->getChamber();
    const reaction::Equilibrium* injector =
        combustion ? combustion->getReaction(performance::equilibrium::Chamber::INJECTOR) : nullptr;
    if (!injector) fail("the performance result has no solved chamber");

    const int chambers = tp->getData()->getEngineSize().getChambersNo();
    if (chambers < 1) fail("the engine has no chamber (number of chambers below 1)");

    EngineData d;
    d.chambers = static_cast<unsigned>(chambers);
    d.pc = injector->getP();
    d.cstar = combustion->getBetta(0.0);
    d.Dt = chamber->getDt();
    d.At = chamber->getAt();
    d.areaRatio = chamber->getFre();
    d.mdot = chamber->getMdot();
    d.mdotOx = chamber->getMdotOx();
    d.mdotF = chamber->getMdotF();
    d.thrust = chamber->getThrust();
    d.Sinlet = chamber->getSinlet();
    d.Scyl = chamber->getScyl();
    d.singlePropellant = tp->getPropellant() == nullptr;
    return d;
}

} // namespace mass
} // namespace design
