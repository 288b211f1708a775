#pragma once

#include <QFrame>

class MainWindow;
class QTabWidget;

// Nozzle flow model page (placeholder until the page itself is built): its
// two tabs, so that the frame can select them.
class ThermoModel : public QFrame {
    Q_OBJECT
public:
    explicit ThermoModel(MainWindow* window);

    void loadFromConfig();
    bool applyToConfig(bool strict);
    void updateChamberSpecButtons();
    // 0 "Nozzle conditions", 1 "Nozzle Shape and Efficiencies".
    void showTab(int index);

public slots:
    // The extra nozzle stations, edited in their own dialog.
    void sections();

private:
    QTabWidget* tabs;
};
