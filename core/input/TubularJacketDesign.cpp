#include "input/TubularJacketDesign.h"

#include <climits>
#include <cmath>

namespace thermo {
namespace input {

namespace {
const char* const dminLine = "Could not obtain dmin: NULL pointer\n";
const char* const d2Line = "Could not obtain d2: NULL pointer\n";
} // namespace

TubularJacketDesign::TubularJacketDesign()
    : ConvectiveCooling("tubularJacketDesign"), d_("d", 10.0, Length::mm), dmin_(Length("dmin", 10.0, Length::mm)),
      d2_(Length("d2", 10.0, Length::mm)), n_("n", 100), helix_("helix", false)
{
}

std::unique_ptr<CoolingSection> TubularJacketDesign::clone() const
{
    return std::make_unique<TubularJacketDesign>(*this);
}

double TubularJacketDesign::getDmin(bool base) const { return detail::valueOf(dmin_.get(dminLine), base); }

double TubularJacketDesign::getDmin(Length::UNITS unit) const { return dmin_.get(dminLine).get(unit); }

Length::UNITS TubularJacketDesign::getDminUnit(bool base) const
{
    return detail::unitOf(dmin_.get("Could not obtain dmin unit: NULL pointer\n"), base);
}

double TubularJacketDesign::getD2(bool base) const { return detail::valueOf(d2_.get(d2Line), base); }

double TubularJacketDesign::getD2(Length::UNITS unit) const { return d2_.get(d2Line).get(unit); }

Length::UNITS TubularJacketDesign::getD2Unit(bool base) const
{
    return detail::unitOf(d2_.get("Could not obtain d2 unit: NULL pointer\n"), base);
}

void TubularJacketDesign::setN(double count)
{
    // Truncated toward zero; a count beyond the int range is held at its end
    // and a NaN counts as no tube at all.
    if (std::isnan(count)) count = 0.0;
    count = std::fmax(std::fmin(std::trunc(count), double(INT_MAX)), double(INT_MIN));
    n_.setValue(static_cast<int>(count));
}

void TubularJacketDesign::read(const libconfig::Setting& element)
{
    TubularJacketDesign fresh;
    fresh.readMembers(getSettings(element));
    *this = std::move(fresh);
}

void TubularJacketDesign::readMembers(const libconfig::Setting& group)
{
    ConvectiveCooling::readMembers(group);
    d_.read(group);
    dmin_.read(group);
    d2_.read(group);
    n_.read(group);
    helix_.read(group);
}

void TubularJacketDesign::writeMembers(libconfig::Setting& group, bool all)
{
    ConvectiveCooling::writeMembers(group, all);
    d_.write(group, all);
    dmin_.write(group);
    d2_.write(group);
    n_.write(group, all);
    helix_.write(group, all);
}

} // namespace input
} // namespace thermo
