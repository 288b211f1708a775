#pragma once

#include "input/Component.h"
#include "input/DataValue.h"
#include "input/Length.h"
#include "input/Node.h"
#include "input/Owned.h"

#include <cstddef>

namespace thermo {
namespace input {

// One injection of film coolant onto the chamber wall: where, what and how
// much (relative to the chamber's total flow). A groupless record: its keys
// sit straight in its element of the list "filmSlots".
class FilmSlot : public Node {
public:
    explicit FilmSlot(const char* name = "slot");
    FilmSlot(const FilmSlot&) = default;
    FilmSlot& operator=(const FilmSlot&) = delete;

    double getLocation(bool base) const { return detail::valueOf(location_, base); }
    double getLocation(Length::UNITS unit) const { return location_.get(unit); }
    Length::UNITS getLocationUnit(bool base) const { return detail::unitOf(location_, base); }
    const char* getLocationRawUnit(bool base) const { return Length::unitToRaw(getLocationUnit(base)); }
    void setLocation(double value, Length::UNITS unit, bool convert) { location_.set(value, unit, convert); }

    // The film coolant's components.
    std::size_t getCoolantListSize() const { return coolant_.size(); }
    // Component i; code 6 when i is not below the list size.
    const Component& getCoolant(std::size_t i) const;
    Component& getCoolant(std::size_t i);
    // Appends a component and takes it over; a null one is refused with code 2.
    void addCoolant(Component* component);
    void clearCoolantList() { coolant_.clear(); }

    // Film coolant flow relative to the chamber's total flow.
    double getMdot() const { return mdot_.getValue(); }
    void setMdot(double ratio) { mdot_.setValue(ratio); }

    void read(const libconfig::Setting& element) override;
    void write(libconfig::Setting& element, bool all) override;

protected:
    FilmSlot& operator=(FilmSlot&&) = default;

private:
    Length location_;
    OwnedList<Component> coolant_;
    DataValue<double> mdot_;
};

} // namespace input
} // namespace thermo
