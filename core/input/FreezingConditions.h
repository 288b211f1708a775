#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/Optional.h"
#include "input/Pressure.h"

namespace thermo {
namespace input {

// "freezingConditions": where the nozzle flow freezes. The area ratio, the
// pressure and the pressure ratio exclude each other; a read takes the first
// of them present in that order, and so does a write.
class FreezingConditions : public Node {
public:
    FreezingConditions();
    FreezingConditions(const FreezingConditions&) = default;
    FreezingConditions& operator=(const FreezingConditions&) = delete;

    bool isCalculate() const { return calculate_.getValue(); }
    void setCalculate(bool on) { calculate_.setValue(on); }

    bool isExpansionRatioSet() const { return expansionRatio_.isSet(); }
    double getExpansionRatio() const;
    void setExpansionRatio(double ratio);
    void deleteExpansionRatio() { expansionRatio_.release(); }

    bool isPressureSet() const { return pressure_.isSet(); }
    double getPressure(bool base) const;
    double getPressure(Pressure::UNITS unit) const;
    // Throws code 2 without a log line when no pressure is held.
    Pressure::UNITS getPressureUnit(bool base) const;
    void setPressure(double value, Pressure::UNITS unit, bool convert);
    void deletePressure() { pressure_.release(); }

    bool isPressureRatioSet() const { return pressureRatio_.isSet(); }
    double getPressureRatio() const;
    void setPressureRatio(double ratio);
    void deletePressureRatio() { pressureRatio_.release(); }

    // With "calculate" on, an area ratio or a pressure must be held.
    void validate() const override;
    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    FreezingConditions& operator=(FreezingConditions&&) = default;

private:
    DataValue<bool> calculate_;
    Optional<DataValue<double>> expansionRatio_;
    Optional<Pressure> pressure_;
    Optional<DataValue<double>> pressureRatio_;
};

} // namespace input
} // namespace thermo
