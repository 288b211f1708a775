#include "input/ThrottlingConditions.h"

namespace thermo {
namespace input {

ThrottlingConditions::ThrottlingConditions()
    : Node("throttlingConditions"), fixed_(DataValue<double>("flowrate", 0.0)),
      min_(DataValue<double>("minFlowrate", 0.0)), max_(DataValue<double>("maxFlowrate", 0.0)),
      delivered_("calculateDeliveredPerformance", true)
{
}

double ThrottlingConditions::getFixedFlowrate() const
{
    return fixed_.get("Could not obtain flow rate for throttling conditions: NULL pointer\n").getValue();
}

void ThrottlingConditions::setFixedFlowrate(double value)
{
    deleteRangeFlowrate();
    fixed_.create().setValue(value);
}

double ThrottlingConditions::getRangeFlowrateMin() const
{
    return min_.get("Could not obtain minimum flow rate for throttling conditions: NULL pointer\n").getValue();
}

void ThrottlingConditions::setRangeFlowrateMin(double value)
{
    fixed_.release();
    min_.create().setValue(value);
}

double ThrottlingConditions::getRangeFlowrateMax() const
{
    return max_.get("Could not obtain maximum flow rate for throttling conditions: NULL pointer\n").getValue();
}

void ThrottlingConditions::setRangeFlowrateMax(double value)
{
    fixed_.release();
    max_.create().setValue(value);
}

void ThrottlingConditions::deleteRangeFlowrate()
{
    min_.release();
    max_.release();
}

void ThrottlingConditions::validate() const
{
    if (!isFixedFlowrateSet() && !isRangeFlowrateSet())
        detail::throwInvalid("Neither fixed flow rate nor flow rate range is defined within ThrottlingConditions");
}

void ThrottlingConditions::read(const libconfig::Setting& parent)
{
    const libconfig::Setting& group = getSettings(parent);
    ThrottlingConditions fresh;
    if (group.exists(fixed_.key())) {
        fresh.fixed_.read(group);
    } else {
        fresh.min_.read(group);
        fresh.max_.read(group);
    }
    fresh.delivered_.read(group);
    *this = std::move(fresh);
}

void ThrottlingConditions::write(libconfig::Setting& parent, bool)
{
    libconfig::Setting& group = createSettings(parent);
    if (fixed_.isSet()) {
        fixed_.write(group);
    } else {
        min_.write(group);
        max_.write(group);
    }
    delivered_.write(group, false);
}

} // namespace input
} // namespace thermo
