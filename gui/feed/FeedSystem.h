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
namespace performance {
class TheoreticalPerformance;
}

// Propellant feed system page (placeholder until the page itself is built):
// its two tabs.
class FeedSystem : public QFrame {
    Q_OBJECT
public:
    explicit FeedSystem(MainWindow* window);

    void loadFromConfig();
    void reset();
    // Everything is lent, not owned; a null chamber resets the page.
    void setAnalysisData(performance::TheoreticalPerformance* result, design::Chamber* chamber,
                         design::Nozzle* nozzle, design::thermal::Nozzle* thermal, bool SI);
    // 0 "Design Parameters", 1 "Operating Parameters".
    void showTab(int index);
    bool storeToConfig(bool strict);

signals:
    void runThermodynamicAnalysisSignal();

private:
    QTabWidget* tabs;
};
