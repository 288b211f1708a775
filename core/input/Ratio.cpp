#include "input/Ratio.h"

namespace thermo {
namespace input {

Ratio::Ratio(const char* name, double value, UNITS kind) : Quantity(name, value, kind) {}

double Ratio::set(double value, UNITS kind)
{
    storeValue(value);
    storeUnit(kind);
    return value;
}

} // namespace input
} // namespace thermo
