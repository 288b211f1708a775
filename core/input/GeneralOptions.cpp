#include "input/GeneralOptions.h"

namespace thermo {
namespace input {

GeneralOptions::GeneralOptions()
    : Node("generalOptions"), multiphase_("multiphase", true), ions_("ions", true),
      flowSeparation_("flowSeparation", true)
{
}

void GeneralOptions::read(const libconfig::Setting& parent)
{
    const libconfig::Setting& group = getSettings(parent);
    GeneralOptions fresh;
    fresh.multiphase_.read(group);
    fresh.ions_.read(group);
    fresh.flowSeparation_.read(group);
    *this = std::move(fresh);
}

void GeneralOptions::write(libconfig::Setting& parent, bool all)
{
    libconfig::Setting& group = createSettings(parent);
    multiphase_.write(group, all);
    ions_.write(group, all);
    flowSeparation_.write(group, all);
}

} // namespace input
} // namespace thermo
