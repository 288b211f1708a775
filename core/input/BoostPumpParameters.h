#pragma once

#include "input/DataValue.h"
#include "input/FeedMembers.h"
#include "input/Node.h"
#include "input/Optional.h"
#include "input/Pressure.h"

namespace thermo {
namespace input {

// The boost pump of a turbopump feed line ("boosterPump" inside the line's
// group): its inlet and discharge pressures and, optionally, its efficiency,
// the hydraulic turbine that may drive it and its rotational speed (in
// that order in the file).
class BoostPumpParameters : public Node, public RotationalSpeedParameter {
public:
    explicit BoostPumpParameters(const char* name);
    BoostPumpParameters(const BoostPumpParameters&) = default;
    BoostPumpParameters& operator=(const BoostPumpParameters&) = delete;

    double getInletPressure(bool base) const { return detail::valueOf(inletPressure_, base); }
    double getInletPressure(Pressure::UNITS unit) const { return inletPressure_.get(unit); }
    Pressure::UNITS getInletPressureUnit(bool base) const { return detail::unitOf(inletPressure_, base); }
    void setInletPressure(double value, Pressure::UNITS unit, bool convert)
    {
        inletPressure_.set(value, unit, convert);
    }

    double getDischargePressure(bool base) const { return detail::valueOf(dischargePressure_, base); }
    double getDischargePressure(Pressure::UNITS unit) const { return dischargePressure_.get(unit); }
    Pressure::UNITS getDischargePressureUnit(bool base) const { return detail::unitOf(dischargePressure_, base); }
    void setDischargePressure(double value, Pressure::UNITS unit, bool convert)
    {
        dischargePressure_.set(value, unit, convert);
    }

    bool isPumpEtaSet() const { return pumpEta_.isSet(); }
    double getPumpEta() const;
    void setPumpEta(double eta) { pumpEta_.create().setValue(eta); }
    void deletePumpEta() { pumpEta_.release(); }

    // Driven by a hydraulic turbine.
    bool isHydraulicTurbineSet() const { return hydraulicTurbine_.isSet(); }
    bool getHydraulicTurbine() const;
    void setHydraulicTurbine(bool on) { hydraulicTurbine_.create().setValue(on); }
    void deleteHydraulicTurbine() { hydraulicTurbine_.release(); }

    bool isTurbinePiSet() const { return turbinePi_.isSet(); }
    double getTurbinePi() const;
    void setTurbinePi(double ratio) { turbinePi_.create().setValue(ratio); }
    void deleteTurbinePi() { turbinePi_.release(); }

    bool isTurbineEtaSet() const { return turbineEta_.isSet(); }
    double getTurbineEta() const;
    void setTurbineEta(double eta) { turbineEta_.create().setValue(eta); }
    void deleteTurbineEta() { turbineEta_.release(); }

    // Inlet 0.3 MPa and discharge 1.5 MPa, both then held in MPa; every
    // optional member released.
    void reset();

    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    BoostPumpParameters& operator=(BoostPumpParameters&&) = default;

private:
    Pressure inletPressure_;
    Pressure dischargePressure_;
    Optional<DataValue<double>> pumpEta_;
    Optional<DataValue<bool>> hydraulicTurbine_;
    Optional<DataValue<double>> turbinePi_;
    Optional<DataValue<double>> turbineEta_;
};

} // namespace input
} // namespace thermo
