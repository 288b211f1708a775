#pragma once

#include "BatchRowsLayout.h"

#include <QObject>
#include <QString>

class QComboBox;
class QDoubleValidator;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSettings;

namespace thermo {
namespace input {
class Propellant;
}
} // namespace thermo

// One species row of the propellant composition page: the species whose
// mass fraction is swept, the start, stop and step of the sweep, the
// replacement that takes up the difference and the row's Plot menu. Its
// Qt parent is the page, which it asks for its plots.
class BatchPropellantComponent : public QObject {
    Q_OBJECT
public:
    // The row's widgets in grid row gridRow (2 to 5) of the page's grid;
    // gridRow - 1 is the row's ordinal 1 to 4.
    BatchPropellantComponent(QObject* page, int gridRow, QGridLayout* layout);

    // The row offers the list of propellant its kind addresses (a mixture,
    // the oxidizer, the fuel); fewer than two components leave it disabled.
    void fillComponents(const thermo::input::Propellant& propellant, int rowKind);
    // The sum of both chosen species' fractions in the current project
    // becomes the top of the fields, and a range that does not fit is
    // proposed anew.
    void updateLimits();

    // Settings sub-group: the ordinal as decimal text.
    void loadSettings(QSettings& store);
    void saveSettings(QSettings& store) const;

    int ordinal() const { return gridRow - 1; }
    int rowKind() const { return kind; }
    // A species is chosen in an enabled row.
    bool isActive() const;
    QString species() const;
    QString replacement() const;
    double getStart() const;
    double getStop() const;
    // The step field, or a tenth of the range when it is 0 or empty.
    double getStep() const;
    // The most the species may take (the top of the fields).
    double limit() const;
    // True when the species combo lists at least one species.
    bool hasList() const;
    BatchRowParts parts() const;

public slots:
    void toggle();
    void changeIndex1();
    void changeIndex2();
    void plotIs();
    void plotTc();
    void plotCstar();
    void plotCf();

private:
    void plot(int column, int secondColumn);
    void setLimit(double limit);

    const int gridRow;
    QComboBox* speciesBox;
    QLineEdit* startEdit;
    QLineEdit* stopEdit;
    QLineEdit* stepEdit;
    QComboBox* replacementBox;
    QPushButton* plotButton;
    int kind = -1;
};
