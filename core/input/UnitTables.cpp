// The units of every quantity: codes, written texts, accepted texts and the
// size of each unit in the base unit. Factors follow NIST SP 811: the pound,
// the foot, standard gravity and the standard atmosphere are the system's
// constants (thermo/Constants.h), the inch 0.0254 m, the British thermal unit
// (IT) 1055.05585262 J and one degree Rankine 5/9 K.
#include "input/Angle.h"
#include "input/Force.h"
#include "input/Length.h"
#include "input/MassFlowRate.h"
#include "input/MassFlux.h"
#include "input/Pressure.h"
#include "input/Ratio.h"
#include "input/RotationalSpeed.h"
#include "input/Temperature.h"
#include "input/TemperatureDifference.h"
#include "input/ThermalConductivity.h"
#include "input/Velocity.h"
#include "input/VolumetricMassDensity.h"
#include "thermo/Constants.h"

namespace thermo {
namespace input {

namespace {

using constants::g0;
using constants::p0;
using us::KG_PER_LBM;
using us::M_PER_FT;
using us::N_PER_LBF;
using us::PA_PER_PSI;

// The middle dot of some accepted texts is U+00B7 in UTF-8.
#define DOT "\xC2\xB7"

template <std::size_t N>
constexpr std::size_t count(const UnitRow (&)[N]) { return N; }

constexpr UnitRow pressureRows[] = {
    {0, "MPa", {}, 1000000.0},
    {1, "atm", {}, p0},
    {2, "bar", {}, 100000.0},
    {3, "psi", {"psia"}, PA_PER_PSI},
    {4, "Pa", {}, 1.0},
    {5, "kg/cm2", {"at"}, 98066.5},
};

// Temperatures convert by offsets (Temperature::convert); the factors are unused.
constexpr UnitRow temperatureRows[] = {
    {0, "K", {}, 1.0},
    {1, "C", {}, 1.0},
    {2, "F", {}, 1.0},
    {3, "R", {}, 1.0},
};

// A temperature difference has no offset: kelvin and Celsius degrees are one
// size, Fahrenheit and Rankine degrees another.
constexpr UnitRow temperatureDifferenceRows[] = {
    {0, "K", {}, 1.0},
    {1, "C", {}, 1.0},
    {2, "F", {}, 5.0 / 9.0},
    {3, "R", {}, 5.0 / 9.0},
};

constexpr UnitRow massFluxRows[] = {
    {0, "kg/(m2-s)", {"kg/(m2" DOT "s)", "kg/(s" DOT "m2)", "kg/(s-m2)"}, 1.0},
    {1, "lbm/(ft2-s)", {"lbm/(ft2" DOT "s)", "lbm/(s" DOT "ft2)", "lbm/(s-ft2)"}, 4.88242763638305},
};

constexpr UnitRow massFlowRateRows[] = {
    {0, "kg/s", {}, 1.0},
    {1, "lbm/s", {}, KG_PER_LBM},
};

constexpr UnitRow forceRows[] = {
    {0, "kN", {}, 1000.0},
    {1, "kg", {}, g0},
    {2, "lbf", {}, N_PER_LBF},
    {3, "N", {}, 1.0},
};

constexpr UnitRow lengthRows[] = {
    {0, "mm", {}, 0.001},
    {1, "in", {}, 0.0254},
    {2, "ft", {}, M_PER_FT},
    {3, "m", {}, 1.0},
};

constexpr UnitRow velocityRows[] = {
    {1, "in/s", {}, 0.0254},
    {2, "ft/s", {}, M_PER_FT},
    {3, "m/s", {}, 1.0},
};

constexpr UnitRow rotationalSpeedRows[] = {
    {1, "rad/s", {}, 1.0},
    {2, "rpm", {}, 0.10471975511965977},
    {3, "Hz", {}, 6.283185307179586},
};

constexpr UnitRow thermalConductivityRows[] = {
    {0, "W/(m K)", {"W_over_m_K", "W/(m" DOT "K)", "W/(m-K)"}, 1.0},
    {1, "Btu/(hr ft R)", {"Btu_over_hr_ft_R", "Btu/(hr" DOT "ft" DOT "R)", "Btu/(hr-ft-R)"}, 1.7307346663713912},
    {2, "Btu/(s in R)", {"Btu_over_s_in_R", "Btu/(s" DOT "in" DOT "R)", "Btu/(s-in-R)"}, 74767.73758724409},
};

constexpr UnitRow angleRows[] = {
    {0, "radians", {"radian", "rad", "r"}, 57.29577951308232},
    {1, "degrees", {"degree", "deg"}, 1.0},
};

constexpr UnitRow volumetricMassDensityRows[] = {
    {0, "kg/m^3", {"kg_over_m^3", "kg/m3"}, 1.0},
    {1, "g/cm3", {"g/cm^3", "g_over_cm^3"}, 1000.0},
    {2, "lbm/ft^3", {"lbm_over_ft^3", "lbm/ft3"}, 16.018463373960138},
    {3, "lbm/in^3", {"lbm_over_in^3", "lbm/in3"}, 27679.904710203125},
};

constexpr UnitRow ratioRows[] = {
    {0, "O/F", {"km", "Km", "o/f"}, 1.0},
    {1, "alpha", {}, 1.0},
    {2, "optimal", {"optimum", "opt"}, 1.0},
};

#undef DOT

} // namespace

const UnitTable PressureUnits::table = {pressureRows, count(pressureRows), Pressure::Pa, "Pa",
    "Could not convert string to pressure: unknown unit %s\n", nullptr};

const UnitTable TemperatureUnits::table = {temperatureRows, count(temperatureRows), Temperature::K, "K",
    "Could not convert string to temperature: unknown unit %s\n", nullptr};

const UnitTable TemperatureDifferenceUnits::table = {temperatureDifferenceRows, count(temperatureDifferenceRows),
    Temperature::K, "K", "Could not convert string to temperature: unknown unit %s\n", nullptr};

const UnitTable MassFluxUnits::table = {massFluxRows, count(massFluxRows), MassFlux::kg_m2s, "kg/(m2-s)",
    "Could not convert string to mass flux: unknown unit %s\n", nullptr};

const UnitTable MassFlowRateUnits::table = {massFlowRateRows, count(massFlowRateRows), MassFlowRate::kg_s, "kg/s",
    "Could not convert string to mass flow rate: unknown unit %s\n", nullptr};

const UnitTable ForceUnits::table = {forceRows, count(forceRows), Force::N, "N",
    "Could not convert string to force: unknown unit %s\n", nullptr};

const UnitTable LengthUnits::table = {lengthRows, count(lengthRows), Length::m, "m",
    "Could not convert string to length: unknown unit %s\n", nullptr};

const UnitTable VelocityUnits::table = {velocityRows, count(velocityRows), Velocity::m_s, "m/s",
    "Could not convert string to velocity: unknown unit %s\n", nullptr};

const UnitTable RotationalSpeedUnits::table = {rotationalSpeedRows, count(rotationalSpeedRows),
    RotationalSpeed::rad_s, "rad/s", "Could not convert string to RotationalSpeed: unknown unit %s\n", nullptr};

const UnitTable ThermalConductivityUnits::table = {thermalConductivityRows, count(thermalConductivityRows),
    ThermalConductivity::W_mK, "W/(m K)", "Could not convert string to thermal conductivity: unknown unit %s\n",
    nullptr};

const UnitTable AngleUnits::table = {angleRows, count(angleRows), Angle::degrees, "degrees",
    "Could not convert string to angle: unknown unit %s\n", nullptr};

const UnitTable VolumetricMassDensityUnits::table = {volumetricMassDensityRows, count(volumetricMassDensityRows),
    VolumetricMassDensity::kg_m3, "kg/m^3",
    "Could not convert string to volumetric mass density: unknown unit %s\n", nullptr};

const UnitTable RatioUnits::table = {ratioRows, count(ratioRows), Ratio::OF, "km",
    "Could not set component ratio: unknown unit %s\n", "Unknown component ratio unit"};

} // namespace input
} // namespace thermo
