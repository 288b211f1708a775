#pragma once

#include "input/FeedMembers.h"
#include "input/Node.h"
#include "input/Pressure.h"
#include "input/Velocity.h"

namespace thermo {
namespace input {

// The feed line of one propellant from its tank to the chamber: the inlet
// pressure and velocity, the main pump, the main valve, the cooling passages
// and the injector. A groupless record: its owner finds or adds the group
// "oxidizerFeedSystem" or "fuelFeedSystem" and hands it over.
class ChamberFeedSubsystemParameters : public Node, public FeedPathParameters, public InjectorParameters {
public:
    explicit ChamberFeedSubsystemParameters(const char* name);
    ChamberFeedSubsystemParameters(const ChamberFeedSubsystemParameters&) = default;
    ChamberFeedSubsystemParameters& operator=(const ChamberFeedSubsystemParameters&) = delete;

    double getInletPressure(bool base) const { return detail::valueOf(inletPressure_, base); }
    double getInletPressure(Pressure::UNITS unit) const { return inletPressure_.get(unit); }
    Pressure::UNITS getInletPressureUnit(bool base) const { return detail::unitOf(inletPressure_, base); }
    void setInletPressure(double value, Pressure::UNITS unit, bool convert)
    {
        inletPressure_.set(value, unit, convert);
    }

    double getInletVelocity(bool base) const { return detail::valueOf(inletVelocity_, base); }
    double getInletVelocity(Velocity::UNITS unit) const { return inletVelocity_.get(unit); }
    Velocity::UNITS getInletVelocityUnit(bool base) const { return detail::unitOf(inletVelocity_, base); }
    void setInletVelocity(double value, Velocity::UNITS unit, bool convert)
    {
        inletVelocity_.set(value, unit, convert);
    }

    // Inlet pressure 0.3 MPa and velocity 5 m/s, each in the unit it holds;
    // every optional member released.
    void reset();

    void read(const libconfig::Setting& group) override;
    void write(libconfig::Setting& group, bool all) override;

protected:
    ChamberFeedSubsystemParameters& operator=(ChamberFeedSubsystemParameters&&) = default;

private:
    Pressure inletPressure_;
    Velocity inletVelocity_;
};

} // namespace input
} // namespace thermo
