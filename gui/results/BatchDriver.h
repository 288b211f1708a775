#pragma once

#include "BatchRunners.h"
#include "RunProgress.h"

#include <QObject>
#include <QStringList>

class QProgressBar;
class ResultsModel;

// The Qt side of a batch page's runs (the framework's header comment in
// batch/Batch.h shows a page's whole use of it): starts and ends the
// runners, carries each finished case's row from its worker thread to the
// GUI thread by a queued signal, writes it into the results model there and
// only then counts it on the progress bar. Rows of an older run are dropped
// unwritten. Destroying the driver waits for every runner; a page calls
// shutdown() first thing in its destructor, while its Batch part still
// exists for the runners that are finishing.
class BatchDriver : public QObject {
    Q_OBJECT
public:
    BatchDriver(Batch& batch, ResultsModel& model, QProgressBar& progress, QObject* parent = nullptr);
    ~BatchDriver() override;

    // Stands in for the system's processor count (tests; 0: the system's).
    void setProcessorCount(unsigned processors) { runners_.setProcessorCount(processors); }

    // Before the cases of a new run are queued: waits for the runners of
    // the last run and destroys them, so none of them can take a new case.
    void prepare();
    // After the cases are queued and their placeholder rows added: a new
    // run of `cases` cases, the progress bar at 0 of cases, and the runners
    // on copies of project. Returns how many runners were started.
    std::size_t start(std::size_t cases, thermo::input::ConfigFile& project);
    // From Batch::done, on the runner's thread: the case's row. A null
    // QString leaves its cell as it is (the placeholder).
    void deliver(const BatchRunner& runner, const QStringList& cells);
    // The page stopped the run, taking `dropped` cases off its queue: the
    // progress bar goes to its maximum and the run ends when the cases in
    // the runners' hands have reported (finished() then).
    void stop(std::size_t dropped);
    // stop(dropped), then waits for and destroys every runner.
    void shutdown(std::size_t dropped);

    // A run is on until every case it will report has been written.
    bool isRunning() const { return progress_.isRunning(); }
    const batch::RunProgress& progress() const { return progress_; }
    std::size_t runnerCount() const { return runners_.size(); }

signals:
    // Emitted on a runner's thread; reaches tick() queued.
    void dataChanged(int runId, int row, const QStringList& cells);
    // On the GUI thread, once per run, when its last case has been written
    // (also right away when a stop leaves no case in hand).
    void finished();

private slots:
    void tick(int runId, int row, const QStringList& cells);

private:
    void finishIfDone();

    Batch& batch_;
    ResultsModel& model_;
    QProgressBar& progressBar_;
    batch::BatchRunners runners_;
    batch::RunProgress progress_;
    bool announced_ = true; // finished() sent for the current run
};
