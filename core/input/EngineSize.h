#pragma once

#include "input/ChamberGeometry.h"
#include "input/DataValue.h"
#include "input/Embedded.h"
#include "input/Force.h"
#include "input/Length.h"
#include "input/MassFlowRate.h"
#include "input/Node.h"
#include "input/Optional.h"
#include "input/Pressure.h"

namespace thermo {
namespace input {

// "engineSize": how big the engine is, by its thrust (at an ambient
// pressure), by its mass flow rate or by its throat diameter, and how many
// chambers it has; holds the chamber geometry. The setters keep one way of
// sizing; a read takes every key present. A quantity made by its setter
// starts from the value and unit given to it.
class EngineSize : public Node {
public:
    EngineSize();
    EngineSize(const EngineSize&) = default;
    EngineSize& operator=(const EngineSize&) = delete;

    bool isThrustSet() const { return thrust_.isSet(); }
    double getThrust(bool base) const;
    double getThrust(Force::UNITS unit) const;
    Force::UNITS getThrustUnit(bool base) const;
    // Releases the flow rate and the throat diameter; keeps the ambient pressure.
    void setThrust(double value, Force::UNITS unit, bool convert);
    void deleteThrust() { thrust_.release(); }

    // The ambient pressure at which the thrust is given.
    bool isAmbientPressureSet() const { return ambientPressure_.isSet(); }
    double getAmbientPressure(bool base) const;
    double getAmbientPressure(Pressure::UNITS unit) const;
    Pressure::UNITS getAmbientPressureUnit(bool base) const;
    void setAmbientPressure(double value, Pressure::UNITS unit, bool convert);
    void deleteAmbientPressure() { ambientPressure_.release(); }

    bool isMdotSet() const { return mdot_.isSet(); }
    double getMdot(bool base) const;
    double getMdot(MassFlowRate::UNITS unit) const;
    MassFlowRate::UNITS getMdotUnit(bool base) const;
    // Releases the thrust with its ambient pressure and the throat diameter.
    void setMdot(double value, MassFlowRate::UNITS unit, bool convert);
    void deleteMdot() { mdot_.release(); }

    bool isThroatDSet() const { return throatD_.isSet(); }
    double getThroatD(bool base) const;
    double getThroatD(Length::UNITS unit) const;
    Length::UNITS getThroatDUnit(bool base) const;
    // Releases the thrust with its ambient pressure and the flow rate.
    void setThroatD(double value, Length::UNITS unit, bool convert);
    void deleteThroatD() { throatD_.release(); }

    int getChambersNo() const { return chambersNo_.getValue(); }
    void setChambersNo(int count) { chambersNo_.setValue(count); }

    const ChamberGeometry& getChamberGeometry() const { return geometry_; }
    ChamberGeometry& getChamberGeometry() { return geometry_; }

    // No size, one chamber, the geometry cleared.
    void clear();

    void validate() const override;
    void read(const libconfig::Setting& parent) override;
    // The chamber geometry is written only while the engine has a size.
    void write(libconfig::Setting& parent, bool all) override;

protected:
    EngineSize& operator=(EngineSize&&) = default;

private:
    Optional<Force> thrust_;
    Optional<Pressure> ambientPressure_;
    Optional<MassFlowRate> mdot_;
    Optional<Length> throatD_;
    DataValue<int> chambersNo_;
    Embedded<ChamberGeometry> geometry_;
};

} // namespace input
} // namespace thermo
