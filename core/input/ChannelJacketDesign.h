#pragma once

#include "input/Angle.h"
#include "input/ConvectiveCooling.h"
#include "input/DataValue.h"
#include "input/Length.h"
#include "input/Optional.h"
#include "input/ThermalConductivity.h"

#include <string>

namespace thermo {
namespace input {

// "channelJacketDesign": coolant channels milled into the wall and separated
// by ribs. The channel geometry is given by the number of channels or by the
// rib widths: setN releases b1 and b2 (bmin stays, though only the count is
// written while it is held), and each rib width releases the count.
class ChannelJacketDesign : public ConvectiveCooling {
public:
    ChannelJacketDesign();
    ChannelJacketDesign(const ChannelJacketDesign&) = default;
    ChannelJacketDesign& operator=(const ChannelJacketDesign&) = delete;

    std::unique_ptr<CoolingSection> clone() const override;

    // Rib height (channel depth) hc1, hc min and hc2.
    double getHc1(bool base) const { return detail::valueOf(height1_, base); }
    double getHc1(Length::UNITS unit) const { return height1_.get(unit); }
    Length::UNITS getHc1Unit(bool base) const { return detail::unitOf(height1_, base); }
    void setHc1(double value, Length::UNITS unit, bool convert) { height1_.set(value, unit, convert); }

    bool isHcminSet() const { return heightMin_.isSet(); }
    double getHcmin(bool base) const;
    double getHcmin(Length::UNITS unit) const;
    Length::UNITS getHcminUnit(bool base) const;
    void setHcmin(double value, Length::UNITS unit, bool convert) { heightMin_.create().set(value, unit, convert); }
    void deleteHcmin() { heightMin_.release(); }

    double getHc2(bool base) const { return detail::valueOf(height2_, base); }
    double getHc2(Length::UNITS unit) const { return height2_.get(unit); }
    Length::UNITS getHc2Unit(bool base) const { return detail::unitOf(height2_, base); }
    void setHc2(double value, Length::UNITS unit, bool convert) { height2_.set(value, unit, convert); }

    // Channel width a1, a min and a2.
    double getA1(bool base) const { return detail::valueOf(a1_, base); }
    double getA1(Length::UNITS unit) const { return a1_.get(unit); }
    Length::UNITS getA1Unit(bool base) const { return detail::unitOf(a1_, base); }
    void setA1(double value, Length::UNITS unit, bool convert) { a1_.set(value, unit, convert); }

    bool isAminSet() const { return amin_.isSet(); }
    double getAmin(bool base) const;
    double getAmin(Length::UNITS unit) const;
    Length::UNITS getAminUnit(bool base) const;
    // Made with 1 mm when absent, then set.
    void setAmin(double value, Length::UNITS unit, bool convert);
    void deleteAmin() { amin_.release(); }

    double getA2(bool base) const { return detail::valueOf(a2_, base); }
    double getA2(Length::UNITS unit) const { return a2_.get(unit); }
    Length::UNITS getA2Unit(bool base) const { return detail::unitOf(a2_, base); }
    void setA2(double value, Length::UNITS unit, bool convert) { a2_.set(value, unit, convert); }

    // The number of channels.
    bool isNSet() const { return n_.isSet(); }
    int getN() const;
    void setN(int count);
    void deleteN() { n_.release(); }

    // Rib widths b1, b min and b2.
    bool isB1Set() const { return b1_.isSet(); }
    double getB1(bool base) const;
    double getB1(Length::UNITS unit) const;
    Length::UNITS getB1Unit(bool base) const;
    void setB1(double value, Length::UNITS unit, bool convert);
    void deleteB1() { b1_.release(); }

    bool isBminSet() const { return bmin_.isSet(); }
    double getBmin(bool base) const;
    double getBmin(Length::UNITS unit) const;
    Length::UNITS getBminUnit(bool base) const;
    void setBmin(double value, Length::UNITS unit, bool convert);
    void deleteBmin() { bmin_.release(); }

    bool isB2Set() const { return b2_.isSet(); }
    double getB2(bool base) const;
    double getB2(Length::UNITS unit) const;
    Length::UNITS getB2Unit(bool base) const;
    void setB2(double value, Length::UNITS unit, bool convert);
    void deleteB2() { b2_.release(); }

    // Angle of the channels to the chamber generatrix.
    double getGamma(bool base) const { return detail::valueOf(gamma_, base); }
    double getGamma(Angle::UNITS unit) const { return gamma_.get(unit); }
    Angle::UNITS getGammaUnit(bool base) const { return detail::unitOf(gamma_, base); }
    void setGamma(double value, Angle::UNITS unit, bool convert) { gamma_.set(value, unit, convert); }

    // The rib material by name; excludes the rib conductivity.
    bool isRibsMaterialNameSet() const { return ribsMaterial_.isSet(); }
    std::string getRibsMaterialName() const;
    void setRibsMaterialName(std::string name);
    void deleteRibsMaterialName() { ribsMaterial_.release(); }

    // The rib material's thermal conductivity; excludes the material name.
    bool isRibsLambdaSet() const { return ribsConductivity_.isSet(); }
    double getRibsLambda(bool base) const;
    double getRibsLambda(ThermalConductivity::UNITS unit) const;
    ThermalConductivity::UNITS getRibsLambdaUnit(bool base) const;
    void setRibsLambda(double value, ThermalConductivity::UNITS unit, bool convert);
    void deleteRibsLambda() { ribsConductivity_.release(); }

    void read(const libconfig::Setting& element) override;

protected:
    ChannelJacketDesign& operator=(ChannelJacketDesign&&) = default;

    void readMembers(const libconfig::Setting& group) override;
    void writeMembers(libconfig::Setting& group, bool all) override;

private:
    Length height1_;
    Optional<Length> heightMin_;
    Length height2_;
    Length a1_;
    Optional<Length> amin_;
    Length a2_;
    Optional<DataValue<int>> n_;
    Optional<Length> b1_;
    Optional<Length> bmin_;
    Optional<Length> b2_;
    Angle gamma_;
    Optional<DataValue<std::string>> ribsMaterial_;
    Optional<ThermalConductivity> ribsConductivity_;
};

} // namespace input
} // namespace thermo
