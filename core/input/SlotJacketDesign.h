#pragma once

#include "input/ConvectiveCooling.h"
#include "input/Length.h"

namespace thermo {
namespace input {

// "slotJacketDesign": the coolant flows in the gap between two coaxial shells.
class SlotJacketDesign : public ConvectiveCooling {
public:
    SlotJacketDesign();
    SlotJacketDesign(const SlotJacketDesign&) = default;
    SlotJacketDesign& operator=(const SlotJacketDesign&) = delete;

    std::unique_ptr<CoolingSection> clone() const override;

    // The distance between the shells.
    double getHc(bool base) const { return detail::valueOf(height_, base); }
    double getHc(Length::UNITS unit) const { return height_.get(unit); }
    Length::UNITS getHcUnit(bool base) const { return detail::unitOf(height_, base); }
    void setHc(double value, Length::UNITS unit, bool convert) { height_.set(value, unit, convert); }

    void read(const libconfig::Setting& element) override;

protected:
    SlotJacketDesign& operator=(SlotJacketDesign&&) = default;

    void readMembers(const libconfig::Setting& group) override;
    void writeMembers(libconfig::Setting& group, bool all) override;

private:
    Length height_;
};

} // namespace input
} // namespace thermo
