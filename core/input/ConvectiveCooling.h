#pragma once

#include "input/Component.h"
#include "input/CoolingSection.h"
#include "input/DataValue.h"
#include "input/Optional.h"
#include "input/Owned.h"

#include <cstddef>
#include <optional>
#include <string>

namespace thermo {
namespace input {

// A section cooled by a coolant flowing through a jacket: the coolant that
// enters it (a list of components, or the outlet of another section named by
// its id), its flow relative to the chamber's total flow and its direction.
class ConvectiveCooling : public CoolingSection {
public:
    ConvectiveCooling(const ConvectiveCooling&) = default;
    ConvectiveCooling& operator=(const ConvectiveCooling&) = delete;

    // Whether the section holds a coolant list (possibly empty).
    bool isCoolantSet() const { return coolant_.has_value(); }
    // 0 without a coolant list.
    std::size_t getCoolantListSize() const { return coolant_ ? coolant_->size() : 0; }
    // Component i; code 6 when i is not below the list size.
    const Component& getCoolant(std::size_t i) const;
    Component& getCoolant(std::size_t i);
    // Appends a component and takes it over, creating the list when absent;
    // releases the coolant source. A null component is refused with code 2.
    void addCoolant(Component* component);
    // Empties the list and keeps it.
    void clearCoolantList();

    // The section whose outlet feeds this one; releases the coolant list.
    bool isCoolantFromSet() const { return coolantFrom_.isSet(); }
    std::string getCoolantFrom() const;
    void setCoolantFrom(std::string id);

    // Coolant flow relative to the chamber's total flow.
    double getMdot() const { return mdot_.getValue(); }
    void setMdot(double ratio)
    {
        mdot_.setValue(ratio);
        mdotGiven_ = true;
    }
    // False only for a record read from a group without "flowrate": its
    // flow is the default, which no one chose.
    bool isMdotGiven() const { return mdotGiven_; }
    // The coolant flows against the hot gas.
    bool getOppositeFlow() const { return oppositeFlow_.getValue(); }
    void setOppositeFlow(bool on) { oppositeFlow_.setValue(on); }
    bool getTwoPass() const { return twoPass_.getValue(); }
    void setTwoPass(bool on) { twoPass_.setValue(on); }

protected:
    explicit ConvectiveCooling(const char* kind);
    ConvectiveCooling& operator=(ConvectiveCooling&&) = default;

    void readMembers(const libconfig::Setting& group) override;
    void writeMembers(libconfig::Setting& group, bool all) override;

private:
    std::optional<OwnedList<Component>> coolant_;
    Optional<DataValue<std::string>> coolantFrom_;
    DataValue<double> mdot_;
    bool mdotGiven_ = true;
    DataValue<bool> oppositeFlow_;
    DataValue<bool> twoPass_;
};

} // namespace input
} // namespace thermo
