#pragma once

#include "input/CoolingSection.h"
#include "input/DataValue.h"

namespace thermo {
namespace input {

// "radiationCooling": a section whose wall gives its heat away by radiation
// from its outer surface.
class RadiationCooling : public CoolingSection {
public:
    RadiationCooling();
    RadiationCooling(const RadiationCooling&) = default;
    RadiationCooling& operator=(const RadiationCooling&) = delete;

    std::unique_ptr<CoolingSection> clone() const override;

    // Emissivity of the wall's outer surface.
    double getSurfaceEmissivity() const { return emissivity_.getValue(); }
    void setSurfaceEmissivity(double emissivity) { emissivity_.setValue(emissivity); }

    void read(const libconfig::Setting& element) override;

protected:
    RadiationCooling& operator=(RadiationCooling&&) = default;

    void readMembers(const libconfig::Setting& group) override;
    void writeMembers(libconfig::Setting& group, bool all) override;

private:
    DataValue<double> emissivity_;
};

} // namespace input
} // namespace thermo
