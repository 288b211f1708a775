#pragma once

#include "input/Quantity.h"

namespace thermo {
namespace input {

struct RatioUnits {
    // The kind of mixture ratio. A propellant given as a mixture of species
    // reports `mixture`, which no text names.
    enum UNITS : int { OF = 0, alpha = 1, optimal = 2, mixture = 3 };
    static const UnitTable table;
};

// The mixture ratio of a propellant: a value and its kind, stored in the
// group form of a quantity, without conversions between kinds. A missing
// kind text reads as "km" (oxidizer-to-fuel); codes outside the table are
// written as "O/F".
class Ratio : public Quantity<RatioUnits> {
public:
    Ratio(const char* name, double value, UNITS kind);

    // Sets value and kind; returns the value.
    double set(double value, UNITS kind);

protected:
    double getDefault() const { return defaultValue(); }
    using Quantity::setRawUnit;
};

} // namespace input
} // namespace thermo
