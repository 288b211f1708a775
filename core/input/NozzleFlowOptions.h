#pragma once

#include "input/AmbientConditions.h"
#include "input/DataValue.h"
#include "input/EfficiencyFactors.h"
#include "input/FreezingConditions.h"
#include "input/Node.h"
#include "input/NozzleInletConditions.h"
#include "input/NozzleSectionConditions.h"
#include "input/Owned.h"
#include "input/Pressure.h"
#include "input/ThrottlingConditions.h"

#include <cstddef>

namespace thermo {
namespace input {

// "nozzleFlow": how the nozzle flow of an analysis is computed. Every part is
// an optional sub-record; the extra nozzle stations form the list
// "nozzleStations". The getter of an absent part logs and throws code 2; the
// setter of a part creates it when absent and returns the held one.
class NozzleFlowOptions : public Node {
public:
    NozzleFlowOptions();
    NozzleFlowOptions(const NozzleFlowOptions&) = default;
    NozzleFlowOptions& operator=(const NozzleFlowOptions&) = delete;

    bool isCalculateNozzleFlow() const { return calculate_.getValue(); }
    void setCalculateNozzleFlow(bool on) { calculate_.setValue(on); }

    bool isFreezingConditionsSet() const { return static_cast<bool>(freezing_); }
    const FreezingConditions& getFreezingConditions() const;
    FreezingConditions& getFreezingConditions();
    FreezingConditions& setFreezingConditions();
    void deleteFreezingConditions() { freezing_.reset(); }

    bool isNozzleInletConditionsSet() const { return static_cast<bool>(inlet_); }
    const NozzleInletConditions& getNozzleInletConditions() const;
    NozzleInletConditions& getNozzleInletConditions();
    NozzleInletConditions& setNozzleInletConditions();
    void deleteNozzleInletConditions() { inlet_.reset(); }

    bool isNozzleExitConditionsSet() const { return static_cast<bool>(exit_); }
    const NozzleSectionConditions& getNozzleExitConditions() const;
    NozzleSectionConditions& getNozzleExitConditions();
    NozzleSectionConditions& setNozzleExitConditions();
    void deleteNozzleExitConditions() { exit_.reset(); }

    bool isEfficiencyFactorsSet() const { return static_cast<bool>(efficiencies_); }
    const EfficiencyFactors& getEfficiencyFactors() const;
    EfficiencyFactors& getEfficiencyFactors();
    EfficiencyFactors& setEfficiencyFactors();
    void deleteEfficiencyFactors() { efficiencies_.reset(); }

    bool isAmbientConditionsSet() const { return static_cast<bool>(ambient_); }
    const AmbientConditions& getAmbientConditions() const;
    AmbientConditions& getAmbientConditions();
    AmbientConditions& setAmbientConditions();
    // Holds a copy of the record in place of the held one.
    AmbientConditions& setAmbientConditions(const AmbientConditions& record);
    void deleteAmbientConditions() { ambient_.reset(); }

    bool isThrottlingConditionsSet() const { return static_cast<bool>(throttling_); }
    const ThrottlingConditions& getThrottlingConditions() const;
    ThrottlingConditions& getThrottlingConditions();
    ThrottlingConditions& setThrottlingConditions();
    void deleteThrottlingConditions() { throttling_.reset(); }

    // Extra nozzle stations, in file order and order of setSection.
    std::size_t getSectionListSize() const { return stations_.size(); }
    // Code 6 when i is not below the list size.
    const NozzleSectionConditions& getSection(std::size_t i) const;
    NozzleSectionConditions& getSection(std::size_t i);
    // Appends a station with nothing held and returns it.
    NozzleSectionConditions& setSection();
    void clearSectionList() { stations_.clear(); }

    // The fixed ambient pressure of the held ambient conditions.
    double getAmbientPressure(bool base) const;
    Pressure::UNITS getAmbientPressureUnit(bool base) const;

    // Releases every part and every station.
    void reset();

    void validate() const override;
    void read(const libconfig::Setting& parent) override;
    // The efficiency factors are always written with `all` false.
    void write(libconfig::Setting& parent, bool all) override;

protected:
    NozzleFlowOptions& operator=(NozzleFlowOptions&&) = default;

private:
    DataValue<bool> calculate_;
    Owned<FreezingConditions> freezing_;
    Owned<NozzleInletConditions> inlet_;
    Owned<NozzleSectionConditions> exit_;
    Owned<EfficiencyFactors> efficiencies_;
    Owned<AmbientConditions> ambient_;
    Owned<ThrottlingConditions> throttling_;
    OwnedList<NozzleSectionConditions> stations_;
};

} // namespace input
} // namespace thermo
