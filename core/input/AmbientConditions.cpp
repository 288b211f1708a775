#include "input/AmbientConditions.h"

namespace thermo {
namespace input {

namespace {
const char* const fixedLine = "Could not obtain fixed pressure: NULL pointer\n";
const char* const minLine = "Could not obtain minimum ambient pressure: NULL pointer\n";
const char* const maxLine = "Could not obtain maximum ambient pressure: NULL pointer\n";
} // namespace

AmbientConditions::AmbientConditions()
    : Node("ambientConditions"), fixed_(Pressure("pressure", 0.0, Pressure::Pa)),
      min_(Pressure("minPressure", 0.0, Pressure::Pa)), max_(Pressure("maxPressure", 0.0, Pressure::Pa)),
      delivered_("calculateDeliveredPerformance", true)
{
}

double AmbientConditions::getFixedPressure(bool base) const { return detail::valueOf(fixed_.get(fixedLine), base); }

double AmbientConditions::getFixedPressure(Pressure::UNITS unit) const { return fixed_.get(fixedLine).get(unit); }

Pressure::UNITS AmbientConditions::getFixedPressureUnit(bool base) const
{
    return detail::unitOf(fixed_.get("Could not obtain fixed pressure unit: NULL pointer\n"), base);
}

void AmbientConditions::setFixedPressure(double value, Pressure::UNITS unit, bool convert)
{
    deleteRangePressure();
    fixed_.create().set(value, unit, convert);
}

double AmbientConditions::getRangePressureMin(bool base) const { return detail::valueOf(min_.get(minLine), base); }

double AmbientConditions::getRangePressureMin(Pressure::UNITS unit) const { return min_.get(minLine).get(unit); }

Pressure::UNITS AmbientConditions::getRangePressureMinUnit(bool base) const
{
    return detail::unitOf(min_.get("Could not obtain minimum ambient pressure unit: NULL pointer\n"), base);
}

void AmbientConditions::setRangePressureMin(double value, Pressure::UNITS unit, bool convert)
{
    fixed_.release();
    min_.create().set(value, unit, convert);
}

double AmbientConditions::getRangePressureMax(bool base) const { return detail::valueOf(max_.get(maxLine), base); }

double AmbientConditions::getRangePressureMax(Pressure::UNITS unit) const { return max_.get(maxLine).get(unit); }

Pressure::UNITS AmbientConditions::getRangePressureMaxUnit(bool base) const
{
    return detail::unitOf(max_.get("Could not obtain maximum ambient pressure unit: NULL pointer\n"), base);
}

void AmbientConditions::setRangePressureMax(double value, Pressure::UNITS unit, bool convert)
{
    fixed_.release();
    max_.create().set(value, unit, convert);
}

void AmbientConditions::deleteRangePressure()
{
    min_.release();
    max_.release();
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
    if (group.exists(fixed_.key())) {
        fresh.fixed_.read(group);
    } else {
        fresh.min_.read(group);
        fresh.max_.read(group);
    }
    fresh.delivered_.read(group);
    *this = std::move(fresh);
}

void AmbientConditions::write(libconfig::Setting& parent, bool all)
{
    libconfig::Setting& group = createSettings(parent);
    if (fixed_.isSet()) {
        fixed_.write(group);
    } else {
        min_.write(group);
        max_.write(group);
    }
    delivered_.write(group, all);
}

} // namespace input
} // namespace thermo
