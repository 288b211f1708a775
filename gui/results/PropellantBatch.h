#pragma once

#include "Batch.h"
#include "BatchDriver.h"
#include "BatchControls.h"
#include "BatchParam.h"
#include "BatchRowCells.h"
#include "ResultsFrame.h"
#include "batch/CaseQueue.h"
#include "batch/PropellantCases.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class BatchPropellantComponent;
class BatchRowsLayout;
class PageHost;
class QCheckBox;
class QTreeView;
class QwtPlotCurve;
class ResultsModel;

namespace thermo {
namespace input {
class Propellant;
}
} // namespace thermo

// The propellant composition analysis page ("Propellant Analysis"): the
// current project run many times with the mixture ratio swept over a range
// and, in up to four species rows, the mass fraction of one species swept
// while its replacement takes up the difference. Every combination is one
// case, worked off by the batch runners, each on its own project copy; each
// finished case fills one row of the results table.
class PropellantBatch : public QFrame, public Batch, public ResultsFrame, public BatchPlots {
    Q_OBJECT
public:
    explicit PropellantBatch(PageHost* host);
    // Stops the run and waits for its runners before anything goes.
    ~PropellantBatch() override;

    // The project changed or the page is shown: Start, the ratio row and
    // the species rows follow the project.
    void configChanged();
    // Settings group "PropellantAnalysis".
    void loadSettings();
    void saveSettings();

    // Batch, on the runners' threads.
    bool next(BatchRunner* runner) override;
    void done(BatchRunner* runner) override;
    void failed(BatchRunner* runner) override;

    // ResultsFrame.
    void toText(QString& out, bool selectedOnly) override;
    void toHtml(QString& out) override;
    bool hasResults() override;

    // The plot one row's Plot menu asks for: a BatchParam row plots against
    // the mixture ratio, a species row against its species' mass fraction;
    // secondColumn -1 for a single quantity.
    void plotResults(QObject* row, int column, int secondColumn);
    // The ratio row's Plot menu.
    void plotQuantity(BatchParam* row, Quantity quantity) override;

    // Tests: the processor count the runner count follows (0: the system's).
    void setProcessorCount(unsigned processors);
    bool isRunning() const;
    // The driver of the runs (its progress, its "Stopped after ..." text).
    BatchDriver& batchDriver() const { return *driver; }
    ResultsModel& results() const { return *resultsModel; }
    QTreeView* view() const { return controls.view; }

signals:
    // A run has ended (its last case written, or stopped with nothing left).
    void runFinished();

public slots:
    void start();
    void stop();
    void print();
    void save();
    void resultsViewCopyAll();
    void resultsViewCopySelected();

private slots:
    void finished();

private:
    struct Run;
    // The checks of start; false after the warning that refused it.
    bool checkInputs(Run& run);
    void setRunning(bool running);
    void setHeaders(const Run& run);
    void appendPlaceholders(const std::vector<batch::PropellantBatchVariables>& cases);
    // One set of curves (a quantity's optimum-expansion or vacuum values) of
    // the chosen grouping; returns the x-axis title.
    QString makeCurves(const QString& name, int column, QList<QwtPlotCurve*>& curves, int ordinal) const;
    bool isMetric() const;

    PageHost* host;
    BatchParam* ratioRow;
    std::array<BatchPropellantComponent*, batch::speciesRowCount> speciesRows{};
    QCheckBox* estimatedBox;
    BatchRowsLayout* rowsLayout = nullptr; // owned by its grid
    std::unique_ptr<ResultsModel> resultsModel;
    BatchControls controls;

    batch::CaseQueue<batch::PropellantBatchVariables> queue;
    // What the runners read during a run, fixed when it starts (workers read
    // no widget and not the current project).
    std::unique_ptr<const thermo::input::Propellant> original;
    // A row whose correction factors fail shows the ideal performance.
    BatchRowOptions rowOptions{false, true, FactorFailure::idealRow, {}, {}};

    // What the last run left for the plots.
    int ratioCount = 0;
    std::array<int, batch::speciesRowCount> speciesCaseCounts{};
    std::vector<batch::PropellantBatchVariables> runCases;
    bool runOptimized = false;

    Qt::CursorShape savedCursor = Qt::ArrowCursor;
    // Last, so it goes first: it waits for the runners, which use the rest.
    std::unique_ptr<BatchDriver> driver;
};
