#include "input/PropellantFeedSystem.h"

#include "util/Log.h"

#include <utility>

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {
const char* const pressurizedLine = "Could not obtain gas-pressurized propellant feed system: NULL pointer\n";
const char* const turbopumpLine = "Could not obtain turbopump propellant feed system: NULL pointer\n";
} // namespace

PropellantFeedSystem::PropellantFeedSystem() : Node("propelantFeedSystem"), estimateDryMass_("estimateDryMass", false)
{
}

const PressurizedFeedSystem& PropellantFeedSystem::getPressurizedFeedSystem() const
{
    return detail::held(pressurized_, pressurizedLine);
}

PressurizedFeedSystem& PropellantFeedSystem::getPressurizedFeedSystem()
{
    return detail::held(pressurized_, pressurizedLine);
}

PressurizedFeedSystem::TYPE PropellantFeedSystem::getPressurizedFeedSystemType() const
{
    return detail::held(pressurized_, "Could not obtain type of gas-pressurized propellant feed system: NULL pointer\n")
        .getType();
}

void PropellantFeedSystem::setPressurizedFeedSystem(PressurizedFeedSystem::TYPE type)
{
    turbopump_.reset();
    detail::created(pressurized_).setType(type);
}

const TurbopumpFeedSystem& PropellantFeedSystem::getTurbopumpFeedSystem() const
{
    return detail::held(turbopump_, turbopumpLine);
}

TurbopumpFeedSystem& PropellantFeedSystem::getTurbopumpFeedSystem() { return detail::held(turbopump_, turbopumpLine); }

TurbopumpFeedSystem::CYCLE PropellantFeedSystem::getTurbopumpFeedSystemCycle() const
{
    return detail::held(turbopump_, "Could not obtain turbopump propellant feed system cycle: NULL pointer\n")
        .getCycle();
}

void PropellantFeedSystem::setTurbopumpFeedSystem(TurbopumpFeedSystem::CYCLE cycle)
{
    pressurized_.reset();
    detail::created(turbopump_).setCycle(cycle);
}

void PropellantFeedSystem::clear()
{
    pressurized_.reset();
    turbopump_.reset();
    estimateDryMass_.setValue(false);
}

void PropellantFeedSystem::validate() const
{
    if (pressurized_) pressurized_->validate();
    if (turbopump_) turbopump_->validate();
}

void PropellantFeedSystem::read(const Setting& parent)
{
    const Setting& group = getSettings(parent);
    PropellantFeedSystem fresh;
    const char* pressurizedKey = "gasPressurizedFeedSystem";
    const char* turbopumpKey = "turbopumpFeedSystem";
    if (group.exists(pressurizedKey)) {
        fresh.pressurized_.emplace().read(group);
        if (group.exists(turbopumpKey))
            util::Log::warnf("THERMO", "Ignoring %s: the project's feed system is gas-pressurized\n", turbopumpKey);
    } else if (group.exists(turbopumpKey)) {
        fresh.turbopump_.emplace().read(group);
    }
    fresh.estimateDryMass_.read(group);
    *this = std::move(fresh);
}

void PropellantFeedSystem::write(Setting& parent, bool all)
{
    Setting& group = createSettings(parent);
    if (pressurized_)
        pressurized_->write(group, all);
    else if (turbopump_)
        turbopump_->write(group, all);
    estimateDryMass_.write(group, all);
}

} // namespace input
} // namespace thermo
