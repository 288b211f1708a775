#pragma once

// The options of the contour exports and the two small dialogs that ask for
// them ("DXF export settings", "ASCII export settings"). The options are
// plain values kept in the preferences groups "DXF_Export" and
// "ASCII_Export"; the dialogs only show and edit them.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;

// units: 0 millimetres, 1 inches, -1 none chosen (read from a stored value
// that is neither).
struct DxfOptions {
    bool halfContour = false;
    int units = 0;
    bool dimensions = true;
    bool block = false;
    bool simplified = false;

    // The stored options; the units default to those of the report.
    static DxfOptions load(bool SI);
    void save() const;
};

struct AsciiOptions {
    int units = 0;
    bool simplified = false;
    bool uniformGrid = false;
    // Fraction of the total length; 0 unless the grid is uniform.
    double gridStep = 0;

    static AsciiOptions load(bool SI);
    // Writes every key; "gridStep" only while the grid is uniform, and
    // removes it otherwise.
    void save() const;
};

class DXFSettings : public QDialog {
    Q_OBJECT
public:
    explicit DXFSettings(bool SI, QWidget* parent = nullptr);
    DxfOptions options;

public slots:
    void ok();
    void cancel();

private:
    QComboBox* units;
    QCheckBox *dimensions, *halfContour, *simplified, *block;
};

class ASCIISettings : public QDialog {
    Q_OBJECT
public:
    explicit ASCIISettings(bool SI, QWidget* parent = nullptr);
    AsciiOptions options;

public slots:
    void ok();
    void cancel();
    void toggle();

private:
    QComboBox* units;
    QCheckBox* simplified;
    QRadioButton *nonUniform, *uniform;
    QLabel* stepLabel;
    QDoubleSpinBox* step;
};
