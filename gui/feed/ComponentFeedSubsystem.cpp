#include "ComponentFeedSubsystem.h"

#include "input/TurbopumpFeedSystem.h"
#include "thermo/Exception.h"

using namespace thermo::input;

namespace {

template <class T>
T& held(const std::unique_ptr<T>& record)
{
    if (!record) throw thermo::Exception(0);
    return *record;
}

} // namespace

ComponentFeedSubsystem::ComponentFeedSubsystem(const char* nodeName)
    : feedLine(std::make_unique<ChamberFeedSubsystemParameters>(nodeName))
{
}

ComponentFeedSubsystem::~ComponentFeedSubsystem() { clear(); }

void ComponentFeedSubsystem::setFeedLine(const ChamberFeedSubsystemParameters& line)
{
    feedLine = std::make_unique<ChamberFeedSubsystemParameters>(line);
}

void ComponentFeedSubsystem::setBoostPump(const BoostPumpParameters& pump)
{
    boostPump = std::make_unique<BoostPumpParameters>(pump);
}

void ComponentFeedSubsystem::setGGBranch1(const GasGeneratorBranchParameters& branch)
{
    ggBranch1 = std::make_unique<GasGeneratorBranchParameters>(branch);
}

void ComponentFeedSubsystem::setGGBranch2(const GasGeneratorBranchParameters& branch)
{
    ggBranch2 = std::make_unique<GasGeneratorBranchParameters>(branch);
}

ChamberFeedSubsystemParameters& ComponentFeedSubsystem::getFeedLine() const { return held(feedLine); }
BoostPumpParameters& ComponentFeedSubsystem::getBoostPump() const { return held(boostPump); }
GasGeneratorBranchParameters& ComponentFeedSubsystem::getGGBranch1() const { return held(ggBranch1); }
GasGeneratorBranchParameters& ComponentFeedSubsystem::getGGBranch2() const { return held(ggBranch2); }

void ComponentFeedSubsystem::createBoostPump()
{
    if (boostPump) throw thermo::Exception(0);
    boostPump = std::make_unique<BoostPumpParameters>("boosterPump");
}

void ComponentFeedSubsystem::createGGBranch1()
{
    if (ggBranch1) throw thermo::Exception(0);
    ggBranch1 = std::make_unique<GasGeneratorBranchParameters>();
}

void ComponentFeedSubsystem::createGGBranch2()
{
    if (ggBranch2) throw thermo::Exception(0);
    ggBranch2 = std::make_unique<GasGeneratorBranchParameters>();
}

void ComponentFeedSubsystem::deleteBoostPump() { boostPump.reset(); }
void ComponentFeedSubsystem::deleteGGBranch1() { ggBranch1.reset(); }
void ComponentFeedSubsystem::deleteGGBranch2() { ggBranch2.reset(); }

BranchParameters& ComponentFeedSubsystem::getBranch(int index) const
{
    if (index < 0 || index >= branchCount()) throw thermo::Exception(0);
    return *branches[std::size_t(index)];
}

void ComponentFeedSubsystem::addBranch(const BranchParameters& branch)
{
    branches.push_back(std::make_unique<BranchParameters>(branch));
}

void ComponentFeedSubsystem::addNewBranch(const char* name)
{
    branches.push_back(std::make_unique<BranchParameters>(name ? name : ""));
}

void ComponentFeedSubsystem::removeBranch(int index)
{
    if (index < 0 || index >= branchCount()) return;
    branches.erase(branches.begin() + index);
}

void ComponentFeedSubsystem::clear()
{
    feedLine.reset();
    boostPump.reset();
    ggBranch1.reset();
    ggBranch2.reset();
    branches.clear();
}

void ComponentFeedSubsystem::loadFrom(const TurbopumpFeedSystem& system, FeedSide side)
{
    const bool oxidizer = side == FeedSide::Oxidizer;
    if (oxidizer ? system.isOxidizerFeedSystem() : system.isFuelFeedSystem()) {
        setFeedLine(oxidizer ? system.getOxidizerFeedSystem() : system.getFuelFeedSystem());
        if (oxidizer ? system.isOxidizerBoostPump() : system.isFuelBoostPump())
            setBoostPump(oxidizer ? system.getOxidizerBoostPump() : system.getFuelBoostPump());
    }
    if (oxidizer ? system.isOxidizerGGBranch1() : system.isFuelGGBranch1())
        setGGBranch1(oxidizer ? system.getOxidizerGGBranch1() : system.getFuelGGBranch1());
    if (oxidizer ? system.isOxidizerGGBranch2() : system.isFuelGGBranch2())
        setGGBranch2(oxidizer ? system.getOxidizerGGBranch2() : system.getFuelGGBranch2());
    const std::size_t count = oxidizer ? system.getOxidizerBranchesListSize() : system.getFuelBranchesListSize();
    for (std::size_t i = 0; i < count; ++i)
        addBranch(oxidizer ? system.getOxidizerBranch(i) : system.getFuelBranch(i));
}

void ComponentFeedSubsystem::storeInto(TurbopumpFeedSystem& system, FeedSide side) const
{
    const bool oxidizer = side == FeedSide::Oxidizer;
    if (feedLine) {
        auto* line = new ChamberFeedSubsystemParameters(*feedLine);
        oxidizer ? system.setOxidizerFeedSystem(line) : system.setFuelFeedSystem(line);
    }
    if (boostPump) {
        auto* pump = new BoostPumpParameters(*boostPump);
        oxidizer ? system.setOxidizerBoostPump(pump) : system.setFuelBoostPump(pump);
    }
    if (ggBranch1) {
        auto* branch = new GasGeneratorBranchParameters(*ggBranch1);
        oxidizer ? system.setOxidizerGGBranch1(branch) : system.setFuelGGBranch1(branch);
    }
    if (ggBranch2) {
        auto* branch = new GasGeneratorBranchParameters(*ggBranch2);
        oxidizer ? system.setOxidizerGGBranch2(branch) : system.setFuelGGBranch2(branch);
    }
    for (const auto& branch : branches) {
        auto* copy = new BranchParameters(*branch);
        oxidizer ? system.addOxidizerBranch(copy) : system.addFuelBranch(copy);
    }
}
