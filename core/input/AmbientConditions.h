#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/FixedOrRange.h"
#include "input/Pressure.h"

namespace thermo {
namespace input {

// "ambientConditions" of the nozzle flow: the ambient pressure of the
// altitude analysis, fixed ("pressure") or as a range ("minPressure",
// "maxPressure").
class AmbientConditions : public Node {
public:
    AmbientConditions();
    AmbientConditions(const AmbientConditions&) = default;
    AmbientConditions& operator=(const AmbientConditions&) = delete;

    bool isFixedPressureSet() const { return pressure_.isFixedSet(); }
    double getFixedPressure(bool base) const;
    double getFixedPressure(Pressure::UNITS unit) const;
    Pressure::UNITS getFixedPressureUnit(bool base) const;
    void setFixedPressure(double value, Pressure::UNITS unit, bool convert);
    void deleteFixedPressure() { pressure_.deleteFixed(); }

    // True only when both ends are held.
    bool isRangePressureSet() const { return pressure_.isRangeSet(); }
    double getRangePressureMin(bool base) const;
    double getRangePressureMin(Pressure::UNITS unit) const;
    Pressure::UNITS getRangePressureMinUnit(bool base) const;
    void setRangePressureMin(double value, Pressure::UNITS unit, bool convert);
    double getRangePressureMax(bool base) const;
    double getRangePressureMax(Pressure::UNITS unit) const;
    Pressure::UNITS getRangePressureMaxUnit(bool base) const;
    void setRangePressureMax(double value, Pressure::UNITS unit, bool convert);
    void deleteRangePressure() { pressure_.deleteRange(); }

    bool isDeliveredPerformance() const { return delivered_.getValue(); }
    void setDeliveredPerformance(bool on) { delivered_.setValue(on); }

    // A fixed pressure or both ends of the range must be held.
    void validate() const override;
    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    AmbientConditions& operator=(AmbientConditions&&) = default;

private:
    FixedOrRange<Pressure> pressure_;
    DataValue<bool> delivered_;
};

} // namespace input
} // namespace thermo
