#include "input/TurbopumpFeedSystem.h"

#include "input/UnitTable.h"
#include "util/Log.h"

#include <utility>

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {

const char* const cycleKey = "cycle";
const char* const generatorsKey = "gasGenerators";
const char* const turbinesKey = "turbines";
const char* const oxidizerKey = "oxidizerFeedSystem";
const char* const fuelKey = "fuelFeedSystem";

const char* const oxidizerBoostPumpLine = "Could not obtain pOxidizerBoostPump: NULL pointer\n";
const char* const fuelBoostPumpLine = "Could not obtain pFuelBoostPump: NULL pointer\n";
const char* const gg1Line = "Could not obtain pGG1: NULL pointer\n";
const char* const gg2Line = "Could not obtain pGG2: NULL pointer\n";
const char* const oxidizerGGBranch1Line = "Could not obtain pOxidizerGGBranch1: NULL pointer\n";
const char* const fuelGGBranch1Line = "Could not obtain pFuelGGBranch1: NULL pointer\n";
const char* const oxidizerGGBranch2Line = "Could not obtain pOxidizerGGBranch2: NULL pointer\n";
const char* const fuelGGBranch2Line = "Could not obtain pFuelGGBranch2: NULL pointer\n";
const char* const turbine1Line = "Could not obtain pTurbine1: NULL pointer\n";
const char* const turbine2Line = "Could not obtain pTurbine2: NULL pointer\n";

constexpr UnitRow cycleRows[] = {
    {TurbopumpFeedSystem::GAS_GENERATOR, "gas generator", {"gasGenerator", "gas_generator", "GG"}, 1.0},
    {TurbopumpFeedSystem::STAGED_COMBUSTION, "staged combustion", {"stagedCombustion", "staged_combustion", "SC"}, 1.0},
    {TurbopumpFeedSystem::FULL_FLOW_STAGED_COMBUSTION, "full-flow staged combustion",
     {"fullFlowstagedCombustion", "full_flow_staged_combustion", "FFSC"}, 1.0},
    {TurbopumpFeedSystem::EXPANDER, "expander", {}, 1.0},
};

const UnitTable cycleTable = {cycleRows, sizeof cycleRows / sizeof cycleRows[0], TurbopumpFeedSystem::GAS_GENERATOR,
    "gas generator", "Could not convert string to turbopump propellant feed system: unknown type %s\n", nullptr, 5};

// The elements of a list the record has two slots for; elements beyond the
// second are reported, not read.
int slotsOf(const Setting& group, const char* key, const char* what)
{
    if (!detail::isOfType(group, key, Setting::TypeList)) return 0;
    const int length = group[key].getLength();
    if (length > 2)
        util::Log::warnf("THERMO", "Ignoring %d %s beyond the second: a turbopump feed system holds two at most\n",
                         length - 2, what);
    return length < 2 ? length : 2;
}

void warnUnwritten(const char* what, const char* because)
{
    util::Log::warnf("THERMO", "%s not written: %s is not defined\n", what, because);
}

} // namespace

TurbopumpFeedSystem::TurbopumpFeedSystem(CYCLE cycle) : FeedLines("turbopumpFeedSystem"), cycle_(cycle) {}

const char* TurbopumpFeedSystem::typeToRaw(CYCLE cycle) { return cycleTable.text(cycle); }

TurbopumpFeedSystem::CYCLE TurbopumpFeedSystem::rawToType(const char* text)
{
    return static_cast<CYCLE>(cycleTable.code(text));
}

const BoostPumpParameters& TurbopumpFeedSystem::getOxidizerBoostPump() const
{
    return detail::held(oxidizer_.boostPump, oxidizerBoostPumpLine);
}
BoostPumpParameters& TurbopumpFeedSystem::getOxidizerBoostPump()
{
    return detail::held(oxidizer_.boostPump, oxidizerBoostPumpLine);
}

const BoostPumpParameters& TurbopumpFeedSystem::getFuelBoostPump() const
{
    return detail::held(fuel_.boostPump, fuelBoostPumpLine);
}
BoostPumpParameters& TurbopumpFeedSystem::getFuelBoostPump()
{
    return detail::held(fuel_.boostPump, fuelBoostPumpLine);
}

const GasGeneratorParameters& TurbopumpFeedSystem::getGG1() const { return detail::held(gg_[0].generator, gg1Line); }
GasGeneratorParameters& TurbopumpFeedSystem::getGG1() { return detail::held(gg_[0].generator, gg1Line); }

const GasGeneratorParameters& TurbopumpFeedSystem::getGG2() const { return detail::held(gg_[1].generator, gg2Line); }
GasGeneratorParameters& TurbopumpFeedSystem::getGG2() { return detail::held(gg_[1].generator, gg2Line); }

