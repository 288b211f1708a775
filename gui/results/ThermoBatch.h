#pragma once

#include "BatchControls.h"
#include "BatchParam.h"
#include "BatchRowCells.h"
#include "CaseQueue.h"
#include "NestedCases.h"
#include "ResultsFrame.h"

#include "Batch.h"

#include <QCursor>
#include <QFrame>
#include <QList>

#include <array>
#include <memory>

class BatchDriver;
class BatchRowsLayout;
class PageHost;
class QCheckBox;
class QwtPlotCurve;
class ResultsModel;

// The nested analysis page: the current project run over a grid of up to
// four swept inputs (component ratio, chamber pressure, nozzle inlet and
// exit), every combination one case on a worker thread, one results row per
// case in grid order (ratio slowest, exit fastest). The grid, the case
// writing and the reading of results are plain functions (batch/NestedCases.h);
// the runners and the delivery of rows are the batch framework's.
class ThermoBatch : public QFrame, public Batch, public ResultsFrame, public BatchPlots {
    Q_OBJECT
public:
    explicit ThermoBatch(PageHost* host);
    ~ThermoBatch() override;

    // The project changed: Start follows its nozzle-flow switch (never while
    // a run is on), the ratio row its ratio kind.
    void configChanged();
    // Settings group "NestedAnalysis".
    void loadSettings();
    void saveSettings();

    // Batch, on the runners' threads.
    bool next(BatchRunner* runner) override;
    void done(BatchRunner* runner) override;
    void failed(BatchRunner*) override {}

    // ResultsFrame.
    void toText(QString& out, bool selectedOnly) override;
    void toHtml(QString& out) override;
    bool hasResults() override;

    // Plots of one result column (and a second family from secondColumn, -1
    // for none) against the row's parameter.
    void plotQuantity(BatchParam* row, Quantity quantity) override;
    void plotResults(BatchParam* row, int column, int secondColumn);
    // One curve per combination of the other parameters, built from the
    // run's own grid, appended to curves.
    void makeCurves(const QString& title, int parameterColumn, int resultColumn, QList<QwtPlotCurve*>& curves);

    // For tests: the processor count the next start assumes (0: the system's).
    void setProcessorCount(unsigned processors);
    BatchParam* row(int type) const { return rows[type]; }
    ResultsModel* results() const { return model.get(); }
    BatchDriver& batchDriver() const { return *driver; }

signals:
    void runFinished();

public slots:
    void start();
    void stop();
    void print();
    void save();
    void resultsViewCopyAll();
    void resultsViewCopySelected();

private:
    bool readAxes(batch::NestedAxes& axes);
    void setColumns(const batch::NestedAxes& axes);
    void addPlaceholderRows(const std::vector<ThermoBatchVariables>& cases);
    void setRunning(bool running);
    void finish();
    bool isSI() const;

    PageHost* host;
    std::array<BatchParam*, 4> rows{};
    QCheckBox* estimatedBox;
    BatchRowsLayout* rowsLayout = nullptr; // owned by its grid
    std::unique_ptr<ResultsModel> model;
    BatchControls controls;
    QCursor savedCursor;

    batch::CaseQueue<ThermoBatchVariables> queue;
    // Fixed while runners live; a row whose correction factors fail is failed.
    BatchRowOptions options{false, true, FactorFailure::failRow, {}, {}};
    std::array<std::vector<double>, 4> gridLevels; // each level's values in the last run
    bool optimalRun = false;                       // its ratio was searched per case
    std::unique_ptr<BatchDriver> driver;
};
