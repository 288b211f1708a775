#pragma once

#include <QFrame>

class MainWindow;
class QTabWidget;
namespace design {
class Chamber;
class Nozzle;
} // namespace design
namespace performance {
class TheoreticalPerformance;
}

// Chamber size and geometry page (placeholder until the page itself is
// built): its two tabs and the sized chamber and nozzle it owns (none yet).
class CombustionChamber : public QFrame {
    Q_OBJECT
public:
    explicit CombustionChamber(MainWindow* window);

    bool applyToConfig(bool strict);
    void clearResults();
    void loadFromConfig();
    // The result is not owned; null clears the results.
    void setPerformance(performance::TheoreticalPerformance* result, bool SI);
    // 0 "Design Parameters", 1 "Size and Geometry".
    void showTab(int index);

    // The last sizing, owned by the page; null before one.
    design::Chamber* chamber = nullptr;
    design::Nozzle* nozzle = nullptr;

signals:
    void runThermodynamicAnalysisSignal();

private:
    QTabWidget* tabs;
};
