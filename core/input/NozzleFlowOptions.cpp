#include "input/NozzleFlowOptions.h"

#include "input/DefaultsWrite.h"

#include <utility>

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {

const char* const stationsKey = "nozzleStations";
const char* const stationName = "stationConditions";

// Reads the part when the group holds its key.
template <class R>
void readPart(const Setting& group, const char* key, Owned<R>& part)
{
    if (group.exists(key)) part.emplace().read(group);
}

// A part the project gives is written; a defaults write also writes each
// absent part as a new one, so that the reference of the settings, and the
// reader's guess at what a mistyped name meant, know every part's name.
template <class Part>
void writePart(Setting& group, const Owned<Part>& part, bool all)
{
    if (part)
        part->write(group, all);
    else if (DefaultsWrite::active())
        Part().write(group, all);
}

} // namespace

NozzleFlowOptions::NozzleFlowOptions() : Node("nozzleFlow"), calculate_("calculateNozzleFlow", true) {}

const FreezingConditions& NozzleFlowOptions::getFreezingConditions() const
{
    return detail::held(freezing_, "Could not obtain freezing conditions: NULL pointer\n");
}

FreezingConditions& NozzleFlowOptions::getFreezingConditions()
{
    return const_cast<FreezingConditions&>(std::as_const(*this).getFreezingConditions());
}

FreezingConditions& NozzleFlowOptions::setFreezingConditions() { return detail::created(freezing_); }

const NozzleInletConditions& NozzleFlowOptions::getNozzleInletConditions() const
{
    return detail::held(inlet_, "Could not obtain nozzle inlet options: NULL pointer\n");
}

NozzleInletConditions& NozzleFlowOptions::getNozzleInletConditions()
{
    return const_cast<NozzleInletConditions&>(std::as_const(*this).getNozzleInletConditions());
}

NozzleInletConditions& NozzleFlowOptions::setNozzleInletConditions() { return detail::created(inlet_); }

const NozzleSectionConditions& NozzleFlowOptions::getNozzleExitConditions() const
{
    return detail::held(exit_, "Could not obtain nozzle exit options: NULL pointer\n");
}

NozzleSectionConditions& NozzleFlowOptions::getNozzleExitConditions()
{
    return const_cast<NozzleSectionConditions&>(std::as_const(*this).getNozzleExitConditions());
}

NozzleSectionConditions& NozzleFlowOptions::setNozzleExitConditions() { return detail::created(exit_); }

const EfficiencyFactors& NozzleFlowOptions::getEfficiencyFactors() const
{
    return detail::held(efficiencies_, "Could not obtain efficiency factors: NULL pointer\n");
}

EfficiencyFactors& NozzleFlowOptions::getEfficiencyFactors()
{
    return const_cast<EfficiencyFactors&>(std::as_const(*this).getEfficiencyFactors());
}

EfficiencyFactors& NozzleFlowOptions::setEfficiencyFactors() { return detail::created(efficiencies_); }

const AmbientConditions& NozzleFlowOptions::getAmbientConditions() const
{
    return detail::held(ambient_, "Could not obtain ambient conditions: NULL pointer\n");
}

AmbientConditions& NozzleFlowOptions::getAmbientConditions()
{
    return const_cast<AmbientConditions&>(std::as_const(*this).getAmbientConditions());
}

AmbientConditions& NozzleFlowOptions::setAmbientConditions() { return detail::created(ambient_); }

AmbientConditions& NozzleFlowOptions::setAmbientConditions(const AmbientConditions& record)
{
    return ambient_.emplace(record);
}

const ThrottlingConditions& NozzleFlowOptions::getThrottlingConditions() const
{
    return detail::held(throttling_, "Could not obtain throttling conditions: NULL pointer\n");
}

ThrottlingConditions& NozzleFlowOptions::getThrottlingConditions()
{
    return const_cast<ThrottlingConditions&>(std::as_const(*this).getThrottlingConditions());
}

ThrottlingConditions& NozzleFlowOptions::setThrottlingConditions() { return detail::created(throttling_); }

const NozzleSectionConditions& NozzleFlowOptions::getSection(std::size_t i) const
{
    return detail::elementAt(stations_, i, "nozzle station");
}

NozzleSectionConditions& NozzleFlowOptions::getSection(std::size_t i)
{
    return const_cast<NozzleSectionConditions&>(std::as_const(*this).getSection(i));
}

NozzleSectionConditions& NozzleFlowOptions::setSection()
{
    stations_.emplace_back(std::make_unique<NozzleSectionConditions>(stationName));
    return *stations_.back();
}

double NozzleFlowOptions::getAmbientPressure(bool base) const
{
    const char* line = "Could not obtain ambient pressure: NULL pointer\n";
    if (!ambient_ || !ambient_->isFixedPressureSet()) detail::throwAbsent(line);
    return ambient_->getFixedPressure(base);
}

Pressure::UNITS NozzleFlowOptions::getAmbientPressureUnit(bool base) const
{
    const char* line = "Could not obtain ambient pressure unit: NULL pointer\n";
    if (!ambient_ || !ambient_->isFixedPressureSet()) detail::throwAbsent(line);
    return ambient_->getFixedPressureUnit(base);
}

void NozzleFlowOptions::reset()
{
    freezing_.reset();
    inlet_.reset();
    exit_.reset();
    efficiencies_.reset();
    ambient_.reset();
    throttling_.reset();
    stations_.clear();
}

void NozzleFlowOptions::validate() const
{
    if (isCalculateNozzleFlow() && !freezing_ && !inlet_ && !exit_)
        detail::throwInvalid("Neither freezing conditions, nozzle inlet conditions nor nozzle exit conditions is "
                             "defined within NozzleFlowOptions");
    if (freezing_) freezing_->validate();
    if (inlet_) inlet_->validate();
    if (exit_) exit_->validate();
    if (ambient_) ambient_->validate();
    if (throttling_) throttling_->validate();
    for (const Owned<NozzleSectionConditions>& station : stations_) station->validate();
}

void NozzleFlowOptions::read(const Setting& parent)
{
    const Setting& group = getSettings(parent);
    NozzleFlowOptions fresh;
    fresh.calculate_.read(group);
    readPart(group, "freezingConditions", fresh.freezing_);
    readPart(group, "nozzleInletConditions", fresh.inlet_);
    readPart(group, "nozzleExitConditions", fresh.exit_);
    readPart(group, "efficiencies", fresh.efficiencies_);
    readPart(group, "ambientConditions", fresh.ambient_);
    readPart(group, "throttlingConditions", fresh.throttling_);
    detail::readList(group, stationsKey, fresh.stations_,
                     [] { return std::make_unique<NozzleSectionConditions>(stationName); });
    *this = std::move(fresh);
}

void NozzleFlowOptions::write(Setting& parent, bool all)
{
    Setting& group = createSettings(parent);
    calculate_.write(group, all);
    writePart(group, freezing_, all);
    writePart(group, inlet_, all);
    writePart(group, exit_, all);
    writePart(group, efficiencies_, false);
    writePart(group, ambient_, all);
    writePart(group, throttling_, all);
    detail::writeList(group, stationsKey, stations_, all);
}

} // namespace input
} // namespace thermo
