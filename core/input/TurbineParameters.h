#pragma once

#include "input/DataValue.h"
#include "input/FeedMembers.h"
#include "input/Node.h"
#include "input/Optional.h"

namespace thermo {
namespace input {

// A turbine of a turbopump feed system: how the two turbines are connected
// (stored under "ggType"), its pressure ratio, efficiency, rotational speed
// and the injector pressure drop of its gas supply. A groupless record: its
// keys sit straight in its element of the list "turbines".
class TurbineParameters : public Node, public RotationalSpeedParameter, public InjectorPressureDrop {
public:
    enum TYPE : int { SERIAL = 0, SERIAL_OX_FUEL = 1, SERIAL_FUEL_OX = 2, PARALLEL = 3 };

    TurbineParameters();
    TurbineParameters(const TurbineParameters&) = default;
    TurbineParameters& operator=(const TurbineParameters&) = delete;

    // A code outside the table is "serial".
    static const char* typeToRaw(TYPE type);
    // Any other text is logged and refused with code 5.
    static TYPE rawToType(const char* text);

    TYPE getType() const { return type_; }
    void setType(TYPE type) { type_ = type; }

    bool isPiSet() const { return pi_.isSet(); }
    double getPi() const;
    void setPi(double ratio) { pi_.create().setValue(ratio); }
    void deletePi() { pi_.release(); }

    bool isEtaSet() const { return eta_.isSet(); }
    double getEta() const;
    void setEta(double eta) { eta_.create().setValue(eta); }
    void deleteEta() { eta_.release(); }

    // Releases the optional members; the type stays.
    void reset();

    void read(const libconfig::Setting& element) override;
    // The type is written when `all` is true or it is not "serial".
    void write(libconfig::Setting& element, bool all) override;

protected:
    TurbineParameters& operator=(TurbineParameters&&) = default;

    const char* getRawType() const { return typeToRaw(type_); }
    void setRawType(const char* text) { type_ = rawToType(text); }

private:
    TYPE type_ = SERIAL;
    Optional<DataValue<double>> pi_;
    Optional<DataValue<double>> eta_;
};

} // namespace input
} // namespace thermo
