#include "input/BranchParameters.h"

namespace thermo {
namespace input {

namespace {
const char* const dischargePressureLine = "Could not obtain pDischargePressure: NULL pointer\n";
const char* const fixedDpLine = "Could not obtain pFixedDp: NULL pointer\n";
} // namespace

BranchParameters::BranchParameters() : BranchParameters("") {}

BranchParameters::BranchParameters(const char* name)
    : Node(""), FeedPathParameters(0.0), name_("name", name ? name : ""), mdot_(DataValue<double>("flowrate", 0.0)),
      dischargePressure_(Pressure("dischargePressure", 0.0, Pressure::MPa)), abar_(DataValue<double>("areaRatio", 0.0)),
      fixedDp_(Pressure("fixedPressureDrop", 0.0, Pressure::MPa)),
      fixedPi_(DataValue<double>("fixedPressureRatio", 0.0)), connectTo_(DataValue<std::string>("connectTo", "")),
      dischargeTo_(DataValue<std::string>("dischargeTo", ""))
{
}

double BranchParameters::getMdot() const { return mdot_.get("Could not obtain pMdot: NULL pointer\n").getValue(); }

double BranchParameters::getDischargePressure(bool base) const
{
    return detail::valueOf(dischargePressure_.get(dischargePressureLine), base);
}

double BranchParameters::getDischargePressure(Pressure::UNITS unit) const
{
    return dischargePressure_.get(dischargePressureLine).get(unit);
}

Pressure::UNITS BranchParameters::getDischargePressureUnit(bool base) const
{
    return detail::unitOf(dischargePressure_.get("Could not obtain pDischargePressure unit: NULL pointer\n"), base);
}

double BranchParameters::getAbar() const { return abar_.get("Could not obtain pAbar: NULL pointer\n").getValue(); }

double BranchParameters::getFixedDp(bool base) const { return detail::valueOf(fixedDp_.get(fixedDpLine), base); }

double BranchParameters::getFixedDp(Pressure::UNITS unit) const { return fixedDp_.get(fixedDpLine).get(unit); }

Pressure::UNITS BranchParameters::getFixedDpUnit(bool base) const
{
    return detail::unitOf(fixedDp_.get("Could not obtain pFixedDp unit: NULL pointer\n"), base);
}

double BranchParameters::getFixedPi() const
{
    return fixedPi_.get("Could not obtain pFixedPi: NULL pointer\n").getValue();
}

const std::string& BranchParameters::getConnectTo() const
{
    return connectTo_.get("Could not obtain pConnectTo: NULL pointer\n").getValue();
}

const std::string& BranchParameters::getDischargeTo() const
{
    return dischargeTo_.get("Could not obtain pDischargeTo: NULL pointer\n").getValue();
}

void BranchParameters::reset()
{
    mdot_.release();
    dischargePressure_.release();
    abar_.release();
    releasePath();
    fixedDp_.release();
    fixedPi_.release();
    connectTo_.release();
    dischargeTo_.release();
}

void BranchParameters::read(const libconfig::Setting& group)
{
    BranchParameters fresh;
    fresh.readBranch(group);
    *this = std::move(fresh);
}

void BranchParameters::write(libconfig::Setting& group, bool) { writeBranch(group); }

void BranchParameters::readBranch(const libconfig::Setting& group)
{
    name_.read(group);
    mdot_.read(group);
    dischargePressure_.read(group);
    abar_.read(group);
    readPath(group);
    fixedDp_.read(group);
    fixedPi_.read(group);
    connectTo_.read(group);
    dischargeTo_.read(group);
}

void BranchParameters::writeBranch(libconfig::Setting& group)
{
    name_.write(group, true);
    mdot_.write(group);
    dischargePressure_.write(group);
    abar_.write(group);
    writePath(group);
    fixedDp_.write(group);
    fixedPi_.write(group);
    connectTo_.write(group);
    dischargeTo_.write(group);
}

} // namespace input
} // namespace thermo
