#include "input/AmbientConditions.h"

namespace thermo {
namespace input {

namespace {
const char* const fixedLine = "Could not obtain fixed pressure: NULL pointer\n";
const char* const minLine = "Could not obtain minimum ambient pressure: NULL pointer\n";
const char* const maxLine = "Could not obtain maximum ambient pressure: NULL pointer\n";
} // namespace

AmbientConditions::AmbientConditions()
    : Node("ambientConditions"),
      pressure_(Pressure("pressure", 0.0, Pressure::Pa), Pressure("minPressure", 0.0, Pressure::Pa),
                Pressure("maxPressure", 0.0, Pressure::Pa)),
      delivered_("calculateDeliveredPerformance", true)
{
}

double AmbientConditions::getFixedPressure(bool base) const { return detail::valueOf(pressure_.fixed(fixedLine), base); }

double AmbientConditions::getFixedPressure(Pressure::UNITS unit) const { return pressure_.fixed(fixedLine).get(unit); }

Pressure::UNITS AmbientConditions::getFixedPressureUnit(bool base) const
{
    return detail::unitOf(pressure_.fixed("Could not obtain fixed pressure unit: NULL pointer\n"), base);
}

void AmbientConditions::setFixedPressure(double value, Pressure::UNITS unit, bool convert)
{
    pressure_.setFixed().set(value, unit, convert);
}

double AmbientConditions::getRangePressureMin(bool base) const { return detail::valueOf(pressure_.min(minLine), base); }

double AmbientConditions::getRangePressureMin(Pressure::UNITS unit) const { return pressure_.min(minLine).get(unit); }

Pressure::UNITS AmbientConditions::getRangePressureMinUnit(bool base) const
{
    return detail::unitOf(pressure_.min("Could not obtain minimum ambient pressure unit: NULL pointer\n"), base);
}

void AmbientConditions::setRangePressureMin(double value, Pressure::UNITS unit, bool convert)
{
    pressure_.setMin().set(value, unit, convert);
}

double AmbientConditions::getRangePressureMax(bool base) const { return detail::valueOf(pressure_.max(maxLine), base); }

double AmbientConditions::getRangePressureMax(Pressure::UNITS unit) const { return pressure_.max(maxLine).get(unit); }

Pressure::UNITS AmbientConditions::getRangePressureMaxUnit(bool base) const
{
    return detail::unitOf(pressure_.max("Could not obtain maximum ambient pressure unit: NULL pointer\n"), base);
}

void AmbientConditions::setRangePressureMax(double value, Pressure::UNITS unit, bool convert)
{
    pressure_.setMax().set(value, unit, convert);
}

void AmbientConditions::validate() const
{
    if (!isFixedPressureSet() && !isRangePressureSet())
        detail::throwInvalid("Neither fixed ambient pressure nor ambient pressure range is defined within AmbientConditions");
}

void AmbientConditions::read(const libconfig::Setting& parent)
{
    const libconfig::Setting& group = getSettings(parent);
    AmbientConditions fresh;
    fresh.pressure_.read(group);
    fresh.delivered_.read(group);
    *this = std::move(fresh);
}

void AmbientConditions::write(libconfig::Setting& parent, bool all)
{
    libconfig::Setting& group = createSettings(parent);
    pressure_.write(group);
    delivered_.write(group, all);
}

} // namespace input
} // namespace thermo
