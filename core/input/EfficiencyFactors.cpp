#include "input/EfficiencyFactors.h"

namespace thermo {
namespace input {

EfficiencyFactors::EfficiencyFactors()
    : Node("efficiencies"), apply_("apply", true), cycle_(DataValue<double>("cycle", 1.0)),
      reaction_(DataValue<double>("reaction", 1.0)), nozzle_(DataValue<double>("nozzle", 1.0)),
      nozzleLength_(DataValue<double>("nozzleLength", 80.0)), coneHalfAngle_(DataValue<double>("nozzleHalfAngle", 12.0))
{
}

double EfficiencyFactors::getCycleEfficiency() const
{
    return cycle_.get("Could not obtain cycle efficiency coefficient: NULL pointer\n").getValue();
}

double EfficiencyFactors::getReactionEfficiency() const
{
    return reaction_.get("Could not obtain reaction efficiency coefficient: NULL pointer\n").getValue();
}

double EfficiencyFactors::getNozzleEfficiency() const
{
    return nozzle_.get("Could not obtain nozzle efficiency coefficient: NULL pointer\n").getValue();
}

void EfficiencyFactors::setNozzleEfficiency(double eta)
{
    nozzleLength_.release();
    coneHalfAngle_.release();
    nozzle_.create().setValue(eta);
}

double EfficiencyFactors::getNozzleLength() const
{
    return nozzleLength_.get("Could not obtain bell nozzle length: NULL pointer\n").getValue();
}

void EfficiencyFactors::setNozzleLength(double percent)
{
    nozzle_.release();
    coneHalfAngle_.release();
    nozzleLength_.create().setValue(percent);
}

double EfficiencyFactors::getConeHalfAngle() const
{
    return coneHalfAngle_.get("Could not obtain conical nozzle half angle: NULL pointer\n").getValue();
}

void EfficiencyFactors::setConeHalfAngle(double degrees)
{
    nozzle_.release();
    nozzleLength_.release();
    // Created by its setter the half angle starts from 80, read from a file from 12.
    coneHalfAngle_.createWith(80.0).setValue(degrees);
}

void EfficiencyFactors::read(const libconfig::Setting& parent)
{
    const libconfig::Setting& group = getSettings(parent);
    EfficiencyFactors fresh;
    fresh.apply_.read(group);
    fresh.cycle_.read(group);
    fresh.reaction_.read(group);
    fresh.nozzle_.read(group);
    fresh.nozzleLength_.read(group);
    fresh.coneHalfAngle_.read(group);
    *this = std::move(fresh);
}

void EfficiencyFactors::write(libconfig::Setting& parent, bool all)
{
    libconfig::Setting& group = createSettings(parent);
    apply_.write(group, all);
    cycle_.write(group);
    reaction_.write(group);
    nozzle_.write(group);
    nozzleLength_.write(group);
    coneHalfAngle_.write(group);
}

} // namespace input
} // namespace thermo
