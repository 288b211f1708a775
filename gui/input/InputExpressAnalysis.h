#pragma once

#include "ShownNumbers.h"

#include <QFrame>

class InputPropellant;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTreeView;
class ResultsModel;

// The express analysis page: chamber pressure, the propellant (the compact
// propellant page) and one nozzle exit condition on one screen, and under
// them the engine performance, copied from the performance results page's
// theoretical-performance table after each run.
class InputExpressAnalysis : public QFrame {
    Q_OBJECT
public:
    // performanceModel belongs to the results page and is only read.
    explicit InputExpressAnalysis(ResultsModel* performanceModel);
    ~InputExpressAnalysis() override;

    void loadFromConfig();
    // Writes the page into the project; strict refuses an incomplete page
    // with a warning before anything is written.
    bool applyToConfig(bool strict);
    // Copies the performance table into the page's own table.
    void refreshResults();
    void clear();

    // For tests and screenshots.
    InputPropellant* propellantPage() const { return propellant; }
    ResultsModel* results() const { return resultsModel; }

public slots:
    void toggle();

private:
    // The first problem of a strict apply, shown; false when there is one.
    bool checkPage();

    QLineEdit* pressureEdit;
    QComboBox* pressureUnit;
    InputPropellant* propellant;
    QGroupBox* exitGroup;
    QRadioButton* areaRatioChoice;
    QLineEdit* areaRatioEdit;
    QRadioButton* exitPressureChoice;
    QLineEdit* exitPressureEdit;
    QComboBox* exitPressureUnit;
    QRadioButton* pressureRatioChoice;
    QLineEdit* pressureRatioEdit;
    ResultsModel* performanceModel;
    ResultsModel* resultsModel;
    QTreeView* resultsView;
    ShownNumbers shownNumbers;
};
