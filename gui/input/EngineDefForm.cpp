#include "EngineDefForm.h"

#include "SelectorMappings.h"

#include "input/ConfigFile.h"

using namespace thermo::input;

namespace {

QString shown(double value)
{
    return QString::number(value, 'g', 6);
}

bool missing(const QString& text)
{
    return text.isEmpty() || text.toDouble() == 0;
}

} // namespace

EngineDefForm EngineDefForm::fromProject(const ConfigFile& project)
{
    EngineDefForm form;
    form.name = QString::fromUtf8(project.getName());
    form.description = QString::fromUtf8(project.getInfo());

    const CombustionChamberConditions& chamber = project.getCombustionChamberConditions();
    const double pressure = chamber.getPressure(false);
    if (pressure > 0) form.chamberPressure = shown(pressure);
    form.chamberPressureUnit = pressureUnitToIndex(chamber.getPressureUnit(false));

    // Sizing values are shown as stored, 0 included.
    const EngineSize& size = project.getEngineSize();
    if (size.isThrustSet()) {
        form.sizingGroup = true;
        form.sizingChoice = Thrust;
        form.thrust = shown(size.getThrust(false));
        form.thrustUnit = indexFromEnum0to3(size.getThrustUnit(false));
        if (size.isAmbientPressureSet()) {
            form.ambientPressure = shown(size.getAmbientPressure(false));
            form.ambientPressureUnit = pressureUnitToIndex(size.getAmbientPressureUnit(false));
        }
    } else if (size.isMdotSet()) {
        form.sizingGroup = true;
        form.sizingChoice = MassFlow;
        form.massFlow = shown(size.getMdot(false));
        form.massFlowUnit = indexFromEnum0to1(size.getMdotUnit(false));
    } else if (size.isThroatDSet()) {
        form.sizingGroup = true;
        form.sizingChoice = ThroatDiameter;
        form.throatDiameter = shown(size.getThroatD(false));
        form.throatDiameterUnit = indexFromEnum0to3(size.getThroatDUnit(false));
    }
    form.chambers = size.getChambersNo();
    form.thermalAnalysis = project.isChamberCooling();

    const PropellantFeedSystem& feed = project.getPropellantFeedSystem();
    if (feed.isPressurizedFeedSystemSet()) {
        // The page offers turbopump systems only: the cycle selector shows no
        // choice, and applying keeps the stored system until one is chosen.
        form.feedGroup = true;
        form.pressurizationType = indexFromEnum0to2(feed.getPressurizedFeedSystemType());
        form.cycle = noCycle;
    } else if (feed.isTurbopumpFeedSystemSet()) {
        form.feedGroup = true;
        const int cycle = feed.getTurbopumpFeedSystemCycle();
        form.cycle = cycle >= 0 && cycle < cycleTypeItemsCount ? cycle : noCycle;
    }
    form.estimateDryMass = feed.isEstimateDryMass();
    return form;
}

QString EngineDefForm::check() const
{
    if (missing(chamberPressure)) return tr("Please specify chamber pressure!");
    if (!sizingGroup) return QString();
    if (sizingChoice == Thrust) {
        if (missing(thrust)) return tr("Please specify engine thrust!");
    } else if (sizingChoice == MassFlow) {
        if (missing(massFlow)) return tr("Please specify total propellant mass flow rate!");
    } else if (sizingChoice != ThroatDiameter) {
        return tr("Please specify chamber sizing parameters!");
    } else if (missing(throatDiameter)) {
        return tr("Please specify nozzle throat diameter!");
    }
    return QString();
}

void EngineDefForm::applyTo(ConfigFile& project) const
{
    // Every byte the user typed or pasted, a NUL included: the save refuses
    // what the reader would.
    project.setName(name.toStdString());
    project.setInfo(description.toStdString());
    project.getCombustionChamberConditions().setPressure(chamberPressure.toDouble(),
                                                         pressureUnitFromIndex(chamberPressureUnit), false);

    EngineSize& size = project.getEngineSize();
    PropellantFeedSystem& feed = project.getPropellantFeedSystem();
    if (!sizingGroup) {
        size.clear();
        project.deleteChamberCooling();
        feed.clear();
        return;
    }

    // Each setter removes the other sizing alternatives.
    if (sizingChoice == Thrust) {
        size.setThrust(thrust.toDouble(), Force::UNITS(enumFromIndex0to3(thrustUnit)), false);
        size.setAmbientPressure(ambientPressure.toDouble(), pressureUnitFromIndex(ambientPressureUnit), false);
    } else if (sizingChoice == MassFlow) {
        size.setMdot(massFlow.toDouble(), MassFlowRate::UNITS(enumFromIndex0to1(massFlowUnit)), false);
    } else if (sizingChoice == ThroatDiameter) {
        size.setThroatD(throatDiameter.toDouble(), Length::UNITS(enumFromIndex0to3(throatDiameterUnit)), false);
    }
    size.setChambersNo(chambers);

    if (thermalAnalysis)
        project.setChamberCooling();
    else
        project.deleteChamberCooling();

    if (!feedGroup) {
        feed.clear();
        return;
    }
    if (cycle != noCycle)
        feed.setTurbopumpFeedSystem(TurbopumpFeedSystem::CYCLE(enumFromIndex0to3Strict(cycle)));
    else if (!feed.isPressurizedFeedSystemSet() && !feed.isTurbopumpFeedSystemSet())
        feed.setTurbopumpFeedSystem(TurbopumpFeedSystem::GAS_GENERATOR);
    // else: a system the selector does not offer is kept as stored.
    feed.setEstimateDryMass(estimateDryMass);
}

bool EngineDefForm::holdsDesignBeyondSizing(const ConfigFile& project)
{
    const PropellantFeedSystem& feed = project.getPropellantFeedSystem();
    return project.isChamberCooling() || feed.isPressurizedFeedSystemSet() || feed.isTurbopumpFeedSystemSet();
}
