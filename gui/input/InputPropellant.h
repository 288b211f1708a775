#pragma once

#include <QFrame>

class MainWindow;
class QTreeWidget;

// Propellant page (placeholder until the page itself is built): lists the
// project's propellant components. In strict mode a propellant without
// components is refused.
class InputPropellant : public QFrame {
    Q_OBJECT
public:
    InputPropellant(MainWindow* window, bool express);

    void loadFromConfig();
    bool applyToConfig(bool strict);

private:
    QTreeWidget* components;
};
