#pragma once

#include "input/BoostPumpParameters.h"
#include "input/BranchParameters.h"
#include "input/ChamberFeedSubsystemParameters.h"
#include "input/Node.h"
#include "input/Owned.h"

#include <cstddef>

namespace thermo {
namespace input {

// What both kinds of propellant feed system hold for each propellant: its
// feed line ("oxidizerFeedSystem", "fuelFeedSystem") with the named side
// branches of the line (the list "branches" inside the line's group). A
// turbopump system also gives each line a boost pump.
class FeedLines : public Node {
public:
    FeedLines(const FeedLines&) = default;
    FeedLines& operator=(const FeedLines&) = delete;

    bool isOxidizerFeedSystem() const { return static_cast<bool>(oxidizer_.line); }
    const ChamberFeedSubsystemParameters& getOxidizerFeedSystem() const;
    ChamberFeedSubsystemParameters& getOxidizerFeedSystem();
    // Releases the held line and takes the given one over (null: none).
    void setOxidizerFeedSystem(ChamberFeedSubsystemParameters* line) { oxidizer_.line.reset(owned(line)); }
    void deleteOxidizerFeedSystem() { oxidizer_.line.reset(); }

    bool isFuelFeedSystem() const { return static_cast<bool>(fuel_.line); }
    const ChamberFeedSubsystemParameters& getFuelFeedSystem() const;
    ChamberFeedSubsystemParameters& getFuelFeedSystem();
    void setFuelFeedSystem(ChamberFeedSubsystemParameters* line) { fuel_.line.reset(owned(line)); }
    void deleteFuelFeedSystem() { fuel_.line.reset(); }

    // The named branches of each line, in order. Branch i: code 6 when i is
    // not below the list size. add takes the branch over (null: code 2).
    OwnedList<BranchParameters>& getOxidizerBranches() { return oxidizer_.branches; }
    const OwnedList<BranchParameters>& getOxidizerBranches() const { return oxidizer_.branches; }
    std::size_t getOxidizerBranchesListSize() const { return oxidizer_.branches.size(); }
    const BranchParameters& getOxidizerBranch(std::size_t i) const;
    BranchParameters& getOxidizerBranch(std::size_t i);
    void addOxidizerBranch(BranchParameters* branch) { add(oxidizer_, branch); }

    OwnedList<BranchParameters>& getFuelBranches() { return fuel_.branches; }
    const OwnedList<BranchParameters>& getFuelBranches() const { return fuel_.branches; }
    std::size_t getFuelBranchesListSize() const { return fuel_.branches.size(); }
    const BranchParameters& getFuelBranch(std::size_t i) const;
    BranchParameters& getFuelBranch(std::size_t i);
    void addFuelBranch(BranchParameters* branch) { add(fuel_, branch); }

protected:
    // One propellant's line with what hangs on it.
    struct Line {
        Owned<ChamberFeedSubsystemParameters> line;
        Owned<BoostPumpParameters> boostPump;
        OwnedList<BranchParameters> branches;
    };

    explicit FeedLines(const char* name);
    FeedLines& operator=(FeedLines&&) = default;

    template <class T>
    static std::unique_ptr<T> owned(T* record)
    {
        return std::unique_ptr<T>(record);
    }

    // Reads both lines from the system's group (with their boost pumps when
    // the kind has them).
    void readLines(const libconfig::Setting& group, bool boostPumps);
    // Writes both lines; what hangs on a line that is not held cannot be
    // written and is reported with a warning.
    void writeLines(libconfig::Setting& group, bool all, bool boostPumps);
    // Releases both lines with everything on them.
    void releaseLines();

    Line oxidizer_;
    Line fuel_;

private:
    static void add(Line& side, BranchParameters* branch);
};

} // namespace input
} // namespace thermo
