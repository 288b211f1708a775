#include "input/GasGeneratorParameters.h"

#include "input/UnitTable.h"

namespace thermo {
namespace input {

namespace {

const char* const typeKey = "ggType";
const char* const pressureLine = "Could not obtain pPressure: NULL pointer\n";
const char* const tmaxLine = "Could not obtain pTmax: NULL pointer\n";

constexpr UnitRow typeRows[] = {
    {GasGeneratorParameters::OXIDIZER_RICH, "oxidizer-rich", {"oxidizerRich"}, 1.0},
    {GasGeneratorParameters::FUEL_RICH, "fuel-rich", {"fuelRich"}, 1.0},
};

const UnitTable typeTable = {typeRows, sizeof typeRows / sizeof typeRows[0], GasGeneratorParameters::FUEL_RICH,
    "fuel-rich", "Could not convert string to gas generator type: unknown type %s\n", nullptr, 5};

} // namespace

GasGeneratorParameters::GasGeneratorParameters()
    : Node(""), pressure_(Pressure("pressure", 0.0, Pressure::MPa)), sigma_(DataValue<double>("sigma", 0.9)),
      tmax_(Temperature("maxTemperature", 700.0, Temperature::K))
{
}

const char* GasGeneratorParameters::typeToRaw(TYPE type) { return typeTable.text(type); }

GasGeneratorParameters::TYPE GasGeneratorParameters::rawToType(const char* text)
{
    return static_cast<TYPE>(typeTable.code(text));
}

double GasGeneratorParameters::getPressure(bool base) const
{
    return detail::valueOf(pressure_.get(pressureLine), base);
}

double GasGeneratorParameters::getPressure(Pressure::UNITS unit) const { return pressure_.get(pressureLine).get(unit); }

Pressure::UNITS GasGeneratorParameters::getPressureUnit(bool base) const
{
    return detail::unitOf(pressure_.get("Could not obtain pPressure unit: NULL pointer\n"), base);
}

double GasGeneratorParameters::getSigma() const
{
    return sigma_.get("Could not obtain pSigma: NULL pointer\n").getValue();
}

double GasGeneratorParameters::getTmax(bool base) const { return detail::valueOf(tmax_.get(tmaxLine), base); }

double GasGeneratorParameters::getTmax(Temperature::UNITS unit) const { return tmax_.get(tmaxLine).get(unit); }

Temperature::UNITS GasGeneratorParameters::getTmaxUnit(bool base) const
{
    return detail::unitOf(tmax_.get("Could not obtain pTmax unit: NULL pointer\n"), base);
}

void GasGeneratorParameters::setTmax(double value, Temperature::UNITS unit, bool) { tmax_.create().set(value, unit); }

void GasGeneratorParameters::reset()
{
    type_ = FUEL_RICH;
    pressure_.release();
    sigma_.release();
    tmax_.release();
}

void GasGeneratorParameters::read(const libconfig::Setting& element)
{
    GasGeneratorParameters fresh;
    fresh.type_ = static_cast<TYPE>(detail::readCode(element, typeKey, typeTable));
    fresh.pressure_.read(element);
    fresh.sigma_.read(element);
    fresh.tmax_.read(element);
    *this = std::move(fresh);
}

void GasGeneratorParameters::write(libconfig::Setting& element, bool all)
{
    detail::writeCode(element, typeKey, typeTable, type_, FUEL_RICH, all);
    pressure_.write(element);
    sigma_.write(element);
    tmax_.write(element);
}

} // namespace input
} // namespace thermo
