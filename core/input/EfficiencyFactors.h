#pragma once

#include "input/DataValue.h"
#include "input/Node.h"
#include "input/Optional.h"

namespace thermo {
namespace input {

// "efficiencies": factors from theoretical to delivered performance, and the
// nozzle shape behind the divergence loss. The nozzle efficiency, the bell
// length and the cone half angle exclude each other through their setters
// only: a read takes every one the file holds and a write every one held.
class EfficiencyFactors : public Node {
public:
    EfficiencyFactors();
    EfficiencyFactors(const EfficiencyFactors&) = default;
    EfficiencyFactors& operator=(const EfficiencyFactors&) = delete;

    bool isApplyEfficiencyFactors() const { return apply_.getValue(); }
    void setApplyEfficiencyFactors(bool on) { apply_.setValue(on); }

    bool isCycleEfficiencySet() const { return cycle_.isSet(); }
    double getCycleEfficiency() const;
    void setCycleEfficiency(double eta) { cycle_.create().setValue(eta); }
    void deleteCycleEfficiency() { cycle_.release(); }

    bool isReactionEfficiencySet() const { return reaction_.isSet(); }
    double getReactionEfficiency() const;
    void setReactionEfficiency(double eta) { reaction_.create().setValue(eta); }
    void deleteReactionEfficiency() { reaction_.release(); }

    // A predefined nozzle efficiency.
    bool isNozzleEfficiencySet() const { return nozzle_.isSet(); }
    double getNozzleEfficiency() const;
    void setNozzleEfficiency(double eta);
    void deleteNozzleEfficiency() { nozzle_.release(); }

    // Bell nozzle length, percent of the reference conical nozzle.
    bool isNozzleLengthSet() const { return nozzleLength_.isSet(); }
    double getNozzleLength() const;
    void setNozzleLength(double percent);
    void deleteNozzleLength() { nozzleLength_.release(); }

    // Conical nozzle half angle, degrees.
    bool isConeHalfAngleSet() const { return coneHalfAngle_.isSet(); }
    double getConeHalfAngle() const;
    void setConeHalfAngle(double degrees);
    void deleteConeHalfAngle() { coneHalfAngle_.release(); }

    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    EfficiencyFactors& operator=(EfficiencyFactors&&) = default;

private:
    DataValue<bool> apply_;
    Optional<DataValue<double>> cycle_;
    Optional<DataValue<double>> reaction_;
    Optional<DataValue<double>> nozzle_;
    Optional<DataValue<double>> nozzleLength_;
    Optional<DataValue<double>> coneHalfAngle_;
};

} // namespace input
} // namespace thermo
