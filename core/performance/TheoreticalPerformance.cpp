// The theoretical performance of a project: the reactants from its
// propellant record, then the chamber (or the stand-alone equilibrium) and
// the nozzle exit.
#include "performance/TheoreticalPerformance.h"
#include "thermo/LogChannel.h"

#include "input/ConfigFile.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/Combustor.h"
#include "performance/frozen/Chamber.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/ChemicalElement.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "thermo/Species.h"
#include "thermo/SpeciesLookup.h"
#include "util/LineEnd.h"
#include "util/Log.h"
#include "util/Number.h"

#include <cmath>

namespace performance {

namespace {

using thermo::input::Ratio;

void skip(const thermo::input::Component& c)
{
    util::Log::printf(thermo::LOG_CHANNEL, "Skipping %s with mass fraction r=0%s", c.getName().c_str(), util::EOL);
}

bool hasMetal(const thermo::Mixture& m)
{
    for (unsigned i = 0; i < m.size(); ++i) {
        const thermo::Species& s = *m.getSpecies(static_cast<int>(i));
        for (std::size_t e = 0; e < s.size(); ++e) {
            if (s.get(static_cast<int>(e))->isMetal()) return true;
        }
    }
    return false;
}

// What of the project the analysis needs is still at the 0 a new project
// holds: the chamber pressure, the exit's pressure or pressure ratio, the
// freezing point, and the finite-area chamber's contraction ratio or mass
// flux (the inlet conditions left out are the infinite-area chamber).
// Empty when all is given. The exit only when `exitToo`: a run of the
// chamber alone takes none of it.
std::string notGiven(const thermo::input::ConfigFile& project, bool exitToo)
{
    const double pc = project.getCombustionChamberConditions().getPressure(true);
    if (!(pc > 0) || !std::isfinite(pc))
        return "the chamber pressure (combustionChamberConditions.pressure) must be greater than zero; it is " +
               util::number::format("%g", pc) + " Pa";
    const thermo::input::NozzleFlowOptions& nozzle = project.getNozzleFlowOptions();
    if (!nozzle.isCalculateNozzleFlow()) return {};
    // A 0 is the field not yet filled; the read refuses a negative one.
    const auto filled = [](double value, const char* what, const char* unit) {
        if (value != 0) return std::string();
        return std::string(what) + " must be greater than zero; it is " + util::number::format("%g", value) + unit;
    };
    std::string why;
    if (exitToo && nozzle.isNozzleExitConditionsSet()) {
        const thermo::input::NozzleSectionConditions& exit = nozzle.getNozzleExitConditions();
        if (!exit.isAreaRatio() && exit.isPressureRatio())
            why = filled(exit.getPressureRatio(),
                         "the exit pressure ratio (nozzleFlow.nozzleExitConditions.pressureRatio)", "");
        else if (!exit.isAreaRatio() && exit.isPressure())
            why = filled(exit.getPressure(true), "the exit pressure (nozzleFlow.nozzleExitConditions.pressure)",
                         " Pa");
        if (!why.empty()) return why;
    }
    if (nozzle.isFreezingConditionsSet() && nozzle.getFreezingConditions().isCalculate()) {
        // The first one held is the one the analysis takes.
        const thermo::input::FreezingConditions& f = nozzle.getFreezingConditions();
        if (f.isExpansionRatioSet())
            why = filled(f.getExpansionRatio(),
                         "the freezing area ratio (nozzleFlow.freezingConditions.expansionRatio)", "");
        else if (f.isPressureSet())
            why = filled(f.getPressure(true), "the freezing pressure (nozzleFlow.freezingConditions.pressure)",
                         " Pa");
        else if (f.isPressureRatioSet())
            why = filled(f.getPressureRatio(),
                         "the freezing pressure ratio (nozzleFlow.freezingConditions.pressureRatio)", "");
        if (!why.empty()) return why;
    }
    if (!nozzle.isNozzleInletConditionsSet()) return {};
    const thermo::input::NozzleInletConditions& inlet = nozzle.getNozzleInletConditions();
    const char* const leaveOut = "; leave out nozzleInletConditions for an infinite-area chamber";
    if (inlet.isContractionAreaRatioSet() && !(inlet.getContractionAreaRatio() > 1))
        return "the contraction area ratio (nozzleFlow.nozzleInletConditions.contractionAreaRatio) must be greater "
               "than 1; it is " +
               util::number::format("%g", inlet.getContractionAreaRatio()) + leaveOut;
    if (!inlet.isContractionAreaRatioSet() && inlet.isMassFluxSet() && !(inlet.getMassFlux(true) > 0))
        return "the mass flux (nozzleFlow.nozzleInletConditions.massFlux) must be greater than zero; it is " +
               util::number::format("%g", inlet.getMassFlux(true)) + " kg/(m2 s)" + leaveOut;
    return {};
}

} // namespace

TheoreticalPerformance::TheoreticalPerformance(thermo::input::ConfigFile* project, bool ownsProject)
    : project(project), ownsProject(ownsProject)
{
    initPropellant();
}

TheoreticalPerformance::TheoreticalPerformance(TheoreticalPerformance* source)
    : project(new thermo::input::ConfigFile(*source->project)), ownsProject(true), optimized(source->optimized),
      enthalpyGiven(source->enthalpyGiven), enthalpy(source->enthalpy), relativeTolerance(source->relativeTolerance)
{
    try {
        initPropellant();
    } catch (...) {
        delete project;
        throw;
    }
}

TheoreticalPerformance::TheoreticalPerformance() = default;

TheoreticalPerformance::~TheoreticalPerformance() { clear(true); }

void TheoreticalPerformance::clearResults()
{
    // Sections read the chamber: they go first.
    separatedSections.clear();
    overExpansionSection.reset();
    exitSection.reset();
    paCrit = 0;
    chamber.reset();
    derivatives.reset();
    equilibrium.reset();
}

void TheoreticalPerformance::clear(bool withProject)
{
    clearResults();
    mixture.reset();
    propellant.reset();
    if (!withProject) return;
    if (optimumProject) {
        project = givenProject;
        givenProject = nullptr;
        optimumProject.reset();
    }
    if (ownsProject) {
        delete project;
        project = nullptr;
    }
}

void TheoreticalPerformance::clearForRestart(bool all)
{
    invalid = false;
    clearResults();
    if (all) {
        mixture.reset();
        propellant.reset();
        removeH();
    }
}

void TheoreticalPerformance::setH(double H)
{
    enthalpyGiven = true;
    enthalpy = H;
}

void TheoreticalPerformance::removeH()
{
    enthalpyGiven = false;
    enthalpy = 0;
}

void TheoreticalPerformance::setRelativeTolerance(double r) { relativeTolerance = std::fabs(r); }

void TheoreticalPerformance::refuseTemperature(const thermo::Exception& e, int list, std::size_t i) const
{
    // The reactant's temperature is refused where the project gave it.
    if (e.getType() != 1) throw e;
    const std::string place = project->temperaturePlace(list, i);
    if (place.empty()) throw e;
    const std::string text = "Could not use " + place + e.what();
    util::Log::errorf(thermo::LOG_CHANNEL, "%s%s", text.c_str(), util::EOL);
    throw thermo::Exception(1, text);
}

void TheoreticalPerformance::initPropellant()
{
    if (propellant || mixture || !project) return;
    const thermo::input::Propellant& record = project->getPropellant();
    const int type = record.getRatioType();
    if (type == Ratio::OF || type == Ratio::alpha) {
        auto p = std::make_unique<thermo::Propellant>(record.getRatio(), type == Ratio::alpha);
        const auto add = [&](thermo::Propellant::Type side, const thermo::input::Component& c, int list,
                             std::size_t i) {
            if (c.getMf() <= 0) return skip(c);
            try {
                p->addComponent(side, c.getName(), c.getT(true), c.getP(true), c.getMf());
            } catch (const thermo::Exception& e) {
                refuseTemperature(e, list, i);
            }
        };
        for (std::size_t i = 0; i < record.getOxidizerListSize(); ++i)
            add(thermo::Propellant::OXIDIZER, record.getOxidizer(i), 0, i);
        for (std::size_t i = 0; i < record.getFuelListSize(); ++i) add(thermo::Propellant::FUEL, record.getFuel(i), 1, i);
        propellant = std::move(p);
    } else if (type == Ratio::mixture) {
        auto m = std::make_unique<thermo::Mixture>(thermo::_Species::MASS);
        for (std::size_t i = 0; i < record.getSpeciesListSize(); ++i) {
            const thermo::input::Component& c = record.getSpecies(i);
            // A temperature not given (0 K) is the species' reference one.
            if (c.getMf() <= 0) {
                skip(c);
                continue;
            }
            try {
                m->addSpecies(c.getName(), c.getT(true), c.getP(true), c.getMf());
            } catch (const thermo::Exception& e) {
                if (e.getType() != 1) throw;
                // The mixture says only "Invalid temperature": the range the
                // species' data cover is told instead.
                try {
                    thermo::reactantT(thermo::findReactantSpecies(c.getName()), c.getT(true));
                } catch (const thermo::Exception& range) {
                    refuseTemperature(range, 2, i);
                }
                throw;
            }
        }
        mixture = std::move(m);
    }
}

bool TheoreticalPerformance::needsSolverFlag()
{
    if (mixture) return hasMetal(*mixture);
    return hasMetal(propellant->mixture()) || std::fabs(1.0 - propellant->getAlpha()) > 0.9;
}

void TheoreticalPerformance::solve(bool transport)
{
    invalid = false;
    clearResults();
    initPropellant();
    if (!propellant && !mixture) {
        if (project && project->getPropellant().getRatioType() == Ratio::optimal) {
            optimizeForSpecificImpulse(0.2, 1.8, 0.001);
            return;
        }
        util::Log::errorf(thermo::LOG_CHANNEL,
                          "Could not solve theoretical performance problem: invalid propellant definition.%s",
                          util::EOL);
        throw thermo::Exception(14);
    }
    // A pressure or chamber size not given (a new project holds 0) is
    // named, not left to the equilibrium solver to fail on some species or
    // the chamber solve on an "Invalid state".
    const std::string missing = notGiven(*project, nozzleExitEnabled);
    if (!missing.empty()) {
        const std::string text = std::string(thermo::Exception(14).what()) + ": " + missing;
        util::Log::errorf(thermo::LOG_CHANNEL, "%s%s", text.c_str(), util::EOL);
        invalid = true;
        throw thermo::Exception(14, text);
    }
    const thermo::input::GeneralOptions& general = project->getGeneralOptions();
    const bool multiphase = general.isMultiphase();
    const bool ions = general.isIons();
    const bool flag = needsSolverFlag();
    if (project->getNozzleFlowOptions().isCalculateNozzleFlow()) solveChamber(flag, multiphase, ions, transport);
    else solveEquilibrium(flag, multiphase, ions, transport);
}

void TheoreticalPerformance::solveChamber(bool flag, bool multiphase, bool ions, bool transport)
{
    thermo::input::NozzleFlowOptions& nozzle = project->getNozzleFlowOptions();
    const bool flowSeparation = project->getGeneralOptions().isFlowSeparation();

    const bool frozen = nozzle.isFreezingConditionsSet() && nozzle.getFreezingConditions().isCalculate();
    double value = 0;
    frozen::Chamber::CONDITION_TYPE type = frozen::Chamber::AREA_RATIO;
    if (frozen) {
        const thermo::input::FreezingConditions& f = nozzle.getFreezingConditions();
        if (f.isExpansionRatioSet()) {
            value = f.getExpansionRatio();
        } else if (f.isPressureSet()) {
            value = f.getPressure(true);
            type = frozen::Chamber::PRESSURE;
        } else if (f.isPressureRatioSet()) {
            value = f.getPressureRatio();
            type = frozen::Chamber::PRESSURE_RATIO;
        } else {
            throw thermo::Exception(0);
        }
    }
    // The reactants' own enthalpy unless one is given.
    if (frozen) {
        if (propellant) {
            chamber = enthalpyGiven ? std::make_unique<frozen::Chamber>(*propellant, enthalpy, multiphase, ions, value, type)
                                    : std::make_unique<frozen::Chamber>(*propellant, multiphase, ions, value, type);
        } else {
            chamber = enthalpyGiven ? std::make_unique<frozen::Chamber>(*mixture, enthalpy, multiphase, ions, value, type)
                                    : std::make_unique<frozen::Chamber>(*mixture, multiphase, ions, value, type);
        }
    } else {
        if (propellant) {
            chamber = enthalpyGiven ? std::make_unique<equilibrium::Chamber>(*propellant, enthalpy, multiphase, ions)
                                    : std::make_unique<equilibrium::Chamber>(*propellant, multiphase, ions);
        } else {
            chamber = enthalpyGiven ? std::make_unique<equilibrium::Chamber>(*mixture, enthalpy, multiphase, ions)
                                    : std::make_unique<equilibrium::Chamber>(*mixture, multiphase, ions);
        }
    }
    chamber->setP(project->getCombustionChamberConditions().getPressure(true));

    const bool finiteArea = nozzle.isNozzleInletConditionsSet();
    if (finiteArea) {
        const thermo::input::NozzleInletConditions& inlet = nozzle.getNozzleInletConditions();
        if (inlet.isContractionAreaRatioSet()) chamber->setFcr(inlet.getContractionAreaRatio());
        else if (inlet.isMassFluxSet()) chamber->setMr(inlet.getMassFlux(true));
    }
    chamber->setRelativeTolerance(relativeTolerance);
    try {
        chamber->solve(finiteArea, flag, transport);
    } catch (const thermo::Exception&) {
        chamber.reset();
        invalid = true;
        throw;
    }
    if (nozzleExitEnabled && nozzle.isNozzleExitConditionsSet()) solveNozzleExit(nozzle, flowSeparation, transport);
}

void TheoreticalPerformance::solveEquilibrium(bool flag, bool multiphase, bool ions, bool transport)
{
    const double pc = project->getCombustionChamberConditions().getPressure(true);
    try {
        if (propellant) {
            equilibrium = std::make_unique<reaction::Equilibrium>(*propellant, multiphase, ions);
            equilibrium->setPH(pc, enthalpyGiven ? enthalpy : propellant->H());
        } else {
            equilibrium = std::make_unique<reaction::Equilibrium>(*mixture, multiphase, ions);
            equilibrium->setPH(pc, enthalpyGiven ? enthalpy : mixture->H());
        }
        derivatives.reset(
            equilibrium::Combustor::solveReaction(equilibrium.get(), relativeTolerance, flag, transport));
    } catch (const thermo::Exception&) {
        derivatives.reset();
        equilibrium.reset();
        invalid = true;
        throw;
    }
}

reaction::Equilibrium* TheoreticalPerformance::getEquilibrium() const { return equilibrium.get(); }
reaction::Derivatives* TheoreticalPerformance::getDerivatives() const { return derivatives.get(); }
equilibrium::Chamber* TheoreticalPerformance::getChamber() const { return chamber.get(); }
equilibrium::NozzleSectionConditions* TheoreticalPerformance::getExitSection() const { return exitSection.get(); }
double TheoreticalPerformance::getPaCrit() const { return paCrit; }

equilibrium::NozzleSectionConditions* TheoreticalPerformance::getOverExpansionSection() const
{
    return overExpansionSection.get();
}

equilibrium::NozzleSectionConditions& TheoreticalPerformance::getNozzleExitSection() const
{
    equilibrium::NozzleSectionConditions* exit = getExitSection();
    if (!exit) throw thermo::Exception(0);
    return *exit;
}

} // namespace performance
