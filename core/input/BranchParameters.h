#pragma once

#include "input/DataValue.h"
#include "input/FeedMembers.h"
#include "input/Node.h"
#include "input/Optional.h"
#include "input/Pressure.h"

#include <string>

namespace thermo {
namespace input {

// A named side branch of a propellant feed line: its share of the
// propellant's flow, its outlet, its pump, valve and cooling passages, a
// fixed pressure drop or ratio and the elements it connects to. A groupless
// record: its keys sit straight in the group its owner gives it (an element
// of a list "branches"). Every member but the name is optional.
class BranchParameters : public Node, public FeedPathParameters {
public:
    BranchParameters();
    explicit BranchParameters(const char* name);
    BranchParameters(const BranchParameters&) = default;
    BranchParameters& operator=(const BranchParameters&) = delete;

    // The branch's own name (the value "name", not the node's).
    const std::string& getName() const override { return name_.getValue(); }
    void setName(std::string name) { name_.setValue(std::move(name)); }

    // Mass flow of the branch as a share of its propellant's mass flow.
    bool isMdotSet() const { return mdot_.isSet(); }
    double getMdot() const;
    void setMdot(double share) { mdot_.create().setValue(share); }
    void deleteMdot() { mdot_.release(); }

    bool isDischargePressureSet() const { return dischargePressure_.isSet(); }
    double getDischargePressure(bool base) const;
    double getDischargePressure(Pressure::UNITS unit) const;
    Pressure::UNITS getDischargePressureUnit(bool base) const;
    void setDischargePressure(double value, Pressure::UNITS unit, bool convert)
    {
        dischargePressure_.create().set(value, unit, convert);
    }
    void deleteDischargePressure() { dischargePressure_.release(); }

    // Area ratio of the branch.
    bool isAbarSet() const { return abar_.isSet(); }
    double getAbar() const;
    void setAbar(double ratio) { abar_.create().setValue(ratio); }
    void deleteAbar() { abar_.release(); }

    bool isFixedDpSet() const { return fixedDp_.isSet(); }
    double getFixedDp(bool base) const;
    double getFixedDp(Pressure::UNITS unit) const;
    Pressure::UNITS getFixedDpUnit(bool base) const;
    void setFixedDp(double value, Pressure::UNITS unit, bool convert) { fixedDp_.create().set(value, unit, convert); }
    void deleteFixedDp() { fixedDp_.release(); }

    bool isFixedPiSet() const { return fixedPi_.isSet(); }
    double getFixedPi() const;
    void setFixedPi(double ratio) { fixedPi_.create().setValue(ratio); }
    void deleteFixedPi() { fixedPi_.release(); }

    // The element the branch connects to, and the one it discharges into.
    bool isConnectToSet() const { return connectTo_.isSet(); }
    const std::string& getConnectTo() const;
    void setConnectTo(std::string name) { connectTo_.create().setValue(std::move(name)); }
    void deleteConnectTo() { connectTo_.release(); }

    bool isDischargeToSet() const { return dischargeTo_.isSet(); }
    const std::string& getDischargeTo() const;
    void setDischargeTo(std::string name) { dischargeTo_.create().setValue(std::move(name)); }
    void deleteDischargeTo() { dischargeTo_.release(); }

    // Releases every optional member; the name stays.
    virtual void reset();

    void read(const libconfig::Setting& group) override;
    // The name is always written, so that a branch reads back with it.
    void write(libconfig::Setting& group, bool all) override;

protected:
    BranchParameters& operator=(BranchParameters&&) = default;

    void readBranch(const libconfig::Setting& group);
    void writeBranch(libconfig::Setting& group);

private:
    DataValue<std::string> name_;
    Optional<DataValue<double>> mdot_;
    Optional<Pressure> dischargePressure_;
    Optional<DataValue<double>> abar_;
    Optional<Pressure> fixedDp_;
    Optional<DataValue<double>> fixedPi_;
    Optional<DataValue<std::string>> connectTo_;
    Optional<DataValue<std::string>> dischargeTo_;
};

} // namespace input
} // namespace thermo
