// The chamber of frozen nozzle flow: the equilibrium stations and the
// section at which the flow freezes.
#include "performance/frozen/Chamber.h"
#include "thermo/LogChannel.h"

#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>

namespace performance {
namespace frozen {

namespace {

// Freezing closer to the throat than this leaves no room for the frozen
// expansion to find its area ratio.
constexpr double MIN_AREA_RATIO = 1.1;

} // namespace

Chamber::Chamber(thermo::Propellant& p, double value, CONDITION_TYPE type) : equilibrium::Chamber(p)
{
    init(value, type);
}

Chamber::Chamber(thermo::Propellant& p, double H, double value, CONDITION_TYPE type) : equilibrium::Chamber(p, H)
{
    init(value, type);
}

Chamber::Chamber(thermo::Propellant& p, bool multiphase, bool ions, double value, CONDITION_TYPE type)
    : equilibrium::Chamber(p, multiphase, ions)
{
    init(value, type);
}

Chamber::Chamber(thermo::Propellant& p, double H, bool multiphase, bool ions, double value, CONDITION_TYPE type)
    : equilibrium::Chamber(p, H, multiphase, ions)
{
    init(value, type);
}

Chamber::Chamber(thermo::Mixture& m, double value, CONDITION_TYPE type) : equilibrium::Chamber(m) { init(value, type); }

Chamber::Chamber(thermo::Mixture& m, double H, double value, CONDITION_TYPE type) : equilibrium::Chamber(m, H)
{
    init(value, type);
}

Chamber::Chamber(thermo::Mixture& m, bool multiphase, bool ions, double value, CONDITION_TYPE type)
    : equilibrium::Chamber(m, multiphase, ions)
{
    init(value, type);
}

Chamber::Chamber(thermo::Mixture& m, double H, bool multiphase, bool ions, double value, CONDITION_TYPE type)
    : equilibrium::Chamber(m, H, multiphase, ions)
{
    init(value, type);
}

// The freezing section reads the stations: it goes first.
Chamber::~Chamber() { freezingSection.reset(); }

void Chamber::init(double value, CONDITION_TYPE type)
{
    switch (type) {
    case AREA_RATIO: setFrozenSection(value); break;
    case PRESSURE: setFrozenPressure(value); break;
    case PRESSURE_RATIO: setFrozenPressure(-value); break;
    }
}

void Chamber::setFrozenSection(double areaRatio)
{
    freezingAreaRatio = areaRatio == 0 ? 0.0 : std::max(MIN_AREA_RATIO, areaRatio);
}

void Chamber::setFrozenPressure(double p) { freezingPressure = p; }

equilibrium::NozzleSectionConditions* Chamber::getEquilibriumSection() const
{
    if (!freezingSection) {
        util::Log::errorf(thermo::LOG_CHANNEL, "Frozen Equilibrium Chamber: equilibrium section not solved%s",
                          util::EOL);
        throw thermo::Exception(0, "Not solved");
    }
    return freezingSection.get();
}

void Chamber::solve(bool finiteArea, bool solverFlag, bool transport)
{
    using equilibrium::NozzleSectionConditions;
    freezingSection.reset();
    try {
        equilibrium::Chamber::solve(finiteArea, false, true);
        // The stored setting stays as given, so that a new solve at another
        // chamber pressure freezes at the same pressure ratio.
        if (freezingAreaRatio > 0) {
            freezingSection = std::make_unique<NozzleSectionConditions>(
                this, freezingAreaRatio, NozzleSectionConditions::AREA_RATIO, true, solverFlag, transport, -1);
        } else {
            const double pInj = getReaction(INJECTOR)->getP();
            const double pThroat = getReaction(THROAT)->getP();
            double p = freezingPressure < 0 ? pInj / -freezingPressure : freezingPressure;
            // The flow freezes in the supersonic nozzle.
            if (p >= pThroat) p = 0.9 * pThroat;
            freezingSection = std::make_unique<NozzleSectionConditions>(
                this, p, NozzleSectionConditions::PRESSURE, true, solverFlag, transport, -1);
        }
    } catch (const std::exception&) {
        freezingSection.reset();
        util::Log::errorf(thermo::LOG_CHANNEL, "Frozen Equilibrium Chamber: could not solve the problem.%s", util::EOL);
        throw thermo::Exception(14);
    }
}

void Chamber::blc_solve(bool transport)
{
    equilibrium::Chamber::blc_solve(transport);
    // A stream defined after the solve reaches the freezing section too.
    if (freezingSection) freezingSection->blc_solve(this, true, solverFlag, transport);
}

} // namespace frozen
} // namespace performance
