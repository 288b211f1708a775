#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/Optional.h"
#include "input/Pressure.h"
#include "input/Temperature.h"

namespace thermo {
namespace input {

// A gas generator (a preburner in the staged-combustion cycles): the side
// on which its mixture lies, its pressure, sigma and its highest admitted
// temperature. A groupless record: its keys sit straight in its element of
// the list "gasGenerators".
class GasGeneratorParameters : public Node {
public:
    enum TYPE : int { OXIDIZER_RICH = 0, FUEL_RICH = 1 };

    GasGeneratorParameters();
    GasGeneratorParameters(const GasGeneratorParameters&) = default;
    GasGeneratorParameters& operator=(const GasGeneratorParameters&) = delete;

    // A code other than 0 is "fuel-rich".
    static const char* typeToRaw(TYPE type);
    // Any other text is logged and refused with code 5.
    static TYPE rawToType(const char* text);

    TYPE getType() const { return type_; }
    void setType(TYPE type) { type_ = type; }

    bool isPressureSet() const { return pressure_.isSet(); }
    double getPressure(bool base) const;
    double getPressure(Pressure::UNITS unit) const;
    Pressure::UNITS getPressureUnit(bool base) const;
    void setPressure(double value, Pressure::UNITS unit, bool convert) { pressure_.create().set(value, unit, convert); }
    void deletePressure() { pressure_.release(); }

    bool isSigmaSet() const { return sigma_.isSet(); }
    double getSigma() const;
    void setSigma(double sigma) { sigma_.create().setValue(sigma); }
    void deleteSigma() { sigma_.release(); }

    // The highest admitted temperature; made with 700 K.
    bool isTmaxSet() const { return tmax_.isSet(); }
    double getTmax(bool base) const;
    double getTmax(Temperature::UNITS unit) const;
    Temperature::UNITS getTmaxUnit(bool base) const;
    // Converted into the unit the temperature holds; the flag has no effect.
    void setTmax(double value, Temperature::UNITS unit, bool convert);
    void deleteTmax() { tmax_.release(); }

    // Fuel-rich, no optional member.
    void reset();

    void read(const libconfig::Setting& element) override;
    // The type is written when `all` is true or it is not fuel-rich.
    void write(libconfig::Setting& element, bool all) override;

protected:
    GasGeneratorParameters& operator=(GasGeneratorParameters&&) = default;

    const char* getRawType() const { return typeToRaw(type_); }
    void setRawType(const char* text) { type_ = rawToType(text); }

private:
    TYPE type_ = FUEL_RICH;
    Optional<Pressure> pressure_;
    Optional<DataValue<double>> sigma_;
    Optional<Temperature> tmax_;
};

} // namespace input
} // namespace thermo
