#pragma once

#include "BatchRowsLayout.h"

#include <QObject>
#include <QString>

class BatchParam;
class QCheckBox;
class QSettings;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

// A batch page whose rows plot: the row's Plot menu asks the page (the
// row's Qt parent) for one quantity against the row's parameter.
class BatchPlots {
public:
    enum Quantity { SpecificImpulse, ChamberTemperature, CharacteristicVelocity, ThrustCoefficient };
    virtual ~BatchPlots() = default;
    virtual void plotQuantity(BatchParam* row, Quantity quantity) = 0;
};

// One variable-parameter row of a batch page: check box, start, stop and
// step fields, a unit box and a Plot button, placed in a grid row. Types:
// 0 component ratio, 1 chamber pressure, 2 nozzle inlet conditions, 3 nozzle
// exit conditions (above 3: no unit box). The type is also the row's
// settings sub-group and the plotted parameter's column. The widgets are
// named after the type ("ratioSweep", "ratioSweepStart", "ratioSweepStop",
// "ratioSweepStep", "ratioSweepUnit", "ratioSweepPlot"; then "pressure",
// "inlet", "exit"), so that tests and screenshots find them wherever the
// page places them.
class BatchParam : public QObject {
    Q_OBJECT
public:
    BatchParam(QObject* parent, int type, const QString& label, int gridRow, QGridLayout* layout, int unitIndex);

    int getType() const { return type; }
    QString getLabel() const;
    // Swept: the check box is enabled and checked.
    bool isActive() const;
    // The fields' numbers (empty or unreadable text: 0).
    double getStart() const;
    double getStop() const;
    // The step field's number; when it is 0, a tenth of (stop - start).
    double getStep() const;
    // Unit box index; -1 without a unit box.
    int getUnit() const;
    // A disabled row cannot be checked; the fields follow the check box.
    void setParamDisabled(bool disabled);

    // Sub-group group/type: "checked", "start", "stop", "step", "unit".
    void loadSettings(const QString& group);
    void saveSettings(const QString& group) const;
    // The same into a store the page has open (at its top level), so that a
    // page's settings are written in one go.
    void saveSettings(QSettings& store, const QString& group) const;

    // Widgets, for the page and its tests.
    QCheckBox* checkBox() const { return check; }
    QLineEdit* startField() const { return start; }
    QLineEdit* stopField() const { return stop; }
    QLineEdit* stepField() const { return step; }
    QComboBox* unitBox() const { return unit; }
    QPushButton* plotButton() const { return plot; }
    BatchRowParts parts() const;

public slots:
    void toggle();
    void plotIs();
    void plotTc();
    void plotCstar();
    void plotCf();

private:
    void plotQuantity(BatchPlots::Quantity quantity);
    void enableFields(bool enabled);

    int type;
    QCheckBox* check;
    QLineEdit* start;
    QLineEdit* stop;
    QLineEdit* step;
    QComboBox* unit = nullptr;
    QPushButton* plot;
};
