#pragma once

#include "input/DataValue.h"
#include "input/Length.h"
#include "input/Node.h"
#include "input/Optional.h"
#include "input/ThermalConductivity.h"

#include <memory>
#include <string>

namespace thermo {
namespace input {

// One section of the chamber wall along the contour, from its location over
// its length: the wall, its material (by name or by conductivity) and an
// optional thermal barrier coating on the gas side. The section's kind (a
// coolant jacket or radiation cooling) names its group in the file, and that
// group sits inside an element of the list "chamberCoolingSections".
class CoolingSection : public Node {
public:
    CoolingSection(const CoolingSection&) = default;
    CoolingSection& operator=(const CoolingSection&) = delete;

    // A copy of the same kind.
    virtual std::unique_ptr<CoolingSection> clone() const = 0;

    // The section's outlet, named by another section's coolant source.
    bool isIdSet() const { return id_.isSet(); }
    std::string getId() const;
    void setId(std::string id) { id_.create().setValue(std::move(id)); }
    void deleteId() { id_.release(); }

    // Where the section begins.
    double getLocation(bool base) const { return detail::valueOf(location_, base); }
    double getLocation(Length::UNITS unit) const { return location_.get(unit); }
    Length::UNITS getLocationUnit(bool base) const { return detail::unitOf(location_, base); }
    const char* getLocationRawUnit(bool base) const { return Length::unitToRaw(getLocationUnit(base)); }
    void setLocation(double value, Length::UNITS unit, bool convert) { location_.set(value, unit, convert); }

    double getLength(bool base) const { return detail::valueOf(length_, base); }
    double getLength(Length::UNITS unit) const { return length_.get(unit); }
    Length::UNITS getLengthUnit(bool base) const { return detail::unitOf(length_, base); }
    void setLength(double value, Length::UNITS unit, bool convert) { length_.set(value, unit, convert); }

    // Wall thickness.
    double getH(bool base) const { return detail::valueOf(wallThickness_, base); }
    double getH(Length::UNITS unit) const { return wallThickness_.get(unit); }
    Length::UNITS getHUnit(bool base) const { return detail::unitOf(wallThickness_, base); }
    void setH(double value, Length::UNITS unit, bool convert) { wallThickness_.set(value, unit, convert); }

    // The wall material by name; excludes the wall conductivity.
    bool isWallMaterialNameSet() const { return wallMaterial_.isSet(); }
    std::string getWallMaterialName() const;
    void setWallMaterialName(std::string name);
    void deleteWallMaterialName() { wallMaterial_.release(); }

    // The wall material's thermal conductivity; excludes the material name.
    bool isLambdaSet() const { return wallConductivity_.isSet(); }
    double getLambda(bool base) const;
    double getLambda(ThermalConductivity::UNITS unit) const;
    ThermalConductivity::UNITS getLambdaUnit(bool base) const;
    void setLambda(double value, ThermalConductivity::UNITS unit, bool convert);
    void deleteLambda() { wallConductivity_.release(); }

    // The thermal barrier coating: its thickness and its conductivity. It
    // counts only when both are held.
    bool isInsulationHSet() const { return insulationH_.isSet(); }
    double getInsulationH(bool base) const;
    double getInsulationH(Length::UNITS unit) const;
    Length::UNITS getInsulationHUnit(bool base) const;
    void setInsulationH(double value, Length::UNITS unit, bool convert)
    {
        insulationH_.create().set(value, unit, convert);
    }
    void deleteInsulationH() { insulationH_.release(); }

    bool isInsulationLambdaSet() const { return insulationLambda_.isSet(); }
    double getInsulationLambda(bool base) const;
    double getInsulationLambda(ThermalConductivity::UNITS unit) const;
    ThermalConductivity::UNITS getInsulationLambdaUnit(bool base) const;
    void setInsulationLambda(double value, ThermalConductivity::UNITS unit, bool convert)
    {
        insulationLambda_.create().set(value, unit, convert);
    }
    void deleteInsulationLambda() { insulationLambda_.release(); }

    // Writes the group under the kind's name into the list element.
    void write(libconfig::Setting& element, bool all) override;

protected:
    // kind: the record name of the derived section kind.
    explicit CoolingSection(const char* kind);
    CoolingSection& operator=(CoolingSection&&) = default;

    // The members of the kind's group, in file order; every kind adds its own
    // after those of its base.
    virtual void readMembers(const libconfig::Setting& group);
    virtual void writeMembers(libconfig::Setting& group, bool all);

private:
    Optional<DataValue<std::string>> id_;
    Length location_;
    Length length_;
    Length wallThickness_;
    Optional<DataValue<std::string>> wallMaterial_;
    Optional<ThermalConductivity> wallConductivity_;
    Optional<Length> insulationH_;
    Optional<ThermalConductivity> insulationLambda_;
};

} // namespace input
} // namespace thermo
