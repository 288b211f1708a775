#include "input/FeedMembers.h"

namespace thermo {
namespace input {

namespace {
const char* const valveDpLine = "Could not obtain pValveDp: NULL pointer\n";
const char* const coolingDpLine = "Could not obtain pCoolingDp: NULL pointer\n";
const char* const coolingDtLine = "Could not obtain pCoolingDt: NULL pointer\n";
const char* const injectorDpLine = "Could not obtain pInjectorDp: NULL pointer\n";
const char* const speedLine = "Could not obtain pRotationalSpeed: NULL pointer\n";
} // namespace

FeedPathParameters::FeedPathParameters(double pumpEtaRead)
    : pumpEta_(DataValue<double>("pumpEfficiency", pumpEtaRead)),
      valveDp_(Pressure("valvePressureDrop", 0.0, Pressure::MPa)),
      valveZeta_(DataValue<double>("valveResistanceCoefficient", 0.0)),
      coolingDp_(Pressure("coolingPressureDrop", 0.0, Pressure::MPa)),
      coolingDt_(TemperatureDifference("coolingTemperatureRise", 0.0, Temperature::K))
{
}

double FeedPathParameters::getPumpEta() const
{
    return pumpEta_.get("Could not obtain pPumpEta: NULL pointer\n").getValue();
}

double FeedPathParameters::getValveDp(bool base) const { return detail::valueOf(valveDp_.get(valveDpLine), base); }

double FeedPathParameters::getValveDp(Pressure::UNITS unit) const { return valveDp_.get(valveDpLine).get(unit); }

Pressure::UNITS FeedPathParameters::getValveDpUnit(bool base) const
{
    return detail::unitOf(valveDp_.get("Could not obtain pValveDp unit: NULL pointer\n"), base);
}

double FeedPathParameters::getValveZeta() const
{
    return valveZeta_.get("Could not obtain pValveZeta: NULL pointer\n").getValue();
}

double FeedPathParameters::getCoolingDp(bool base) const
{
    return detail::valueOf(coolingDp_.get(coolingDpLine), base);
}

double FeedPathParameters::getCoolingDp(Pressure::UNITS unit) const { return coolingDp_.get(coolingDpLine).get(unit); }

Pressure::UNITS FeedPathParameters::getCoolingDpUnit(bool base) const
{
    return detail::unitOf(coolingDp_.get("Could not obtain pCoolingDp unit: NULL pointer\n"), base);
}

double FeedPathParameters::getCoolingDt(bool base) const
{
    return detail::valueOf(coolingDt_.get(coolingDtLine), base);
}

double FeedPathParameters::getCoolingDt(Temperature::UNITS unit) const
{
    return coolingDt_.get(coolingDtLine).get(unit);
}

Temperature::UNITS FeedPathParameters::getCoolingDtUnit(bool base) const
{
    return detail::unitOf(coolingDt_.get("Could not obtain pCoolingDt unit: NULL pointer\n"), base);
}

void FeedPathParameters::setCoolingDt(double value, Temperature::UNITS unit, bool)
{
    coolingDt_.create().set(value, unit, true);
}

void FeedPathParameters::readPath(const libconfig::Setting& group)
{
    pumpEta_.read(group);
    valveDp_.read(group);
    valveZeta_.read(group);
    coolingDp_.read(group);
    coolingDt_.read(group);
}

void FeedPathParameters::writePath(libconfig::Setting& group)
{
    pumpEta_.write(group);
    valveDp_.write(group);
    valveZeta_.write(group);
    coolingDp_.write(group);
    coolingDt_.write(group);
}

void FeedPathParameters::releasePath()
{
    pumpEta_.release();
    valveDp_.release();
    valveZeta_.release();
    coolingDp_.release();
    coolingDt_.release();
}

InjectorPressureDrop::InjectorPressureDrop() : injectorDp_(Pressure("injectorPressureDrop", 0.0, Pressure::MPa)) {}

double InjectorPressureDrop::getInjectorDp(bool base) const
{
    return detail::valueOf(injectorDp_.get(injectorDpLine), base);
}

double InjectorPressureDrop::getInjectorDp(Pressure::UNITS unit) const { return injectorDp_.get(injectorDpLine).get(unit); }

Pressure::UNITS InjectorPressureDrop::getInjectorDpUnit(bool base) const
{
    return detail::unitOf(injectorDp_.get("Could not obtain pInjectorDp unit: NULL pointer\n"), base);
}

InjectorParameters::InjectorParameters() : injectorMu_(DataValue<double>("injectorFlowCoefficient", 0.0)) {}

double InjectorParameters::getInjectorMu() const
{
    return injectorMu_.get("Could not obtain pInjectorMu: NULL pointer\n").getValue();
}

void InjectorParameters::readInjector(const libconfig::Setting& group)
{
    readInjectorDp(group);
    injectorMu_.read(group);
}

void InjectorParameters::writeInjector(libconfig::Setting& group)
{
    writeInjectorDp(group);
    injectorMu_.write(group);
}

void InjectorParameters::releaseInjector()
{
    releaseInjectorDp();
    injectorMu_.release();
}

RotationalSpeedParameter::RotationalSpeedParameter()
    : rotationalSpeed_(RotationalSpeed("rotationalSpeed", 0.0, RotationalSpeed::rad_s))
{
}

double RotationalSpeedParameter::getRotationalSpeed(bool base) const
{
    return detail::valueOf(rotationalSpeed_.get(speedLine), base);
}

double RotationalSpeedParameter::getRotationalSpeed(RotationalSpeed::UNITS unit) const
{
    return rotationalSpeed_.get(speedLine).get(unit);
}

RotationalSpeed::UNITS RotationalSpeedParameter::getRotationalSpeedUnit(bool base) const
{
    return detail::unitOf(rotationalSpeed_.get("Could not obtain pRotationalSpeed unit: NULL pointer\n"), base);
}

} // namespace input
} // namespace thermo
