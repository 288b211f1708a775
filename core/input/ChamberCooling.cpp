#include "input/ChamberCooling.h"

#include "input/DefaultsWrite.h"
#include "util/Log.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {

const char* const sectionsKey = "chamberCoolingSections";
const char* const filmSlotsKey = "filmSlots";
const char* const slotName = "slot";

// A section of the kind whose group the list element holds, the kinds tested
// in this order; null when it holds none of them.
std::unique_ptr<CoolingSection> sectionFor(const Setting& element)
{
    if (element.exists("tubularJacketDesign")) return std::make_unique<TubularJacketDesign>();
    if (element.exists("channelJacketDesign")) return std::make_unique<ChannelJacketDesign>();
    if (element.exists("slotJacketDesign")) return std::make_unique<SlotJacketDesign>();
    if (element.exists("radiationCooling")) return std::make_unique<RadiationCooling>();
    return nullptr;
}

template <class T>
T& append(OwnedList<CoolingSection>& sections)
{
    auto section = std::make_unique<T>();
    T& added = *section;
    sections.emplace_back(std::move(section));
    return added;
}

// The elements of a list in the order of their locations in metres.
template <class T>
std::vector<T*> byLocation(const OwnedList<T>& list)
{
    std::vector<T*> ordered;
    for (const Owned<T>& element : list) ordered.push_back(element.get());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const T* a, const T* b) { return a->getLocation(true) < b->getLocation(true); });
    return ordered;
}

template <class T>
void sortByLocation(OwnedList<T>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const Owned<T>& a, const Owned<T>& b) { return a->getLocation(true) < b->getLocation(true); });
}

template <class T>
void writeByLocation(Setting& group, const char* key, const OwnedList<T>& list, bool all)
{
    Setting& entries = group.exists(key) ? group[key] : group.add(key, Setting::TypeList);
    for (T* element : byLocation(list)) element->write(entries.add(Setting::TypeGroup), all);
}

} // namespace

ChamberCooling::ChamberCooling() : Node("chamberCooling") {}

const CoolingSection& ChamberCooling::getSection(std::size_t i) const
{
    return detail::elementAt(sections_, i, "chamber cooling section");
}

CoolingSection& ChamberCooling::getSection(std::size_t i)
{
    return const_cast<CoolingSection&>(std::as_const(*this).getSection(i));
}

const FilmSlot& ChamberCooling::getFilmSlot(std::size_t i) const
{
    return detail::elementAt(filmSlots_, i, "film slot");
}

FilmSlot& ChamberCooling::getFilmSlot(std::size_t i)
{
    return const_cast<FilmSlot&>(std::as_const(*this).getFilmSlot(i));
}

RadiationCooling& ChamberCooling::addRadiationCoolingSection() { return append<RadiationCooling>(sections_); }

SlotJacketDesign& ChamberCooling::addSlotJacketSection() { return append<SlotJacketDesign>(sections_); }

TubularJacketDesign& ChamberCooling::addTubularJacketSection() { return append<TubularJacketDesign>(sections_); }

ChannelJacketDesign& ChamberCooling::addChannelJacketSection() { return append<ChannelJacketDesign>(sections_); }

FilmSlot& ChamberCooling::addFilmSlot()
{
    filmSlots_.emplace_back(std::make_unique<FilmSlot>(slotName));
    return *filmSlots_.back();
}

void ChamberCooling::reset()
{
    clearSectionsList();
    clearFilmSlotsList();
}

void ChamberCooling::sortSections()
{
    sortByLocation(sections_);
    sortByLocation(filmSlots_);
}

void ChamberCooling::validate() const
{
    heatTransfer_.validate();
    for (const Owned<CoolingSection>& section : sections_) section->validate();
    for (const Owned<FilmSlot>& slot : filmSlots_) slot->validate();
}

void ChamberCooling::read(const Setting& parent)
{
    const Setting& group = getSettings(parent);
    ChamberCooling fresh;
    fresh.heatTransfer_.read(group);
    if (detail::isOfType(group, sectionsKey, Setting::TypeList)) {
        const Setting& entries = group[sectionsKey];
        for (int i = 0; i < entries.getLength(); ++i) {
            std::unique_ptr<CoolingSection> section = sectionFor(entries[i]);
            if (!section) {
                util::Log::warnf("THERMO", "Ignoring chamber cooling section %d: it holds no known section kind\n",
                                 i + 1);
                continue;
            }
            section->read(entries[i]);
            fresh.sections_.emplace_back(std::move(section));
        }
    }
    detail::readList(group, filmSlotsKey, fresh.filmSlots_, [] { return std::make_unique<FilmSlot>(slotName); });
    *this = std::move(fresh);
}

void ChamberCooling::write(Setting& parent, bool all)
{
    Setting& group = createSettings(parent);
    heatTransfer_.write(group, all);
    writeByLocation(group, sectionsKey, sections_, all);
    if (DefaultsWrite::active()) {
        // A section of every kind, so that the reference of the settings,
        // and the reader's guess at what a mistyped kind meant, know each
        // kind's name whatever the project holds.
        OwnedList<CoolingSection> kinds;
        kinds.emplace_back(std::make_unique<TubularJacketDesign>());
        kinds.emplace_back(std::make_unique<ChannelJacketDesign>());
        kinds.emplace_back(std::make_unique<SlotJacketDesign>());
        kinds.emplace_back(std::make_unique<RadiationCooling>());
        Setting& entries = group[sectionsKey];
        for (const Owned<CoolingSection>& kind : kinds) kind->write(entries.add(Setting::TypeGroup), all);
    }
    writeByLocation(group, filmSlotsKey, filmSlots_, all);
}

} // namespace input
} // namespace thermo
