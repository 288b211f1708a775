#include "input/FeedLines.h"

#include "util/Log.h"

#include <memory>
#include <utility>

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {

const char* const oxidizerKey = "oxidizerFeedSystem";
const char* const fuelKey = "fuelFeedSystem";
const char* const boostPumpKey = "boosterPump";
const char* const branchesKey = "branches";

} // namespace

FeedLines::FeedLines(const char* name) : Node(name) {}

const ChamberFeedSubsystemParameters& FeedLines::getOxidizerFeedSystem() const
{
    return detail::held(oxidizer_.line, "Could not obtain pOxidizerFeedSystem: NULL pointer\n");
}

ChamberFeedSubsystemParameters& FeedLines::getOxidizerFeedSystem()
{
    return const_cast<ChamberFeedSubsystemParameters&>(std::as_const(*this).getOxidizerFeedSystem());
}

const ChamberFeedSubsystemParameters& FeedLines::getFuelFeedSystem() const
{
    return detail::held(fuel_.line, "Could not obtain pFuelFeedSystem: NULL pointer\n");
}

ChamberFeedSubsystemParameters& FeedLines::getFuelFeedSystem()
{
    return const_cast<ChamberFeedSubsystemParameters&>(std::as_const(*this).getFuelFeedSystem());
}

const BranchParameters& FeedLines::getOxidizerBranch(std::size_t i) const
{
    return detail::elementAt(oxidizer_.branches, i, "oxidizer branch");
}

BranchParameters& FeedLines::getOxidizerBranch(std::size_t i)
{
    return const_cast<BranchParameters&>(std::as_const(*this).getOxidizerBranch(i));
}

const BranchParameters& FeedLines::getFuelBranch(std::size_t i) const
{
    return detail::elementAt(fuel_.branches, i, "fuel branch");
}

BranchParameters& FeedLines::getFuelBranch(std::size_t i)
{
    return const_cast<BranchParameters&>(std::as_const(*this).getFuelBranch(i));
}

void FeedLines::add(Line& side, BranchParameters* branch)
{
    if (!branch) detail::throwAbsent("Could not add feed branch: NULL pointer\n");
    side.branches.emplace_back(std::unique_ptr<BranchParameters>(branch));
}

void FeedLines::readLines(const Setting& group, bool boostPumps)
{
    for (auto [key, side] : {std::pair{oxidizerKey, &oxidizer_}, std::pair{fuelKey, &fuel_}}) {
        if (!group.exists(key)) continue;
        const Setting& lineGroup = group[key];
        side->line.emplace(key).read(lineGroup);
        if (boostPumps && lineGroup.exists(boostPumpKey)) side->boostPump.emplace(boostPumpKey).read(lineGroup);
        detail::readList(lineGroup, branchesKey, side->branches, [] { return std::make_unique<BranchParameters>(); });
    }
}

void FeedLines::writeLines(Setting& group, bool all, bool boostPumps)
{
    for (auto [key, side] : {std::pair{oxidizerKey, &oxidizer_}, std::pair{fuelKey, &fuel_}}) {
        if (!side->line) {
            if ((boostPumps && side->boostPump) || !side->branches.empty())
                util::Log::warnf(
                    "THERMO", "The boost pump and branches of %s are not written: its feed line is not defined\n", key);
            continue;
        }
        Setting& lineGroup = createGroup(group, key);
        side->line->write(lineGroup, all);
        if (boostPumps && side->boostPump) side->boostPump->write(lineGroup, all);
        detail::writeList(lineGroup, branchesKey, side->branches, all);
    }
}

void FeedLines::releaseLines()
{
    oxidizer_ = Line();
    fuel_ = Line();
}

} // namespace input
} // namespace thermo
