#include "input/CombustionChamberConditions.h"

namespace thermo {
namespace input {

CombustionChamberConditions::CombustionChamberConditions()
    : Node("combustionChamberConditions"), pressure_("pressure", 0.0, Pressure::MPa)
{
}

void CombustionChamberConditions::read(const libconfig::Setting& parent)
{
    const libconfig::Setting& group = getSettings(parent);
    CombustionChamberConditions fresh;
    fresh.pressure_.read(group);
    *this = std::move(fresh);
}

void CombustionChamberConditions::write(libconfig::Setting& parent, bool all)
{
    pressure_.write(createSettings(parent), all);
}

} // namespace input
} // namespace thermo
