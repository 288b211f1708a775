#pragma once

// What the nozzle flow model page shows, as plain values: loading fills it
// from the project, applying checks it and writes it back. The page only
// copies it to and from its widgets, so tests drive the rules without them.

#include <QCoreApplication>
#include <QString>

namespace thermo {
namespace input {
class ConfigFile;
}
} // namespace thermo

struct NozzleFlowForm {
    Q_DECLARE_TR_FUNCTIONS(NozzleFlowForm)

public:
    enum InletChoice { NoInlet, MassFlux, ContractionRatio };
    enum ExitChoice { NoExit, ExitPressure, ExitAreaRatio, ExitPressureRatio };
    enum FreezingChoice { NoFreezing, FreezingPressureRatio, FreezingAreaRatio };
    enum ReactionChoice { EstimatedReaction, PredefinedReaction };
    enum ShapeChoice { EstimatedBell, BellLength, BellEfficiency, ConeAngle };
    enum FixedOrRangeChoice { NoValue, FixedValue, RangeValues };

    bool calculateNozzleFlow = false;

    bool inletGroup = false;
    int inletChoice = NoInlet;
    QString massFlux, contractionRatio;
    int massFluxUnit = 0;

    int exitChoice = NoExit;
    QString exitPressure, exitAreaRatio, exitPressureRatio;
    int exitPressureUnit = 1;

    bool freezingGroup = false;
    int freezingChoice = NoFreezing;
    QString freezingPressureRatio, freezingAreaRatio;

    int reactionChoice = EstimatedReaction;
    QString reactionEfficiency; // percent
    int shapeChoice = EstimatedBell;
    QString nozzleLength, nozzleEfficiency, coneAngle; // percent, percent, degrees

    bool ambientGroup = false;
    int ambientChoice = NoValue;
    QString ambientFixed, ambientMin, ambientMax;
    int ambientFixedUnit = 1, ambientMinUnit = 1, ambientMaxUnit = 1;
    bool ambientDelivered = false;

    bool throttleGroup = false;
    int throttleChoice = NoValue;
    QString throttleFixed, throttleMin, throttleMax;
    bool throttleDelivered = false;

    bool multiphase = true, ions = true, flowSeparation = true;

    // The page of a project. The delivered flags are kept from `previous`
    // when the project holds no record for them (a load leaves those boxes
    // as they were); `sizing` keeps the nozzle flow calculation on.
    static NozzleFlowForm fromProject(const thermo::input::ConfigFile& project, bool sizing,
                                      const NozzleFlowForm& previous);

    // The first problem a strict apply refuses, as its message; empty when
    // the form can be written.
    QString check(const thermo::input::ConfigFile& project) const;

    // Writes the form into the project (no checks: empty fields write 0).
    void applyTo(thermo::input::ConfigFile& project) const;
};
