#include "input/ConvectiveCooling.h"

#include <memory>
#include <utility>

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {
const char* const coolantKey = "coolant";
const OwnedList<Component> noCoolant;
} // namespace

ConvectiveCooling::ConvectiveCooling(const char* kind)
    : CoolingSection(kind), coolantFrom_(DataValue<std::string>("coolantFrom", "")), mdot_("flowrate", 1.0),
      oppositeFlow_("oppositeFlow", false), twoPass_("twoPass", false)
{
}

const Component& ConvectiveCooling::getCoolant(std::size_t i) const
{
    return detail::elementAt(coolant_ ? *coolant_ : noCoolant, i, "coolant component");
}

Component& ConvectiveCooling::getCoolant(std::size_t i)
{
    return const_cast<Component&>(std::as_const(*this).getCoolant(i));
}

void ConvectiveCooling::addCoolant(Component* component)
{
    if (!component) detail::throwAbsent("Could not add coolant component: NULL pointer\n");
    std::unique_ptr<Component> owned(component);
    coolantFrom_.release();
    if (!coolant_) coolant_.emplace();
    coolant_->emplace_back(std::move(owned));
}

void ConvectiveCooling::clearCoolantList()
{
    if (coolant_) coolant_->clear();
}

std::string ConvectiveCooling::getCoolantFrom() const
{
    return coolantFrom_.get("Could not obtain coolant source: NULL pointer\n").getValue();
}

void ConvectiveCooling::setCoolantFrom(std::string id)
{
    coolant_.reset();
    coolantFrom_.create().setValue(std::move(id));
}

void ConvectiveCooling::readMembers(const Setting& group)
{
    CoolingSection::readMembers(group);
    // A coolant list wins over a coolant source.
    if (group.exists(coolantKey)) {
        coolant_.emplace();
        detail::readList(group, coolantKey, *coolant_, [] { return std::make_unique<Component>(); });
    } else {
        coolantFrom_.read(group);
    }
    mdot_.read(group);
    mdotGiven_ = group.exists(mdot_.getName()) && group[mdot_.getName().c_str()].isNumber();
    oppositeFlow_.read(group);
    twoPass_.read(group);
}

void ConvectiveCooling::writeMembers(Setting& group, bool all)
{
    CoolingSection::writeMembers(group, all);
    if (coolant_)
        detail::writeList(group, coolantKey, *coolant_, all);
    else
        coolantFrom_.write(group);
    // A flow the file did not give is not made up on the way out.
    if (mdotGiven_) mdot_.write(group, all);
    oppositeFlow_.write(group, all);
    twoPass_.write(group, all);
}

} // namespace input
} // namespace thermo
