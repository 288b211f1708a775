#pragma once

#include <QFrame>
#include <QList>

class AltitudePerformance;
class QLabel;
class QTreeView;
class ResultsModel;
class ThrottlingPerformance;
namespace design {
class Chamber;
}
namespace performance {
class TheoreticalPerformance;
class ThrottlingPerformance;
namespace efficiency {
class CorrectionFactors;
}
} // namespace performance

// Chamber performance results page (placeholder until the page itself is
// built): holds the last analysis and its altitude and throttle points, and
// shows c* and the vacuum specific impulse in the theoretical-performance
// table that the express page copies.
class ThermoPerformance : public QFrame {
    Q_OBJECT
public:
    ThermoPerformance();
    ~ThermoPerformance() override;

    // Releases the held result, its correction factors and every point and
    // empties the tables.
    void clearResults();
    // Takes over the result (releasing the previous one).
    void setPerformance(performance::TheoreticalPerformance* result, bool SI);
    void setMixtureRatioLabels(double ratio);
    void showResults();

    void clearAltitudePerformance();
    // The page takes over the point.
    void addAltitudePerformance(AltitudePerformance* point);
    void showAltitudePerformance(design::Chamber* chamber, bool delivered);
    void clearThrottlingPerformance();
    void addThrottlingPerformance(ThrottlingPerformance* point);
    void showThrottlingPerformance(design::Chamber* chamber, bool delivered);

    // Settings group "ThermalPerformance".
    void loadSettings();
    void saveSettings();

    // Theoretical (ideal) performance: "Parameter", "Sea level", "Optimum
    // expansion", "Vacuum", "Unit".
    ResultsModel* specificModel;
    // The shown analysis, owned; null when there is none.
    performance::TheoreticalPerformance* performance = nullptr;
    performance::efficiency::CorrectionFactors* correctionFactors = nullptr;
    QList<AltitudePerformance*> altitudePoints;
    QList<ThrottlingPerformance*> throttlingPoints;
    bool outputSI = true;

public slots:
    void print();

private:
    QLabel* idealLabel;
    QTreeView* specificView;
};
