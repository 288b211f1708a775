#pragma once

#include <QFrame>

class MainWindow;
class QComboBox;
class QLineEdit;

// Engine definition page (placeholder until the page itself is built): the
// chamber pressure of the project, enough for the frame's load, apply and
// mode-switch sequences.
class InputEngineDef : public QFrame {
    Q_OBJECT
public:
    explicit InputEngineDef(MainWindow* window);

    void loadFromConfig();
    // Strict: a missing or zero chamber pressure is refused with a warning.
    bool applyToConfig(bool strict);
    // No name, no description and no chamber pressure.
    bool isEmpty();
    bool isEngineSizeChecked();
    bool isThermalAnalysisChecked();
    bool isFeedSystemChecked();

private:
    QLineEdit* pressureEdit;
    QComboBox* pressureUnit;
};
