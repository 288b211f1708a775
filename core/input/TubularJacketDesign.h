#pragma once

#include "input/ConvectiveCooling.h"
#include "input/DataValue.h"
#include "input/Length.h"
#include "input/Optional.h"

namespace thermo {
namespace input {

// "tubularJacketDesign": the wall is a jacket of tubes, straight or helical.
class TubularJacketDesign : public ConvectiveCooling {
public:
    TubularJacketDesign();
    TubularJacketDesign(const TubularJacketDesign&) = default;
    TubularJacketDesign& operator=(const TubularJacketDesign&) = delete;

    std::unique_ptr<CoolingSection> clone() const override;

    // Tube diameter d1 (also named d).
    double getD(bool base) const { return detail::valueOf(d_, base); }
    double getD(Length::UNITS unit) const { return d_.get(unit); }
    Length::UNITS getDUnit(bool base) const { return detail::unitOf(d_, base); }
    void setD(double value, Length::UNITS unit, bool convert) { d_.set(value, unit, convert); }
    double getD1(bool base) const { return getD(base); }
    double getD1(Length::UNITS unit) const { return getD(unit); }
    Length::UNITS getD1Unit(bool base) const { return getDUnit(base); }
    void setD1(double value, Length::UNITS unit, bool convert) { setD(value, unit, convert); }

    // Smallest tube diameter.
    bool isDminSet() const { return dmin_.isSet(); }
    double getDmin(bool base) const;
    double getDmin(Length::UNITS unit) const;
    Length::UNITS getDminUnit(bool base) const;
    void setDmin(double value, Length::UNITS unit, bool convert) { dmin_.create().set(value, unit, convert); }
    void deleteDmin() { dmin_.release(); }

    // Tube diameter d2.
    bool isD2Set() const { return d2_.isSet(); }
    double getD2(bool base) const;
    double getD2(Length::UNITS unit) const;
    Length::UNITS getD2Unit(bool base) const;
    void setD2(double value, Length::UNITS unit, bool convert) { d2_.create().set(value, unit, convert); }
    void deleteD2() { d2_.release(); }

    // The number of tubes, handed out as a double; setN truncates toward zero.
    double getN() const { return n_.getValue(); }
    void setN(double count);

    bool isHelix() const { return helix_.getValue(); }
    void setHelix(bool on) { helix_.setValue(on); }

    void read(const libconfig::Setting& element) override;

protected:
    TubularJacketDesign& operator=(TubularJacketDesign&&) = default;

    void readMembers(const libconfig::Setting& group) override;
    void writeMembers(libconfig::Setting& group, bool all) override;

private:
    Length d_;
    Optional<Length> dmin_;
    Optional<Length> d2_;
    DataValue<int> n_;
    DataValue<bool> helix_;
};

} // namespace input
} // namespace thermo
