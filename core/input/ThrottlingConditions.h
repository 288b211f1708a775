#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/FixedOrRange.h"

namespace thermo {
namespace input {

// "throttlingConditions": throttle values as fractions of the nominal flow
// (1.0), fixed ("flowrate") or as a range ("minFlowrate", "maxFlowrate").
class ThrottlingConditions : public Node {
public:
    ThrottlingConditions();
    ThrottlingConditions(const ThrottlingConditions&) = default;
    ThrottlingConditions& operator=(const ThrottlingConditions&) = delete;

    bool isFixedFlowrateSet() const { return flowrate_.isFixedSet(); }
    double getFixedFlowrate() const;
    void setFixedFlowrate(double value);
    void deleteFixedFlowrate() { flowrate_.deleteFixed(); }

    // True only when both ends are held.
    bool isRangeFlowrateSet() const { return flowrate_.isRangeSet(); }
    double getRangeFlowrateMin() const;
    void setRangeFlowrateMin(double value);
    double getRangeFlowrateMax() const;
    void setRangeFlowrateMax(double value);
    void deleteRangeFlowrate() { flowrate_.deleteRange(); }

    bool isDeliveredPerformance() const { return delivered_.getValue(); }
    void setDeliveredPerformance(bool on) { delivered_.setValue(on); }

    // A fixed value or both ends of the range must be held.
    void validate() const override;
    void read(const libconfig::Setting& parent) override;
    // The delivered-performance switch is written only when it is off.
    void write(libconfig::Setting& parent, bool all) override;

protected:
    ThrottlingConditions& operator=(ThrottlingConditions&&) = default;

private:
    FixedOrRange<DataValue<double>> flowrate_;
    DataValue<bool> delivered_;
};

} // namespace input
} // namespace thermo
