#include "input/RadiationCooling.h"

namespace thermo {
namespace input {

RadiationCooling::RadiationCooling()
    : CoolingSection("radiationCooling"), emissivity_("coldSideWallSurfaceEmissivity", 0.8)
{
}

std::unique_ptr<CoolingSection> RadiationCooling::clone() const { return std::make_unique<RadiationCooling>(*this); }

void RadiationCooling::read(const libconfig::Setting& element)
{
    RadiationCooling fresh;
    fresh.readMembers(getSettings(element));
    *this = std::move(fresh);
}

void RadiationCooling::readMembers(const libconfig::Setting& group)
{
    CoolingSection::readMembers(group);
    emissivity_.read(group);
}

void RadiationCooling::writeMembers(libconfig::Setting& group, bool all)
{
    CoolingSection::writeMembers(group, all);
    emissivity_.write(group, all);
}

} // namespace input
} // namespace thermo
