#pragma once

// What the engine definition page shows, as plain values: loading fills it
// from the project, applying checks it and writes it back. The page only
// copies it to and from its widgets, so tests drive the rules without them.

#include <QCoreApplication>
#include <QString>

namespace thermo {
namespace input {
class ConfigFile;
}
} // namespace thermo

struct EngineDefForm {
    Q_DECLARE_TR_FUNCTIONS(EngineDefForm)

public:
    enum SizingChoice { NoSizing, Thrust, MassFlow, ThroatDiameter };
    // The cycle selector shows no choice for a cycle it does not offer (the expander).
    static constexpr int noCycle = -1;

    QString name, description;
    QString chamberPressure;
    int chamberPressureUnit = 0;

    bool sizingGroup = false;
    int sizingChoice = NoSizing;
    QString thrust, ambientPressure, massFlow, throatDiameter;
    int thrustUnit = 0, ambientPressureUnit = 1, massFlowUnit = 0, throatDiameterUnit = 0;
    int chambers = 1;
    bool thermalAnalysis = false;

    bool feedGroup = false;
    int pressurizationType = 0;
    int cycle = 0; // selector index, or noCycle
    bool estimateDryMass = false;

    // The page of a project; without a stored sizing quantity the sizing
    // fields are emptied, so nothing of an earlier project is shown.
    static EngineDefForm fromProject(const thermo::input::ConfigFile& project);

    // The first problem a strict apply refuses, as its message; empty when
    // the form can be written.
    QString check() const;

    // Writes the form into the project (no checks: empty fields write 0).
    void applyTo(thermo::input::ConfigFile& project) const;

    // True when applying would drop what the project holds beyond the page:
    // its cooling design or its feed system.
    static bool holdsDesignBeyondSizing(const thermo::input::ConfigFile& project);
};
