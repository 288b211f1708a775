#include "input/FilmSlot.h"

#include <memory>
#include <utility>

namespace thermo {
namespace input {

namespace {
const char* const coolantKey = "coolant";
} // namespace

FilmSlot::FilmSlot(const char* name) : Node(name), location_("location", 0.0, Length::m), mdot_("flowrate", 0.0) {}

const Component& FilmSlot::getCoolant(std::size_t i) const
{
    return detail::elementAt(coolant_, i, "film coolant component");
}

Component& FilmSlot::getCoolant(std::size_t i) { return const_cast<Component&>(std::as_const(*this).getCoolant(i)); }

void FilmSlot::addCoolant(Component* component)
{
    if (!component) detail::throwAbsent("Could not add film coolant component: NULL pointer\n");
    coolant_.emplace_back(std::unique_ptr<Component>(component));
}

void FilmSlot::read(const libconfig::Setting& element)
{
    FilmSlot fresh(getName().c_str());
    fresh.location_.read(element);
    detail::readList(element, coolantKey, fresh.coolant_, [] { return std::make_unique<Component>(); });
    fresh.mdot_.read(element);
    *this = std::move(fresh);
}

void FilmSlot::write(libconfig::Setting& element, bool all)
{
    location_.write(element, all);
    detail::writeList(element, coolantKey, coolant_, all);
    mdot_.write(element, all);
}

} // namespace input
} // namespace thermo