const GasGeneratorBranchParameters& TurbopumpFeedSystem::getOxidizerGGBranch1() const
{
    return detail::held(gg_[0].oxidizer, oxidizerGGBranch1Line);
}
GasGeneratorBranchParameters& TurbopumpFeedSystem::getOxidizerGGBranch1()
{
    return detail::held(gg_[0].oxidizer, oxidizerGGBranch1Line);
}

const GasGeneratorBranchParameters& TurbopumpFeedSystem::getFuelGGBranch1() const
{
    return detail::held(gg_[0].fuel, fuelGGBranch1Line);
}
GasGeneratorBranchParameters& TurbopumpFeedSystem::getFuelGGBranch1()
{
    return detail::held(gg_[0].fuel, fuelGGBranch1Line);
}

const GasGeneratorBranchParameters& TurbopumpFeedSystem::getOxidizerGGBranch2() const
{
    return detail::held(gg_[1].oxidizer, oxidizerGGBranch2Line);
}
GasGeneratorBranchParameters& TurbopumpFeedSystem::getOxidizerGGBranch2()
{
    return detail::held(gg_[1].oxidizer, oxidizerGGBranch2Line);
}

const GasGeneratorBranchParameters& TurbopumpFeedSystem::getFuelGGBranch2() const
{
    return detail::held(gg_[1].fuel, fuelGGBranch2Line);
}
GasGeneratorBranchParameters& TurbopumpFeedSystem::getFuelGGBranch2()
{
    return detail::held(gg_[1].fuel, fuelGGBranch2Line);
}

const TurbineParameters& TurbopumpFeedSystem::getTurbine1() const { return detail::held(turbines_[0], turbine1Line); }
TurbineParameters& TurbopumpFeedSystem::getTurbine1() { return detail::held(turbines_[0], turbine1Line); }

const TurbineParameters& TurbopumpFeedSystem::getTurbine2() const { return detail::held(turbines_[1], turbine2Line); }
TurbineParameters& TurbopumpFeedSystem::getTurbine2() { return detail::held(turbines_[1], turbine2Line); }


void TurbopumpFeedSystem::reset()
{
    releaseLines();
    gg_ = {};
    turbines_ = {};
}

void TurbopumpFeedSystem::read(const Setting& parent)
{
    const Setting& group = getSettings(parent);
    TurbopumpFeedSystem fresh(static_cast<CYCLE>(detail::readCode(group, cycleKey, cycleTable)));
    fresh.readLines(group, true);
    const int generators = slotsOf(group, generatorsKey, "gas generators");
    for (int i = 0; i < generators; ++i) {
        const Setting& element = group[generatorsKey][i];
        GasGenerator& slot = fresh.gg_[i];
        slot.generator.emplace().read(element);
        if (element.exists(oxidizerKey)) slot.oxidizer.emplace().read(element[oxidizerKey]);
        if (element.exists(fuelKey)) slot.fuel.emplace().read(element[fuelKey]);
    }
    const int turbines = slotsOf(group, turbinesKey, "turbines");
    for (int i = 0; i < turbines; ++i) fresh.turbines_[i].emplace().read(group[turbinesKey][i]);
    *this = std::move(fresh);
}

void TurbopumpFeedSystem::write(Setting& parent, bool all)
{
    Setting& group = createSettings(parent);
    detail::writeCode(group, cycleKey, cycleTable, cycle_, GAS_GENERATOR, all);
    writeLines(group, all, true);

    // A list position is a slot: the second element only follows a first.
    const char* const generators[] = {"gas generator 1", "gas generator 2"};
    for (int i = 0; i < 2; ++i) {
        const GasGenerator& slot = gg_[i];
        if (!slot.generator) {
            if (slot.oxidizer || slot.fuel) warnUnwritten("The feed branches of a gas generator are", generators[i]);
            continue;
        }
        if (i == 1 && !gg_[0].generator) {
            warnUnwritten("Gas generator 2 is", generators[0]);
            continue;
        }
        Setting& element = createList(group, generatorsKey).add(Setting::TypeGroup);
        slot.generator->write(element, all);
        if (slot.oxidizer) slot.oxidizer->write(createGroup(element, oxidizerKey), all);
        if (slot.fuel) slot.fuel->write(createGroup(element, fuelKey), all);
    }
    if (turbines_[1] && !turbines_[0]) warnUnwritten("Turbine 2 is", "turbine 1");
    if (turbines_[0]) {
        Setting& list = createList(group, turbinesKey);
        for (const Owned<TurbineParameters>& turbine : turbines_)
            if (turbine) turbine->write(list.add(Setting::TypeGroup), all);
    }
}

} // namespace input
} // namespace thermo
