#pragma once

#include <QFrame>

class MainWindow;
class QTabWidget;
namespace design {
class Chamber;
class Nozzle;
namespace thermal {
class Nozzle;
}
} // namespace design

// Thermal analysis page (placeholder until the page itself is built): its
// three tabs; it holds no thermal result yet.
class ThermalAnalysis : public QFrame {
    Q_OBJECT
public:
    explicit ThermalAnalysis(MainWindow* window);

    void loadFromConfig();
    // Settings group "ThermalAnalysis".
    void loadSettings();
    void saveSettings();
    void reset();
    // The geometry is lent by the chamber page; a null nozzle resets the page.
    void setAnalysisData(design::Chamber* chamber, design::Nozzle* nozzle, bool SI);
    void showChamberLengths(design::Chamber* chamber, design::Nozzle* nozzle, bool SI);
    // 0 "Heat Transfer Parameters", 1 "Thrust Chamber Cooling", 2 "Thermal Analysis".
    void showTab(int index);
    bool storeToConfig(bool strict);
    // The held result of the last cooling analysis; null when there is none.
    design::thermal::Nozzle* thermalResult();

signals:
    void runThermodynamicAnalysisSignal();

private:
    QTabWidget* tabs;
};
