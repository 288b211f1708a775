#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/Optional.h"

namespace thermo {
namespace input {

// "throttlingConditions": throttle values as fractions of the nominal flow
// (1.0), fixed or as a range. The fixed value comes first and excludes the
// range; the two ends of the range may be held together.
class ThrottlingConditions : public Node {
public:
    ThrottlingConditions();
    ThrottlingConditions(const ThrottlingConditions&) = default;
    ThrottlingConditions& operator=(const ThrottlingConditions&) = delete;

    bool isFixedFlowrateSet() const { return fixed_.isSet(); }
    double getFixedFlowrate() const;
    void setFixedFlowrate(double value);
    void deleteFixedFlowrate() { fixed_.release(); }

    // True only when both ends are held.
    bool isRangeFlowrateSet() const { return min_.isSet() && max_.isSet(); }
    double getRangeFlowrateMin() const;
    void setRangeFlowrateMin(double value);
    double getRangeFlowrateMax() const;
    void setRangeFlowrateMax(double value);
    void deleteRangeFlowrate();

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
    Optional<DataValue<double>> fixed_;
    Optional<DataValue<double>> min_;
    Optional<DataValue<double>> max_;
    DataValue<bool> delivered_;
};

} // namespace input
} // namespace thermo
