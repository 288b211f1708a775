#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/UnitTable.h"

#include <libconfig.h++>

#include <string>

namespace thermo {
namespace input {

// Storage and file form shared by every unit-bearing value: a group under
// the quantity's name with a float "value" and a string "unit". The default
// is a bare number read in whatever unit is stored.
class UnitQuantity : public Node {
public:
    // Reads the group named after the quantity when the parent holds one:
    // "value" by the float rule, "unit" (or the table's text for a missing
    // unit). An unknown unit text is refused and leaves the quantity as it was.
    void read(const libconfig::Setting& parent) override;
    // Writes the group with "value" and "unit" whatever `all` says, so that
    // the number reads back in its unit and a group without a value can be
    // refused as a mistake.
    void write(libconfig::Setting& parent, bool all) override;

    // Back to the value and unit the quantity was made with.
    void reset();

protected:
    UnitQuantity(std::string name, double value, int unit, const UnitTable& table);

    double value() const { return value_.getValue(); }
    void storeValue(double value) { value_.setValue(value); }
    double defaultValue() const { return value_.getDefault(); }
    int unitCode() const { return unit_; }
    void storeUnit(int code) { unit_ = code; }
    const UnitTable& table() const { return *table_; }

private:
    DataValue<double> value_;
    int unit_;
    int initialUnit_;
    const UnitTable* table_;
};

// The typed face of a quantity whose units are the enumeration Units::UNITS,
// with Units::table describing them.
template <class Units>
class Quantity : public UnitQuantity, public Units {
public:
    using UNITS = typename Units::UNITS;

    static const char* unitToRaw(UNITS unit) { return Units::table.text(unit); }
    static UNITS rawToUnit(const char* text) { return static_cast<UNITS>(Units::table.code(text)); }

    double getValue() const { return value(); }
    UNITS getUnit() const { return static_cast<UNITS>(unitCode()); }
    const char* getRawUnit() const { return table().text(unitCode()); }
    // The unit from an accepted text; the value stays.
    void setRawUnit(const char* text) { storeUnit(table().code(text)); }

protected:
    Quantity(std::string name, double value, UNITS unit) : UnitQuantity(std::move(name), value, unit, Units::table) {}
};

// A quantity whose units differ by factors only.
template <class Units>
class FactorQuantity : public Quantity<Units> {
public:
    using UNITS = typename Units::UNITS;

    FactorQuantity(const char* name, double value, UNITS unit) : Quantity<Units>(name, value, unit) {}
    FactorQuantity(const std::string& name, double value, UNITS unit) : Quantity<Units>(name, value, unit) {}

    static double getConversionFactor(UNITS unit) { return Units::table.factor(unit); }
    // x given in `from`, expressed in `to`.
    static double convert(double x, UNITS from, UNITS to)
    {
        return getConversionFactor(from) * x / getConversionFactor(to);
    }

    double get(UNITS unit) const { return convert(this->getValue(), this->getUnit(), unit); }

    // With convert true x is converted into the stored unit; with false the
    // stored unit becomes `unit` and x is taken as it is. Returns the value
    // in the base unit.
    double set(double x, UNITS unit, bool convert)
    {
        if (unit != this->getUnit()) {
            if (convert)
                x = getConversionFactor(unit) * x / getConversionFactor(this->getUnit());
            else
                this->storeUnit(unit);
        }
        this->storeValue(x);
        return this->getValue() * getConversionFactor();
    }

    double add(double x, UNITS unit)
    {
        if (unit != this->getUnit()) x = getConversionFactor(unit) * x / getConversionFactor(this->getUnit());
        this->storeValue(this->getValue() + x);
        return this->getValue() * getConversionFactor();
    }

    double multiply(double k)
    {
        this->storeValue(this->getValue() * k);
        return this->getValue() * getConversionFactor();
    }

protected:
    double getDefault(UNITS unit) const { return convert(this->defaultValue(), this->getUnit(), unit); }
    double getConversionFactor() const { return getConversionFactor(this->getUnit()); }
};

namespace detail {

// The record accessors' reading of a quantity: in the base unit or as stored.
template <class Q>
double valueOf(const Q& q, bool base)
{
    return base ? q.get(Q::BASE_UNIT) : q.getValue();
}

template <class Q>
typename Q::UNITS unitOf(const Q& q, bool base)
{
    return base ? Q::BASE_UNIT : q.getUnit();
}

} // namespace detail
} // namespace input
} // namespace thermo
