#pragma once

// The feed page's working copy of one propellant's feed records: the feed
// line (always held), an optional boost pump, up to two gas generator /
// preburner feed branches and the named branches. Loading copies the
// project's records deeply, so values the page does not show travel through
// a store unchanged; the page edits only these copies.

#include <memory>
#include <vector>

namespace thermo {
namespace input {
class BoostPumpParameters;
class BranchParameters;
class ChamberFeedSubsystemParameters;
class GasGeneratorBranchParameters;
class TurbopumpFeedSystem;
} // namespace input
} // namespace thermo

// Which propellant's records of a turbopump feed system.
enum class FeedSide { Oxidizer, Fuel };

class ComponentFeedSubsystem {
public:
    // A feed line with the given node name ("oxidizerFeedSystem" or
    // "fuelFeedSystem") and its defaults; nothing optional.
    explicit ComponentFeedSubsystem(const char* nodeName);
    virtual ~ComponentFeedSubsystem();
    ComponentFeedSubsystem(const ComponentFeedSubsystem&) = delete;
    ComponentFeedSubsystem& operator=(const ComponentFeedSubsystem&) = delete;

    // The setters hold a copy of the given record in place of the held one.
    void setFeedLine(const thermo::input::ChamberFeedSubsystemParameters& line);
    void setBoostPump(const thermo::input::BoostPumpParameters& pump);
    void setGGBranch1(const thermo::input::GasGeneratorBranchParameters& branch);
    void setGGBranch2(const thermo::input::GasGeneratorBranchParameters& branch);

    bool hasFeedLine() const { return static_cast<bool>(feedLine); }
    bool hasBoostPump() const { return static_cast<bool>(boostPump); }
    bool hasGGBranch1() const { return static_cast<bool>(ggBranch1); }
    bool hasGGBranch2() const { return static_cast<bool>(ggBranch2); }
    int ggBranchCount() const { return int(hasGGBranch1()) + int(hasGGBranch2()); }

    // The held record; thermo::Exception code 0 ("Invalid state") when absent.
    thermo::input::ChamberFeedSubsystemParameters& getFeedLine() const;
    thermo::input::BoostPumpParameters& getBoostPump() const;
    thermo::input::GasGeneratorBranchParameters& getGGBranch1() const;
    thermo::input::GasGeneratorBranchParameters& getGGBranch2() const;

    // New records; code 0 when the slot is already held.
    void createBoostPump();
    void createGGBranch1();
    void createGGBranch2();
    void deleteBoostPump();
    void deleteGGBranch1();
    void deleteGGBranch2();

    int branchCount() const { return int(branches.size()); }
    // Code 0 for an index outside the list.
    thermo::input::BranchParameters& getBranch(int index) const;
    void addBranch(const thermo::input::BranchParameters& branch);
    // name in UTF-8.
    void addNewBranch(const char* name);
    // An index outside the list changes nothing.
    void removeBranch(int index);

    // Releases everything: no feed line, nothing optional, no branches.
    void clear();

    // Copies of one side's records of the project (a side without a feed
    // line keeps this subsystem's own).
    void loadFrom(const thermo::input::TurbopumpFeedSystem& system, FeedSide side);
    // Copies of the held records into one side of the project, whose side
    // is assumed empty (the caller has reset the record).
    void storeInto(thermo::input::TurbopumpFeedSystem& system, FeedSide side) const;

private:
    std::unique_ptr<thermo::input::ChamberFeedSubsystemParameters> feedLine;
    std::unique_ptr<thermo::input::BoostPumpParameters> boostPump;
    std::unique_ptr<thermo::input::GasGeneratorBranchParameters> ggBranch1;
    std::unique_ptr<thermo::input::GasGeneratorBranchParameters> ggBranch2;
    std::vector<std::unique_ptr<thermo::input::BranchParameters>> branches;
};
