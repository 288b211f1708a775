#pragma once

#include "flownet/EngineCycle.h"

#include <memory>

namespace thermo {
namespace input {
class ConfigFile;
}
} // namespace thermo

namespace design {

// The engine cycle that a project's turbopump feed system describes, built
// and registered from the project's records (not yet solved): the propellant
// mixtures of each side from the project's components, the feed lines with
// their boost pumps and branches, the gas generators or preburners with their
// feed branches, and the turbines, in the cycle kind the record names.
//
// m_ox and m_f are the oxidizer and fuel flows of the whole engine (kg/s); a
// propellant given as one mixture has only the fuel side, m_f. Returns null
// when the project holds no feed system at all. A configuration the cycles
// cannot take (a gas-pressurized or expander feed system, a missing line,
// branch, temperature limit or turbine) is thermo::Exception code 0 with its
// text.
std::unique_ptr<EngineCycle> createEngineCycle(const thermo::input::ConfigFile& project, double m_ox, double m_f);

} // namespace design
