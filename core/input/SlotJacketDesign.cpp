#include "input/SlotJacketDesign.h"

namespace thermo {
namespace input {

SlotJacketDesign::SlotJacketDesign() : ConvectiveCooling("slotJacketDesign"), height_("height", 3.0, Length::mm) {}

std::unique_ptr<CoolingSection> SlotJacketDesign::clone() const { return std::make_unique<SlotJacketDesign>(*this); }

void SlotJacketDesign::read(const libconfig::Setting& element)
{
    SlotJacketDesign fresh;
    fresh.readMembers(getSettings(element));
    *this = std::move(fresh);
}

void SlotJacketDesign::readMembers(const libconfig::Setting& group)
{
    ConvectiveCooling::readMembers(group);
    height_.read(group);
}

void SlotJacketDesign::writeMembers(libconfig::Setting& group, bool all)
{
    ConvectiveCooling::writeMembers(group, all);
    height_.write(group, all);
}

} // namespace input
} // namespace thermo
