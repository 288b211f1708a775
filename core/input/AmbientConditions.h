#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/Optional.h"
#include "input/Pressure.h"

namespace thermo {
namespace input {

// "ambientConditions" of the nozzle flow: the ambient pressure of the
// altitude analysis, fixed or as a range. The fixed pressure comes first and
// excludes the range; the two ends of the range may be held together.
class AmbientConditions : public Node {
public:
    AmbientConditions();
    AmbientConditions(const AmbientConditions&) = default;
    AmbientConditions& operator=(const AmbientConditions&) = delete;

    bool isFixedPressureSet() const { return fixed_.isSet(); }
    double getFixedPressure(bool base) const;
    double getFixedPressure(Pressure::UNITS unit) const;
    Pressure::UNITS getFixedPressureUnit(bool base) const;
    void setFixedPressure(double value, Pressure::UNITS unit, bool convert);
    void deleteFixedPressure() { fixed_.release(); }

    // True only when both ends are held.
    bool isRangePressureSet() const { return min_.isSet() && max_.isSet(); }
    double getRangePressureMin(bool base) const;
    double getRangePressureMin(Pressure::UNITS unit) const;
    Pressure::UNITS getRangePressureMinUnit(bool base) const;
    void setRangePressureMin(double value, Pressure::UNITS unit, bool convert);
    double getRangePressureMax(bool base) const;
    double getRangePressureMax(Pressure::UNITS unit) const;
    Pressure::UNITS getRangePressureMaxUnit(bool base) const;
    void setRangePressureMax(double value, Pressure::UNITS unit, bool convert);
    void deleteRangePressure();

    bool isDeliveredPerformance() const { return delivered_.getValue(); }
    void setDeliveredPerformance(bool on) { delivered_.setValue(on); }

    // A fixed pressure or both ends of the range must be held.
    void validate() const override;
    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    AmbientConditions& operator=(AmbientConditions&&) = default;

private:
    Optional<Pressure> fixed_;
    Optional<Pressure> min_;
    Optional<Pressure> max_;
    DataValue<bool> delivered_;
};

} // namespace input
} // namespace thermo
