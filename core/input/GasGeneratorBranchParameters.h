#pragma once

#include "input/BranchParameters.h"
#include "input/FeedMembers.h"
#include "input/Optional.h"
#include "input/Pressure.h"

namespace thermo {
namespace input {

// The branch that feeds one propellant to a gas generator (a preburner in
// the staged-combustion cycles): a branch with the pipe to the gas generator
// and its injector. Groupless; its owner gives it the group
// "oxidizerFeedSystem" or "fuelFeedSystem" of a "gasGenerators" element.
class GasGeneratorBranchParameters : public BranchParameters, public InjectorParameters {
public:
    GasGeneratorBranchParameters();
    explicit GasGeneratorBranchParameters(const char* name);
    GasGeneratorBranchParameters(const GasGeneratorBranchParameters&) = default;
    GasGeneratorBranchParameters& operator=(const GasGeneratorBranchParameters&) = delete;

    // Pressure drop in the pipe to the gas generator.
    bool isPipeDpSet() const { return pipeDp_.isSet(); }
    double getPipeDp(bool base) const;
    double getPipeDp(Pressure::UNITS unit) const;
    Pressure::UNITS getPipeDpUnit(bool base) const;
    void setPipeDp(double value, Pressure::UNITS unit, bool convert) { pipeDp_.create().set(value, unit, convert); }
    void deletePipeDp() { pipeDp_.release(); }

    // Releases the branch members, the pipe and the injector; the name stays.
    void reset() override;

    void read(const libconfig::Setting& group) override;
    void write(libconfig::Setting& group, bool all) override;

protected:
    GasGeneratorBranchParameters& operator=(GasGeneratorBranchParameters&&) = default;

private:
    Optional<Pressure> pipeDp_;
};

} // namespace input
} // namespace thermo
