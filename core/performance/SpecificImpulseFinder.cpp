// One trial point of the optimum mixture-ratio search.
#include "performance/SpecificImpulseFinder.h"

#include "input/ConfigFile.h"
#include "input/Ratio.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/efficiency/CorrectionFactors.h"
#include "thermo/Propellant.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <exception>

namespace performance {

SpecificImpulseFinder::SpecificImpulseFinder(thermo::input::ConfigFile* project) : project(project)
{
    performance = std::make_unique<TheoreticalPerformance>(project, false);
    // A trial point is measured by its vacuum impulse: where the flow would
    // separate at sea level does not matter.
    project->getGeneralOptions().setFlowSeparation(false);
}

SpecificImpulseFinder::~SpecificImpulseFinder() = default;

void SpecificImpulseFinder::clear()
{
    performance.reset();
    project.reset();
}

void SpecificImpulseFinder::setAlpha(double alpha)
{
    if (thermo::Propellant* p = performance->getPropellant()) p->assignAlpha(alpha);
    if (performance->getMixture() || project->getPropellant().getSpeciesListSize() > 0) {
        util::Log::errorf("THERMO", "Could not set oxidizer excess for mixture!%s", util::EOL);
        return;
    }
    project->getPropellant().setRatio(alpha, thermo::input::Ratio::alpha);
}

void SpecificImpulseFinder::run()
{
    failed = false;
    try {
        performance->solve(false);
    } catch (const std::exception&) {
        // Logged where it was raised; the point counts as no impulse.
        performance->clearForRestart(true);
        failed = true;
    }
}

void SpecificImpulseFinder::run(double alpha)
{
    setAlpha(alpha);
    run();
}

double SpecificImpulseFinder::getIs_v() const
{
    if (failed || !performance->getExitSection()) return 0;
    double efficiency = 1.0;
    try {
        efficiency = efficiency::CorrectionFactors(performance.get()).getOverallEfficiency();
    } catch (const std::exception&) {
        efficiency = 1.0;
    }
    return performance->getExitSection()->getIs_v(0) * efficiency;
}

double SpecificImpulseFinder::getRelativeTolerance() const { return performance->getRelativeTolerance(); }

void SpecificImpulseFinder::setRelativeTolerance(double r) { performance->setRelativeTolerance(r); }

} // namespace performance
