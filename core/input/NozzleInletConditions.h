#pragma once

#include "input/DataValue.h"
#include "input/MassFlux.h"
#include "input/Node.h"
#include "input/Optional.h"

namespace thermo {
namespace input {

// "nozzleInletConditions": the finite-area chamber, given by the contraction
// area ratio or, failing that, by the mass flux (read and written in that order).
class NozzleInletConditions : public Node {
public:
    NozzleInletConditions();
    NozzleInletConditions(const NozzleInletConditions&) = default;
    NozzleInletConditions& operator=(const NozzleInletConditions&) = delete;

    bool isContractionAreaRatioSet() const { return contractionAreaRatio_.isSet(); }
    double getContractionAreaRatio() const;
    void setContractionAreaRatio(double ratio);
    void deleteContractionAreaRatio() { contractionAreaRatio_.release(); }

    bool isMassFluxSet() const { return massFlux_.isSet(); }
    double getMassFlux(bool base) const;
    double getMassFlux(MassFlux::UNITS unit) const;
    MassFlux::UNITS getMassFluxUnit(bool base) const;
    void setMassFlux(double value, MassFlux::UNITS unit, bool convert);
    void deleteMassFlux() { massFlux_.release(); }

    // One of the two must be held.
    void validate() const override;
    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    NozzleInletConditions& operator=(NozzleInletConditions&&) = default;

private:
    Optional<DataValue<double>> contractionAreaRatio_;
    Optional<MassFlux> massFlux_;
};

} // namespace input
} // namespace thermo
