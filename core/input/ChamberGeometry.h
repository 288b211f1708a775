#pragma once

#include "input/DataValue.h"
#include "input/Length.h"
#include "input/Node.h"
#include "input/Optional.h"

namespace thermo {
namespace input {

// "chamberGeometry": the shape of the thrust chamber and the choice of nozzle
// contour: designed by the method of characteristics ("TOC"), the same with
// a given length ("TOC_L", with "Le"; "TOC_fixedArea" true keeps the exit
// area ratio too instead of choosing it for the best thrust), or a parabola ("initialAngle",
// "exitAngle", "Le_to_Lc15"). "Tw_to_T0" and "TOC_applyEfficiency" belong to
// the two designed contours. The setters keep one contour choice held; a
// read takes every key present, and a write only those of the held choice.
class ChamberGeometry : public Node {
public:
    ChamberGeometry();
    ChamberGeometry(const ChamberGeometry&) = default;
    ChamberGeometry& operator=(const ChamberGeometry&) = delete;

    // The chamber length Lc, or the characteristic length L* when
    // isCharacteristicLength() is true.
    double getChamberLength(bool base) const { return detail::valueOf(length_, base); }
    double getChamberLength(Length::UNITS unit) const { return length_.get(unit); }
    Length::UNITS getChamberLengthUnit(bool base) const { return detail::unitOf(length_, base); }
    void setChamberLength(double value, Length::UNITS unit, bool convert) { length_.set(value, unit, convert); }

    bool isCharacteristicLength() const { return characteristicLength_.getValue(); }
    void setCharacteristicLength(bool on) { characteristicLength_.setValue(on); }
    // Degrees.
    double getContractionAngle() const { return contractionAngle_.getValue(); }
    void setContractionAngle(double degrees) { contractionAngle_.setValue(degrees); }
    double getR1ToRtRatio() const { return r1ToRt_.getValue(); }
    void setR1ToRtRatio(double ratio) { r1ToRt_.setValue(ratio); }
    double getRnToRtRatio() const { return rnToRt_.getValue(); }
    void setRnToRtRatio(double ratio) { rnToRt_.setValue(ratio); }
    double getR2ToR2maxRatio() const { return r2ToR2max_.getValue(); }
    void setR2ToR2maxRatio(double ratio) { r2ToR2max_.setValue(ratio); }

    // Contour by the method of characteristics; false when absent.
    bool isTOC() const;
    // Releases the parabola angles, "TOC_L" and "Le".
    void setTOC(bool on);
    // Releases "TOC", "Tw_to_T0" and "TOC_applyEfficiency".
    void deleteTOC();

    // The same contour with a given nozzle length; false when absent.
    bool isTOC_L() const;
    // Releases the parabola angles and "TOC".
    void setTOC_L(bool on);
    // Releases "TOC_L", "Tw_to_T0", "Le", "TOC_fixedArea" and
    // "TOC_applyEfficiency".
    void deleteTOC_L();

    // The "TOC_L" contour keeps the exit area ratio as well as the length;
    // false when absent. Setting it chooses "TOC_L" first.
    bool isTOC_fixedArea() const;
    void setTOC_fixedArea(bool on);
    void deleteTOC_fixedArea() { tocFixedArea_.release(); }

    // The parabolic setters release both designed contours with their members.
    bool isParabolicInitialAngle() const { return initialAngle_.isSet(); }
    double getParabolicInitialAngle() const;
    void setParabolicInitialAngle(double degrees);
    void deleteParabolicInitialAngle() { initialAngle_.release(); }

    bool isParabolicExitAngle() const { return exitAngle_.isSet(); }
    double getParabolicExitAngle() const;
    void setParabolicExitAngle(double degrees);
    void deleteParabolicExitAngle() { exitAngle_.release(); }

    // Nozzle length relative to a 15 degree conical nozzle.
    bool isParabolicLength() const { return parabolicLength_.isSet(); }
    double getParabolicLength() const;
    void setParabolicLength(double ratio);
    void deleteParabolicLength() { parabolicLength_.release(); }

    // Wall temperature ratio of the contour design; chooses "TOC" first when
    // no designed contour is held.
    bool isTw_to_T0() const { return twToT0_.isSet(); }
    double getTwToT0() const;
    void setTwToT0(double ratio);
    void deleteTwToT0() { twToT0_.release(); }

    // Nozzle length Le/Dt; chooses "TOC_L" first.
    bool isLe() const { return le_.isSet(); }
    double getLe() const;
    void setLe(double ratio);
    void deleteLe() { le_.release(); }

    // False when absent.
    bool isTOCApplayEfficiency() const;
    void setTOCApplayEfficiency(bool on) { tocApplyEfficiency_.create().setValue(on); }
    void deleteTOCApplayEfficiency() { tocApplyEfficiency_.release(); }

    // The shape values back to their defaults (1 m chamber length), "TOC"
    // with its members and the parabola released; "characteristicLength",
    // "TOC_L" and "Le" stay.
    void clear();

    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    ChamberGeometry& operator=(ChamberGeometry&&) = default;

private:
    void releaseParabola();

    Length length_;
    DataValue<bool> characteristicLength_;
    DataValue<double> contractionAngle_;
    DataValue<double> r1ToRt_;
    DataValue<double> rnToRt_;
    DataValue<double> r2ToR2max_;
    Optional<DataValue<bool>> toc_;
    Optional<DataValue<bool>> tocL_;
    Optional<DataValue<double>> initialAngle_;
    Optional<DataValue<double>> exitAngle_;
    Optional<DataValue<double>> parabolicLength_;
    Optional<DataValue<double>> twToT0_;
    Optional<DataValue<double>> le_;
    Optional<DataValue<bool>> tocApplyEfficiency_;
    Optional<DataValue<bool>> tocFixedArea_;
};

} // namespace input
} // namespace thermo
