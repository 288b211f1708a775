#include "input/GasGeneratorBranchParameters.h"

namespace thermo {
namespace input {

namespace {
const char* const pipeDpLine = "Could not obtain pPipeDp: NULL pointer\n";
} // namespace

GasGeneratorBranchParameters::GasGeneratorBranchParameters() : GasGeneratorBranchParameters("") {}

GasGeneratorBranchParameters::GasGeneratorBranchParameters(const char* name)
    : BranchParameters(name), pipeDp_(Pressure("pipeDp", 0.0, Pressure::MPa))
{
}

double GasGeneratorBranchParameters::getPipeDp(bool base) const
{
    return detail::valueOf(pipeDp_.get(pipeDpLine), base);
}

double GasGeneratorBranchParameters::getPipeDp(Pressure::UNITS unit) const { return pipeDp_.get(pipeDpLine).get(unit); }

Pressure::UNITS GasGeneratorBranchParameters::getPipeDpUnit(bool base) const
{
    return detail::unitOf(pipeDp_.get("Could not obtain pPipeDp unit: NULL pointer\n"), base);
}

void GasGeneratorBranchParameters::reset()
{
    BranchParameters::reset();
    pipeDp_.release();
    releaseInjector();
}

void GasGeneratorBranchParameters::read(const libconfig::Setting& group)
{
    GasGeneratorBranchParameters fresh;
    fresh.readBranch(group);
    fresh.pipeDp_.read(group);
    fresh.readInjector(group);
    *this = std::move(fresh);
}

void GasGeneratorBranchParameters::write(libconfig::Setting& group, bool)
{
    writeBranch(group);
    pipeDp_.write(group);
    writeInjector(group);
}

} // namespace input
} // namespace thermo
