#include "cycledesign/cycle/AbstractCycle.h"

#include "design/Chamber.h"
#include "design/Nozzle.h"
#include "input/ConfigFile.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"

namespace design {
namespace cycle {

AbstractCycle::AbstractCycle(const design::Nozzle* nozzle) : nozzle(nozzle), chamber(std::make_unique<Chamber>(nozzle))
{
    initPropellant();
}

AbstractCycle::~AbstractCycle() = default;

void AbstractCycle::clear()
{
    chamber.reset();
    propellant.reset();
    mixture.reset();
}

Chamber& AbstractCycle::getChamber()
{
    if (!chamber) throw thermo::Exception(0, "Invalid state: the cycle has no chamber");
    return *chamber;
}

performance::TheoreticalPerformance& AbstractCycle::getPerformance() const
{
    const design::Chamber* sized = nozzle->getChamber().get();
    if (!sized || !sized->isCalculated()) throw thermo::Exception(0, "A cycle needs a sized chamber");
    performance::TheoreticalPerformance* tp = sized->getPerformance();
    if (!tp || !tp->getData()) throw thermo::Exception(0, "A cycle needs the chamber's performance result");
    return *tp;
}

thermo::input::ConfigFile& AbstractCycle::getData() const { return *getPerformance().getData(); }

void AbstractCycle::initPropellant()
{
    if (propellant || mixture) return;
    performance::TheoreticalPerformance& tp = getPerformance();
    if (tp.getPropellant()) propellant = std::make_unique<thermo::Propellant>(*tp.getPropellant());
    else if (tp.getMixture()) mixture = std::make_unique<thermo::Mixture>(*tp.getMixture());
    else throw thermo::Exception(0, "The performance result has no propellant");
}

double AbstractCycle::chamberPressure() const
{
    return getData().getCombustionChamberConditions().getPressure(true);
}

AbstractCycle::Flows AbstractCycle::engineFlows() const
{
    const design::Chamber& sized = *nozzle->getChamber();
    const int n = getData().getEngineSize().getChambersNo();
    if (n < 1) throw thermo::Exception(0, "The engine has no chamber (number of chambers below 1)");
    return {n * sized.getMdot(), n * sized.getMdotOx(), n * sized.getMdotF()};
}

} // namespace cycle
} // namespace design
