#pragma once

#include "input/Node.h"
#include "input/Pressure.h"

namespace thermo {
namespace input {

// "combustionChamberConditions": the chamber pressure (0 MPa by default).
class CombustionChamberConditions : public Node {
public:
    CombustionChamberConditions();
    CombustionChamberConditions(const CombustionChamberConditions&) = default;
    CombustionChamberConditions& operator=(const CombustionChamberConditions&) = delete;

    double getPressure(bool base) const { return detail::valueOf(pressure_, base); }
    double getPressure(Pressure::UNITS unit) const { return pressure_.get(unit); }
    Pressure::UNITS getPressureUnit(bool base) const { return detail::unitOf(pressure_, base); }
    void setPressure(double value, Pressure::UNITS unit, bool convert) { pressure_.set(value, unit, convert); }

    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    CombustionChamberConditions& operator=(CombustionChamberConditions&&) = default;

private:
    Pressure pressure_;
};

} // namespace input
} // namespace thermo
