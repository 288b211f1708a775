#include "input/EngineSize.h"

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {
const char* const thrustLine = "Could not obtain thrust: NULL pointer\n";
const char* const ambientLine = "Could not obtain ambient pressure: NULL pointer\n";
const char* const mdotLine = "Could not obtain mass flow rate: NULL pointer\n";
const char* const throatLine = "Could not obtain nozzle throat diam: NULL pointer\n";
} // namespace

EngineSize::EngineSize()
    : Node("engineSize"), thrust_(Force("thrust", 1.0, Force::N)),
      ambientPressure_(Pressure("ambientConditions", 1.0, Pressure::Pa)),
      mdot_(MassFlowRate("flowrate", 1.0, MassFlowRate::kg_s)), throatD_(Length("throatDiameter", 1.0, Length::m)),
      chambersNo_("chambersNo", 1)
{
}

double EngineSize::getThrust(bool base) const { return detail::valueOf(thrust_.get(thrustLine), base); }

double EngineSize::getThrust(Force::UNITS unit) const { return thrust_.get(thrustLine).get(unit); }

Force::UNITS EngineSize::getThrustUnit(bool base) const
{
    return detail::unitOf(thrust_.get("Could not obtain thrust unit: NULL pointer\n"), base);
}

void EngineSize::setThrust(double value, Force::UNITS unit, bool convert)
{
    mdot_.release();
    throatD_.release();
    thrust_.createWith(value, unit).set(value, unit, convert);
}

double EngineSize::getAmbientPressure(bool base) const
{
    return detail::valueOf(ambientPressure_.get(ambientLine), base);
}

double EngineSize::getAmbientPressure(Pressure::UNITS unit) const
{
    return ambientPressure_.get(ambientLine).get(unit);
}

Pressure::UNITS EngineSize::getAmbientPressureUnit(bool base) const
{
    return detail::unitOf(ambientPressure_.get("Could not obtain ambient pressure unit: NULL pointer\n"), base);
}

void EngineSize::setAmbientPressure(double value, Pressure::UNITS unit, bool convert)
{
    ambientPressure_.createWith(value, unit).set(value, unit, convert);
}

double EngineSize::getMdot(bool base) const { return detail::valueOf(mdot_.get(mdotLine), base); }

double EngineSize::getMdot(MassFlowRate::UNITS unit) const { return mdot_.get(mdotLine).get(unit); }

MassFlowRate::UNITS EngineSize::getMdotUnit(bool base) const
{
    return detail::unitOf(mdot_.get("Could not obtain mass flow rate unit: NULL pointer\n"), base);
}

void EngineSize::setMdot(double value, MassFlowRate::UNITS unit, bool convert)
{
    thrust_.release();
    ambientPressure_.release();
    throatD_.release();
    mdot_.createWith(value, unit).set(value, unit, convert);
}

double EngineSize::getThroatD(bool base) const { return detail::valueOf(throatD_.get(throatLine), base); }

double EngineSize::getThroatD(Length::UNITS unit) const { return throatD_.get(throatLine).get(unit); }

Length::UNITS EngineSize::getThroatDUnit(bool base) const
{
    return detail::unitOf(throatD_.get("Could not obtain nozzle throat diam unit: NULL pointer\n"), base);
}

void EngineSize::setThroatD(double value, Length::UNITS unit, bool convert)
{
    thrust_.release();
    ambientPressure_.release();
    mdot_.release();
    throatD_.createWith(value, unit).set(value, unit, convert);
}

void EngineSize::clear()
{
    thrust_.release();
    ambientPressure_.release();
    mdot_.release();
    throatD_.release();
    chambersNo_.setValue(1);
    geometry_.clear();
}

void EngineSize::validate() const { geometry_.validate(); }

void EngineSize::read(const Setting& parent)
{
    const Setting& group = getSettings(parent);
    EngineSize fresh;
    fresh.thrust_.read(group);
    fresh.ambientPressure_.read(group);
    fresh.mdot_.read(group);
    fresh.throatD_.read(group);
    fresh.chambersNo_.read(group);
    if (group.exists(geometry_.getName().c_str())) fresh.geometry_.read(group);
    *this = std::move(fresh);
}

void EngineSize::write(Setting& parent, bool all)
{
    Setting& group = createSettings(parent);
    thrust_.write(group);
    ambientPressure_.write(group);
    mdot_.write(group);
    throatD_.write(group);
    chambersNo_.write(group, all);
    if (thrust_.isSet() || mdot_.isSet() || throatD_.isSet()) geometry_.write(group, all);
}

} // namespace input
} // namespace thermo
