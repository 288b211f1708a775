#include "input/ThrottlingConditions.h"

namespace thermo {
namespace input {

ThrottlingConditions::ThrottlingConditions()
    : Node("throttlingConditions"),
      flowrate_(DataValue<double>("flowrate", 0.0), DataValue<double>("minFlowrate", 0.0),
                DataValue<double>("maxFlowrate", 0.0)),
      delivered_("calculateDeliveredPerformance", true)
{
}

double ThrottlingConditions::getFixedFlowrate() const
{
    return flowrate_.fixed("Could not obtain flow rate for throttling conditions: NULL pointer\n").getValue();
}

void ThrottlingConditions::setFixedFlowrate(double value)
{
    flowrate_.setFixed().setValue(value);
}

double ThrottlingConditions::getRangeFlowrateMin() const
{
    return flowrate_.min("Could not obtain minimum flow rate for throttling conditions: NULL pointer\n").getValue();
}

void ThrottlingConditions::setRangeFlowrateMin(double value)
{
    flowrate_.setMin().setValue(value);
}

double ThrottlingConditions::getRangeFlowrateMax() const
{
    return flowrate_.max("Could not obtain maximum flow rate for throttling conditions: NULL pointer\n").getValue();
}

void ThrottlingConditions::setRangeFlowrateMax(double value)
{
    flowrate_.setMax().setValue(value);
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
    fresh.flowrate_.read(group);
    fresh.delivered_.read(group);
    *this = std::move(fresh);
}

void ThrottlingConditions::write(libconfig::Setting& parent, bool)
{
    libconfig::Setting& group = createSettings(parent);
    flowrate_.write(group);
    delivered_.write(group, false);
}

} // namespace input
} // namespace thermo
