#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct TemperatureUnits {
    enum UNITS : int { K = 0, C = 1, F = 2, R = 3 };
    static constexpr UNITS BASE_UNIT = K;
    static const UnitTable table;
};

// A temperature; base unit K. Units differ by offsets, so a temperature is
// always converted into the unit it holds and never changes its unit on set.
// Codes outside the table count as K.
class Temperature : public Quantity<TemperatureUnits> {
public:
    Temperature(const char* name, double value, UNITS unit);
    Temperature(const std::string& name, double value, UNITS unit);

    // x given in `from`, expressed in `to`, as absolute temperatures.
    static double convert(double x, UNITS from, UNITS to);

    double get(UNITS unit) const { return convert(getValue(), getUnit(), unit); }
    // Stores x converted from `unit` into the held unit; returns the value in K.
    double set(double x, UNITS unit);
    double add(double x, UNITS unit);
    double multiply(double k);

    // A temperature of 0 K or less stands for one that was not given and is
    // not written at all, whatever unit holds it.
    void write(libconfig::Setting& parent, bool all) override;

protected:
    double getDefault(UNITS unit) const { return convert(defaultValue(), getUnit(), unit); }
};

} // namespace input
} // namespace thermo
