#pragma once

// What the "Design Parameters" tab of the chamber geometry page shows, as
// plain values: loading fills it from the project, a strict apply checks it,
// applying writes it back, and the sizing reads it. The page only copies it
// to and from its widgets, so tests drive the rules without them.

#include <QCoreApplication>
#include <QString>

namespace thermo {
namespace input {
class ConfigFile;
}
} // namespace thermo

struct ChamberGeometryForm {
    Q_DECLARE_TR_FUNCTIONS(ChamberGeometryForm)

public:
    // The three contours designed by the method of characteristics.
    enum TicType {
        NoTicType = 0,
        // Maximum thrust at the fixed exit area ratio Ae/At ("TOC").
        FixedArea = 1,
        // Maximum thrust at the fixed nozzle length Le ("TOC_L").
        FixedLength = 2,
        // Both the area ratio Ae/At and the length Le fixed ("TOC_L" with
        // "TOC_fixedArea").
        FixedAreaAndLength = 3
    };

    // The project gives a thrust, a mass flow rate or a throat diameter.
    bool engineSize = false;
    // The project's efficiency record holds a cone half angle: the nozzle is
    // conical whatever the shape radios say.
    bool conical = false;

    QString chamberLength = "1";
    int lengthUnitIndex = 3;   // "mm", "in", "ft", "m"
    bool characteristicLength = true;
    QString contractionAngle = "30"; // degrees
    QString r1ToRt = "1.5", rnToRt = "0.382";
    QString r2ToR2max = "0.500";     // the spin box's text

    bool tic = false;
    int ticType = NoTicType;
    bool twChecked = false;
    QString twToT0 = "0.300";        // spin box text
    QString leToDt = "5.000";        // spin box text
    bool applyEfficiency = false;

    bool parabolic = true;
    bool tnChecked = false, teChecked = false, relativeLengthChecked = false;
    QString tn, te, relativeLength;  // degrees, degrees, percent

    // The page of a project. `previousRelativeLength` is the text the
    // relative length field keeps when the project has nothing to say.
    static ChamberGeometryForm fromProject(const thermo::input::ConfigFile& project,
                                           const QString& previousRelativeLength = QString());

    // The first value a strict apply refuses, as its message; empty when the
    // form can be written (always empty without an engine size).
    QString check() const;

    // Writes the form into the project's chamber geometry (no checks: an
    // unreadable number writes 0 where the project reader takes 0). A value
    // the reader would refuse is not written; the project keeps its own.
    void applyTo(thermo::input::ConfigFile& project) const;

    // The nozzle the sizing builds: conical, TIC or parabolic.
    bool isTic() const { return !conical && tic; }
    bool isParabolic() const { return !conical && !tic && parabolic; }

    // A number typed into a field, read with the decimal point; 0 when the
    // text is no number.
    static double number(const QString& text);
};
