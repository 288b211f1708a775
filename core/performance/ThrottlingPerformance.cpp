// A throttled operating point of a solved engine.
#include "performance/ThrottlingPerformance.h"
#include "thermo/LogChannel.h"

#include "input/ConfigFile.h"
#include "input/Pressure.h"
#include "performance/equilibrium/Chamber.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cmath>

namespace performance {

namespace {

constexpr double MIN_RATIO = 1e-6;
constexpr double MAX_RATIO = 2.0;
constexpr int MAX_SOLVES = 20;
// The mass flux is met to this share of the relative tolerance: ten times
// what the chamber solve itself converges to, so that the search ends on
// what the solver can deliver rather than on its noise.
constexpr double MASS_FLUX_TOLERANCE = 1e-4;

void setChamberPressure(thermo::input::ConfigFile& project, double p)
{
    project.getCombustionChamberConditions().setPressure(p, thermo::input::Pressure::Pa, true);
}

// Solves stop after the chamber while this lives.
class ChamberOnly {
public:
    explicit ChamberOnly(bool& exitEnabled) : exitEnabled(exitEnabled) { exitEnabled = false; }
    ~ChamberOnly() { exitEnabled = true; }
    ChamberOnly(const ChamberOnly&) = delete;
    ChamberOnly& operator=(const ChamberOnly&) = delete;

private:
    bool& exitEnabled;
};

} // namespace

ThrottlingPerformance::ThrottlingPerformance(TheoreticalPerformance* nominal, double ratio, bool transport)
    : TheoreticalPerformance(nominal), nominal(nominal), ratio(ratio)
{
    // A failure leaves through the base destructor, which releases the
    // project copy.
    if (!isNominal()) throttle(ratio, transport);
}

ThrottlingPerformance::~ThrottlingPerformance() = default;

void ThrottlingPerformance::throttle(double r, bool transport)
{
    clearForRestart(false);
    ratio = r;
    if (isNominal()) return;
    if (!(r >= MIN_RATIO && r <= MAX_RATIO)) {
        invalid = true;
        util::Log::errorf(thermo::LOG_CHANNEL,
                          "Could not find the throttling characteristics: invalid throttling ratio %5.3f%s", r,
                          util::EOL);
        throw thermo::Exception(0);
    }
    try {
        setChamberPressure(*project, r * nominal->getData()->getCombustionChamberConditions().getPressure(true));
        const thermo::input::NozzleFlowOptions& nozzle = project->getNozzleFlowOptions();
        if (nozzle.isCalculateNozzleFlow() && nozzle.isNozzleInletConditionsSet()) {
            throttleFiniteArea(transport);
        } else {
            keepNominalExit();
            solve(true);
        }
    } catch (const thermo::Exception&) {
        invalid = true;
        throw;
    }
}

void ThrottlingPerformance::throttleFiniteArea(bool transport)
{
    const equilibrium::Chamber* nominalChamber = nominal->getChamber();
    if (!nominalChamber) throw thermo::Exception(0);
    thermo::input::NozzleFlowOptions& nozzle = project->getNozzleFlowOptions();
    nozzle.getNozzleInletConditions().setContractionAreaRatio(nominalChamber->getFcr());
    const double target = nominalChamber->getMr() * ratio;
    {
        ChamberOnly chamberOnly(nozzleExitEnabled);
        for (int solves = 1;; ++solves) {
            solve(transport);
            const double r = chamber->getMr() / target;
            if (std::fabs(1.0 - r) < relativeTolerance * MASS_FLUX_TOLERANCE) break;
            if (solves == MAX_SOLVES) {
                util::Log::errorf(thermo::LOG_CHANNEL,
                                  "Could not find the throttling characteristics within %d iterations!%s", MAX_SOLVES,
                                  util::EOL);
                throw thermo::Exception(0);
            }
            // The mass flux grows about as the pressure does.
            const double p = chamber->getReaction(equilibrium::Chamber::INJECTOR)->getP() * (2.0 - r);
            clearForRestart(false);
            setChamberPressure(*project, p);
        }
    }
    keepNominalExit();
    if (nozzle.isNozzleExitConditionsSet())
        solveNozzleExit(nozzle, project->getGeneralOptions().isFlowSeparation(), transport);
}

void ThrottlingPerformance::keepNominalExit()
{
    thermo::input::NozzleFlowOptions& nozzle = project->getNozzleFlowOptions();
    const equilibrium::NozzleSectionConditions* exit = nominal->getExitSection();
    if (exit && nozzle.isNozzleExitConditionsSet()) nozzle.getNozzleExitConditions().setAreaRatio(exit->getFr(), true);
}

reaction::Equilibrium* ThrottlingPerformance::getEquilibrium() const
{
    return isNominal() ? nominal->getEquilibrium() : TheoreticalPerformance::getEquilibrium();
}

reaction::Derivatives* ThrottlingPerformance::getDerivatives() const
{
    return isNominal() ? nominal->getDerivatives() : TheoreticalPerformance::getDerivatives();
}

equilibrium::Chamber* ThrottlingPerformance::getChamber() const
{
    return isNominal() ? nominal->getChamber() : TheoreticalPerformance::getChamber();
}

equilibrium::NozzleSectionConditions* ThrottlingPerformance::getExitSection() const
{
    return isNominal() ? nominal->getExitSection() : TheoreticalPerformance::getExitSection();
}

double ThrottlingPerformance::getPaCrit() const
{
    return isNominal() ? nominal->getPaCrit() : TheoreticalPerformance::getPaCrit();
}

equilibrium::NozzleSectionConditions* ThrottlingPerformance::getOverExpansionSection() const
{
    return isNominal() ? nominal->getOverExpansionSection() : TheoreticalPerformance::getOverExpansionSection();
}

const equilibrium::NozzleSectionConditions* ThrottlingPerformance::getSeparatedSection(
    double value, equilibrium::NozzleSectionConditions::CONDITION_TYPE type, bool frozen, double pa)
{
    return isNominal() ? nominal->getSeparatedSection(value, type, frozen, pa)
                       : TheoreticalPerformance::getSeparatedSection(value, type, frozen, pa);
}

} // namespace performance
