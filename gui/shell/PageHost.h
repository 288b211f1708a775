#pragma once

class QString;

// What a page asks of the window that hosts it: the unit preference of the
// running program, the analysis, the pages its buttons lead to, and the
// status line. The main window implements it and hands itself to each page
// at construction; a page made on its own (the express page's propellant
// form, a test) gets none and offers no such buttons' effect.
class PageHost {
public:
    // true: results in SI units; false: U.S. customary units. The preference
    // as the user last chose it, which reaches the settings store only when
    // the window writes its settings.
    virtual bool outputMetricSystem() const = 0;

    virtual void runThermodynamicAnalysis() = 0;
    virtual void applyAmbientConditions() = 0;
    virtual void applyThrottling() = 0;

    virtual void showNozzleConditionsPage() = 0;
    virtual void showNozzleEfficiencyPage() = 0;
    virtual void showChamberCpecificationPage() = 0;
    virtual void showThermalAnalysisPage() = 0;
    virtual void showFeedSystemPage() = 0;

    // Whether the engine definition page sizes the engine; the nozzle flow
    // page then keeps its flow calculation on.
    virtual bool isEngineSizeChecked() const = 0;
    // The engine definition page's sizing switch was clicked: the nozzle flow
    // page turns its flow calculation back on where sizing needs it.
    virtual void engineSizingClicked() = 0;
    // A message on the window's status line, until the next one.
    virtual void showStatusMessage(const QString& text) = 0;

protected:
    ~PageHost() = default;
};
