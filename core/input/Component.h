#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/Pressure.h"
#include "input/Temperature.h"

#include <string>

namespace thermo {
namespace input {

// One species of a propellant (or of a coolant): its name in the species
// database, its mass fraction within its group, its temperature (0 K: not
// given) and its pressure. A groupless record: its keys sit straight in its
// list element.
class Component : public Node {
public:
    Component();
    explicit Component(const char* name);
    Component(const char* name, double mf);
    // T in K.
    Component(const char* name, double mf, double T);
    Component(const char* name, double mf, double T, double p, Pressure::UNITS pUnit);
    Component(const char* name, double mf, double T, Temperature::UNITS tUnit, double p, Pressure::UNITS pUnit);
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;

    // The species name (not the empty node name).
    const std::string& getName() const override { return name_.getValue(); }

    double getMf() const { return massFraction_.getValue(); }
    void setMf(double mf) { massFraction_.setValue(mf); }

    double getT(bool base) const { return detail::valueOf(temperature_, base); }
    double getT(Temperature::UNITS unit) const { return temperature_.get(unit); }
    Temperature::UNITS getTUnit() const { return temperature_.getUnit(); }
    // Converted into the held unit; the unit never changes.
    void setT(double value, Temperature::UNITS unit) { temperature_.set(value, unit); }

    double getP(bool base) const { return detail::valueOf(pressure_, base); }
    double getP(Pressure::UNITS unit) const { return pressure_.get(unit); }
    Pressure::UNITS getPUnit() const { return pressure_.getUnit(); }
    // Converted into the held unit.
    void setP(double value, Pressure::UNITS unit) { pressure_.set(value, unit, true); }

    void read(const libconfig::Setting& element) override;
    // Writes every member whatever `all` says: the reader of a list element
    // starts from an empty component, not from this one's defaults.
    void write(libconfig::Setting& element, bool all) override;

protected:
    Component& operator=(Component&&) = default;

private:
    DataValue<std::string> name_;
    DataValue<double> massFraction_;
    Temperature temperature_;
    Pressure pressure_;
};

} // namespace input
} // namespace thermo
