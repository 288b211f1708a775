#include "input/CoolingSection.h"

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {
const char* const lambdaLine = "Could not obtain lambda: NULL pointer\n";
const char* const insulationLambdaLine = "Could not obtain insulation lambda: NULL pointer\n";
const char* const insulationHLine = "Could not obtain insulation thickness: NULL pointer\n";
} // namespace

CoolingSection::CoolingSection(const char* kind)
    : Node(kind), id_(DataValue<std::string>("id", "")), location_("location", 0.0, Length::m),
      length_("length", 0.0, Length::m), wallThickness_("wallThickness", 0.001, Length::m),
      wallMaterial_(DataValue<std::string>("wallMaterial", "copper")),
      wallConductivity_(ThermalConductivity("wallConductivity", 360.0, ThermalConductivity::W_mK)),
      insulationH_(Length("thermalInsulationThickness", 0.0002, Length::m)),
      insulationLambda_(ThermalConductivity("thermalInsulationConductivity", 3.0, ThermalConductivity::W_mK))
{
}

std::string CoolingSection::getId() const { return id_.get("Could not obtain section ID: NULL pointer\n").getValue(); }

std::string CoolingSection::getWallMaterialName() const
{
    return wallMaterial_.get("Could not obtain wall material name: NULL pointer\n").getValue();
}

void CoolingSection::setWallMaterialName(std::string name)
{
    wallConductivity_.release();
    wallMaterial_.create().setValue(std::move(name));
}

double CoolingSection::getLambda(bool base) const { return detail::valueOf(wallConductivity_.get(lambdaLine), base); }

double CoolingSection::getLambda(ThermalConductivity::UNITS unit) const
{
    return wallConductivity_.get(lambdaLine).get(unit);
}

ThermalConductivity::UNITS CoolingSection::getLambdaUnit(bool base) const
{
    return detail::unitOf(wallConductivity_.get("Could not obtain lambda unit: NULL pointer\n"), base);
}

void CoolingSection::setLambda(double value, ThermalConductivity::UNITS unit, bool convert)
{
    wallMaterial_.release();
    wallConductivity_.create().set(value, unit, convert);
}

double CoolingSection::getInsulationH(bool base) const
{
    return detail::valueOf(insulationH_.get(insulationHLine), base);
}

double CoolingSection::getInsulationH(Length::UNITS unit) const { return insulationH_.get(insulationHLine).get(unit); }

Length::UNITS CoolingSection::getInsulationHUnit(bool base) const
{
    return detail::unitOf(insulationH_.get("Could not obtain insulation thickness unit: NULL pointer\n"), base);
}

double CoolingSection::getInsulationLambda(bool base) const
{
    return detail::valueOf(insulationLambda_.get(insulationLambdaLine), base);
}

double CoolingSection::getInsulationLambda(ThermalConductivity::UNITS unit) const
{
    return insulationLambda_.get(insulationLambdaLine).get(unit);
}

ThermalConductivity::UNITS CoolingSection::getInsulationLambdaUnit(bool base) const
{
    return detail::unitOf(insulationLambda_.get("Could not obtain insulation Lambda unit: NULL pointer\n"), base);
}

void CoolingSection::write(Setting& element, bool all) { writeMembers(createSettings(element), all); }

void CoolingSection::readMembers(const Setting& group)
{
    location_.read(group);
    length_.read(group);
    wallThickness_.read(group);
    id_.read(group);
    // The material name wins over a conductivity; a wall without either is
    // taken as copper's conductivity.
    if (group.exists(wallMaterial_.key()))
        wallMaterial_.read(group);
    else if (group.exists(wallConductivity_.key()))
        wallConductivity_.read(group);
    else
        wallConductivity_.create();
    insulationLambda_.read(group);
    insulationH_.read(group);
}

void CoolingSection::writeMembers(Setting& group, bool all)
{
    location_.write(group, all);
    length_.write(group, all);
    wallThickness_.write(group, all);
    id_.write(group);
    if (wallMaterial_.isSet())
        wallMaterial_.write(group);
    else
        wallConductivity_.write(group);
    insulationH_.write(group);
    insulationLambda_.write(group);
}

} // namespace input
} // namespace thermo
