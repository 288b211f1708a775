// The batch framework's Qt side: finished cases reach the GUI thread by a
// queued signal and are written there before they are counted; a Stop and
// an immediate Start leave no row of the old run in the new table; a page
// destroyed mid-run waits for its runners.
#include "BatchDriver.h"
#include "CaseQueue.h"
#include "GuiHelpers.h"
#include "GuiTest.h"
#include "LibInterface.h"
#include "ResultsModel.h"

#include "input/ConfigFile.h"
#include "performance/EntryPoints.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

namespace {

// Cases are row numbers; each row's cells name the run that made them and
// the thread that delivered them.
class CountingBatch : public Batch {
public:
    CountingBatch() : driver(*this, model, bar) {}
    ~CountingBatch() override { driver.shutdown(queue.drop()); }

    void begin(int cases, const QString& label)
    {
        driver.prepare();
        std::vector<int> rows;
        for (int i = 0; i < cases; ++i) rows.push_back(i);
        queue.fill(rows);
        runLabel = label;
        clearTableModel(&model);
        model.appendColumn("run");
        model.appendColumn("case");
        for (int i = 0; i < cases; ++i) ResultsModel::appendRow(&model, {label, "queued"});
        driver.start(rows.size(), *libInterface->config);
    }

    bool next(BatchRunner* runner) override
    {
        int row;
        if (!queue.take(row)) return false;
        runner->row = row;
        return true;
    }
    void done(BatchRunner* runner) override
    {
        if (QThread::currentThread() != qApp->thread()) ++onWorkers;
        driver.deliver(*runner, {QString(), runLabel + (runner->performance ? " solved" : " failed")});
    }
    void failed(BatchRunner*) override {}

    batch::CaseQueue<int> queue;
    ResultsModel model{false};
    QProgressBar bar;
    BatchDriver driver;
    QString runLabel; // fixed while a run's runners live
    std::atomic<int> onWorkers{0};
};

} // namespace

class BatchDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsArriveOnTheGuiThreadBeforeTheyCount();
    void stopThenStartLeavesNoOldRow();
    void destroyingMidRunWaitsForTheRunners();
};

void BatchDriverTest::initTestCase()
{
    loadThermodynamicsDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
    loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
    libInterface->loadProject(guitest::sourcePath("gui/results/tests/example8.cfg").toUtf8().constData());
}

void BatchDriverTest::rowsArriveOnTheGuiThreadBeforeTheyCount()
{
    CountingBatch batch;
    batch.driver.setProcessorCount(4);
    QSignalSpy finished(&batch.driver, &BatchDriver::finished);
    batch.begin(12, "first");
    QCOMPARE(batch.driver.runnerCount(), std::size_t(3));
    QVERIFY(batch.driver.isRunning());
    QCOMPARE(batch.bar.maximum(), 12);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(batch.bar.value(), 12);
    QCOMPARE(batch.onWorkers.load(), 12);
    for (int row = 0; row < 12; ++row) {
        QCOMPARE(batch.model.data(batch.model.index(row, 0)).toString(), QString("first")); // null cell kept
        QCOMPARE(batch.model.data(batch.model.index(row, 1)).toString(), QString("first solved"));
    }
}

void BatchDriverTest::stopThenStartLeavesNoOldRow()
{
    CountingBatch batch;
    batch.driver.setProcessorCount(8);
    QSignalSpy finished(&batch.driver, &BatchDriver::finished);
    batch.begin(200, "old");
    QTest::qWait(5);
    batch.driver.stop(batch.queue.drop());
    // Start at once: the old run's late rows are still queued for the GUI
    // thread, or still being solved.
    batch.begin(5, "new");
    QVERIFY(finished.wait(60000) || finished.count() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!batch.driver.isRunning(), 60000);
    QCoreApplication::processEvents();
    QCOMPARE(batch.model.rowCount(), 5);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(batch.model.data(batch.model.index(row, 1)).toString(), QString("new solved"));
    QCOMPARE(batch.bar.value(), 5);
    QCOMPARE(batch.driver.progress().finished(), std::size_t(5));
}

void BatchDriverTest::destroyingMidRunWaitsForTheRunners()
{
    auto batch = std::make_unique<CountingBatch>();
    batch->driver.setProcessorCount(8);
    batch->begin(100, "doomed");
    QTest::qWait(2);
    batch.reset(); // must wait for the seven runners, which still call done()
    QCoreApplication::processEvents();
}

ZORVAN_GUI_TEST_MAIN(BatchDriverTest)
#include "BatchDriverTest.moc"
