#include "BatchDriver.h"

#include "ResultsModel.h"

#include <QProgressBar>

BatchDriver::BatchDriver(Batch& batch, ResultsModel& model, QProgressBar& progress, QObject* parent)
    : QObject(parent), batch_(batch), model_(model), progressBar_(progress)
{
    // Queued even when delivered on the GUI thread, so rows always arrive
    // in the same way and after the slot that started the run has returned.
    connect(this, &BatchDriver::dataChanged, this, &BatchDriver::tick, Qt::QueuedConnection);
}

BatchDriver::~BatchDriver()
{
    runners_.clear();
}

void BatchDriver::prepare()
{
    runners_.clear();
}

std::size_t BatchDriver::start(std::size_t cases, thermo::input::ConfigFile& project)
{
    const int runId = progress_.begin(cases);
    announced_ = false;
    progressBar_.setRange(0, static_cast<int>(cases));
    progressBar_.setValue(0);
    const std::size_t n = runners_.start(batch_, project, cases, runId);
    finishIfDone(); // a run without cases is over at once
    return n;
}

void BatchDriver::deliver(const BatchRunner& runner, const QStringList& cells)
{
    emit dataChanged(runner.runId, runner.row, cells);
}

void BatchDriver::stop(std::size_t dropped)
{
    progress_.stop(dropped);
    progressBar_.setValue(progressBar_.maximum());
    finishIfDone();
}

void BatchDriver::shutdown(std::size_t dropped)
{
    stop(dropped);
    runners_.clear();
}

void BatchDriver::tick(int runId, int row, const QStringList& cells)
{
    if (!progress_.count(runId)) return; // a late case of an earlier run
    if (row >= 0 && row < model_.rowCount()) {
        for (int column = 0; column < cells.size() && column < model_.columnCount(); ++column)
            if (!cells[column].isNull()) model_.setData(model_.index(row, column), cells[column]);
        model_.refresh();
    }
    if (!progress_.isStopped()) progressBar_.setValue(static_cast<int>(progress_.finished()));
    finishIfDone();
}

void BatchDriver::finishIfDone()
{
    if (announced_ || progress_.isRunning()) return;
    announced_ = true;
    if (!progress_.isStopped()) progressBar_.setValue(progressBar_.maximum());
    emit finished();
}
