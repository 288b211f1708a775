#pragma once

#include "NozzleFlowForm.h"

#include <QFrame>

#include <vector>

class PageHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The nozzle flow model page: whether and how the nozzle flow is calculated
// (inlet, exit, freezing, extra stations), the efficiencies, the ambient and
// throttle settings of the off-design analyses and the flow effects. What it
// shows is a NozzleFlowForm; the rules of loading and applying live there.
class ThermoModel : public QFrame {
    Q_OBJECT
public:
    explicit ThermoModel(PageHost* host);

    void loadFromConfig();
    // Strict: the whole page is checked before anything is written; a
    // refused page shows its warning and leaves the project as it was.
    bool applyToConfig(bool strict);
    // The "Chamber spec" links make sense only once the project sizes the chamber.
    void updateChamberSpecButtons();
    // 0 "Nozzle conditions", 1 "Nozzle Shape and Efficiencies", 2 "Ambient condition / Throttle settings".
    void showTab(int index);
    // Empties the page; the calculation switch and the delivered boxes keep their state.
    void clearForm();

    // The page as plain values, and back.
    NozzleFlowForm form() const;
    void showForm(const NozzleFlowForm& form);

public slots:
    // Enables the value fields of the chosen items.
    void toggle();
    // Keeps the nozzle flow calculated while the engine page sizes the chamber.
    void resetCalculateNozzleFlow();
    // The extra nozzle stations, edited in their own dialog.
    void sections();

private:
    bool engineSizeChecked() const;

    PageHost* host;
    QTabWidget* tabs;
    QGroupBox* calculateGroup;

    QGroupBox* inletGroup;
    QRadioButton *massFluxChoice, *contractionChoice;
    QLineEdit *massFluxEdit, *contractionEdit;
    QComboBox* massFluxUnit;

    QRadioButton *exitPressureChoice, *exitAreaChoice, *exitPressureRatioChoice;
    QLineEdit *exitPressureEdit, *exitAreaEdit, *exitPressureRatioEdit;
    QComboBox* exitPressureUnit;

    QGroupBox* freezingGroup;
    QRadioButton *freezingPressureChoice, *freezingAreaChoice;
    QLineEdit *freezingPressureEdit, *freezingAreaEdit;

    QRadioButton *estimatedReactionChoice, *predefinedReactionChoice;
    QLineEdit* reactionEdit;
    QRadioButton *estimatedBellChoice, *bellLengthChoice, *bellEfficiencyChoice, *coneChoice;
    QLineEdit *bellLengthEdit, *bellEfficiencyEdit, *coneEdit;

    QCheckBox *multiphaseBox, *ionsBox, *separationBox;

    QGroupBox* ambientGroup;
    QRadioButton *ambientFixedChoice, *ambientRangeChoice;
    QLineEdit *ambientFixedEdit, *ambientMinEdit, *ambientMaxEdit;
    QComboBox *ambientFixedUnit, *ambientMinUnit, *ambientMaxUnit;
    QCheckBox* ambientDelivered;

    QGroupBox* throttleGroup;
    QRadioButton *throttleFixedChoice, *throttleRangeChoice;
    QLineEdit *throttleFixedEdit, *throttleMinEdit, *throttleMaxEdit;
    QCheckBox* throttleDelivered;

    std::vector<QWidget*> chamberSpecWidgets;
};
