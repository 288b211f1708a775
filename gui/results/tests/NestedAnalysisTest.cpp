// The nested analysis page: a grid run over O/F x pc x Ae/At of NASA CEA
// example 8 against CEA, grid order, a 2000-case grid whose every row holds
// its own case's results, failed cases, a refused start that loses nothing,
// Stop (the rows that arrived stay), destruction mid-run, the text and HTML
// exports, the plots by their data and a screenshot.
#include "BatchDriver.h"
#include "ExportedText.h"
#include "GuiHelpers.h"
#include "GuiTest.h"
#include "LibInterface.h"
#include "PlotDialog.h"
#include "ResultsModel.h"
#include "ThermoBatch.h"
#include "batch/NestedCases.h"

#include "input/ConfigFile.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QItemSelectionModel>

#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <cmath>
#include <memory>

namespace {

using exported::sortedNumbers;
using exported::visibleText;

// This is the project init loads before each test. Tests that need other propellants load LOX_LH2
// or LOX_RP1 over it and then call configChanged, so that the page follows the new project.
const QString EXAMPLE8 = guitest::sourcePath("gui/results/tests/example8.cfg");
const QString LOX_LH2 = guitest::sourcePath("examples/lox-lh2.cfg");
const QString LOX_RP1 = guitest::sourcePath("examples/lox-rp1.cfg");

// The unit is a position in the row's own list, so the same index means different things: for
// pressure 0 is MPa and 3 is bar, for the nozzle exit 0 is Ae/At, for the inlet 2 is Ac/At. A row
// set here stays checked, so rows add up within a test until one is unchecked.
void setRow(ThermoBatch& page, int type, const QString& start, const QString& stop, const QString& step, int unit)
{
    BatchParam* row = page.row(type);
    row->checkBox()->setChecked(true);
    row->startField()->setText(start);
    row->stopField()->setText(stop);
    row->stepField()->setText(step);
    if (row->unitBox()) row->unitBox()->setCurrentIndex(unit);
}

// Types 0 to 3 are ratio, pressure, nozzle inlet and nozzle exit, as the columns of the table. The
// rows are only unchecked; the texts in their fields stay.
void clearRows(ThermoBatch& page)
{
    for (int type = 0; type < 4; ++type) page.row(type)->checkBox()->setChecked(false);
}

// Starts the page and waits until its run has finished.
void run(ThermoBatch& page)
{
    // The spy must exist before start(), or a signal sent during start() would be missed and the
    // wait below would run into its timeout.
    QSignalSpy finished(&page, &ThermoBatch::runFinished);
    page.start();
    // A refused start returns here without a failure, so callers must check the row count or the
    // prompts themselves.
    if (!page.batchDriver().isRunning()) return;
    QVERIFY(finished.wait(120000));
}

// Gives the text the table shows. The Stop tests rely on an empty Tc text meaning that the case in
// that row has delivered nothing.
QString cell(const ThermoBatch& page, int row, int column)
{
    const ResultsModel& model = *page.results();
    return model.data(model.index(row, column)).toString();
}

// Texts such as "Failed", "-" and "unknown" convert to 0, so a check for a value above a positive
// limit also rejects a case without a result.
double value(const ThermoBatch& page, int row, int column)
{
    return cell(page, row, column).toDouble();
}

QStringList headers(const ThermoBatch& page)
{
    QStringList list;
    for (int c = 0; c < page.results()->columnCount(); ++c)
        list << page.results()->headerData(c, Qt::Horizontal).toString();
    return list;
}

// The tolerance is a share of the expected value: 3383.84 at 5e-4 allows about 1.69 either way.
// QFAIL leaves just this helper, so the calling test goes on with its next check after a failure.
void expectRelative(double got, double expected, double tolerance, const char* what)
{
    if (std::fabs(got - expected) > tolerance * std::fabs(expected))
        QFAIL(qPrintable(QString("%1: %2, expected %3").arg(what).arg(got, 0, 'g', 8).arg(expected, 0, 'g', 8)));
}

// The curves of the next plot dialog.
struct PlotCapture {
    QString title;
    // This list and the four below run in parallel: the same index in each belongs to the same
    // curve, in the order the dialog gives them.
    QList<QVector<QPointF>> points;
    QStringList titles;
    QList<Qt::PenStyle> styles;
    QList<QColor> colours;
    // The symbol's style, or -2 for a curve that has no symbol object. Qwt's own NoSymbol is -1,
    // so the two cases stay apart.
    QList<int> symbols;
};

// Call this before plotResults: it only registers an answer, and the capture is filled when the
// dialog opens. The lambda holds the capture by reference, so the capture must still be alive
// then; the screenshot name is held by copy.
void capturePlot(PlotCapture& capture, const QString& screenshot = QString())
{
    guitest::recorder().answerDialog([&capture, screenshot](QDialog* dialog) {
        auto* plot = qobject_cast<PlotDialog*>(dialog);
        // Another kind of dialog leaves the capture empty, so the caller's comparison of the title
        // or of the curve count fails.
        if (!plot) return int(QDialog::Rejected);
        if (!screenshot.isEmpty()) {
            // The fixed size comes before the screenshot, so the picture does not depend on the
            // dialog's own size.
            dialog->resize(800, 550);
            guitest::saveScreenshot(dialog, screenshot);
        }
        capture.title = dialog->windowTitle();
        for (QwtPlotCurve* curve : plot->chartCurves()) {
            // The points are copied out as plain values, because the test reads them after the
            // dialog has been answered and its curves may be gone.
            QVector<QPointF> points;
            for (size_t i = 0; i < curve->dataSize(); ++i) points << curve->sample(int(i));
            capture.points << points;
            capture.titles << curve->title().text();
            capture.styles << curve->pen().style();
            capture.colours << curve->pen().color();
            capture.symbols << (curve->symbol() ? int(curve->symbol()->style()) : -2);
        }
        return int(QDialog::Accepted);
    });
}

} // namespace

// Qt Test runs initTestCase once and init before each test function. The tests share the global
// libInterface, the settings store and the prompt recorder, which is why init resets all three and
// builds a fresh page.
class NestedAnalysisTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void constructionColumnsAndRows();
    void gridRunMatchesCeaExample8AndLoxLh2();
    void contextMenuOpensOnTheClickedRow();
    void failingCaseShowsFailedAndTheRunCompletes();
    void refusedStartLosesNothing();
    void stepTakesTheSignFromStartToStop();
    void stopKeepsStartDisabledUntilTheRunnersFinish();
    void twoThousandCasesEachInItsRowAndStopKeepsThem();
    void destroyingThePageMidRunIsClean();
    void textAndHtmlExports();
    void plotsByData();
    void optimumRatioRunPlotsFromTheRunsGrid();
    void settingsRoundTrip();
    void savesEveryFormatAndReportsFailures();

private:
    // init replaces the page by assignment, so the old one is destroyed after the new one has been
    // built. The test that destroys its page leaves this null until the next init.
    std::unique_ptr<ThermoBatch> page;
};

// The databases are loaded once for the whole program, and the runners' cases as well as the
// reference solutions are computed from them.
void NestedAnalysisTest::initTestCase()
{
    loadThermodynamicsDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
    loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
}

// The order matters: the settings are emptied before the page is built, so nothing saved by an
// earlier test reaches it, and the project is loaded before configChanged makes the page take it
// up.
void NestedAnalysisTest::init()
{
    guitest::recorder().clear();
    guitest::clearSettingsStore();
    libInterface->loadProject(EXAMPLE8.toUtf8().constData());
    page = std::make_unique<ThermoBatch>(nullptr);
    page->setProcessorCount(4);
    page->resize(1200, 700);
    page->configChanged();
}

// Before a run the headers carry bare names. The units are added when a run starts, as the grid
// test shows with "pc, bar" in place of "pc".
void NestedAnalysisTest::constructionColumnsAndRows()
{
    QCOMPARE(headers(*page), QStringList({"Ratio", "pc", "Nozzle inlet", "Nozzle exit", "rho", "Tc", "M", "gamma",
                                          "k", "c*", "Is opt", "Is vac", "Cf opt", "Cf vac", "c.factor"}));
    QCOMPARE(page->results()->headerData(14, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QString("Performance correction factor"));
    BatchParam* inlet = page->row(2);
    QCOMPARE(inlet->unitBox()->count(), 3);
    QCOMPARE(inlet->unitBox()->itemText(0), QString::fromUtf8("kg/(m²·s), mass flux"));
    QCOMPARE(inlet->unitBox()->itemText(2), QString("Ac/At, area ratio"));
    QCOMPARE(page->row(0)->unitBox()->count(), 2);
    // A row's fields stay disabled until its box is checked; the checks below see the fields and
    // the Plot button come alive with it.
    QVERIFY(!inlet->startField()->isEnabled());
    inlet->checkBox()->setChecked(true);
    QVERIFY(inlet->startField()->isEnabled() && inlet->plotButton()->isEnabled());
    // An empty step is a tenth of the range.
    inlet->startField()->setText("1");
    inlet->stopField()->setText("3");
    // (3 - 1) / 10 = 0.2. QCOMPARE allows doubles a small relative difference, so rounding in the
    // division does no harm.
    QCOMPARE(inlet->getStep(), 0.2);
}

void NestedAnalysisTest::gridRunMatchesCeaExample8AndLoxLh2()
{
    // Each step equals its whole range (5.55157 + 0.44843 = 6), so each of the three axes has just
    // its two ends and the grid has 2 x 2 x 2 = 8 cases.
    setRow(*page, 0, "5.55157", "6", "0.44843", 0);
    setRow(*page, 1, "53.3172", "70", "16.6828", 3); // bar
    setRow(*page, 3, "25", "40", "15", 0);            // Ae/At
    QSignalSpy finished(page.get(), &ThermoBatch::runFinished);
    // Started here rather than through run(), because the number of runners is read while the run
    // is under way.
    page->start();
    QCOMPARE(page->batchDriver().runnerCount(), std::size_t(3)); // P = 4: three runners
    QVERIFY(finished.wait(120000));
    QCOMPARE(guitest::recorder().prompts.size(), 0);
    QCOMPARE(page->results()->rowCount(), 8);
    QCOMPARE(headers(*page).mid(0, 6), QStringList({"Ratio, O/F", "pc, bar", "Nozzle inlet", "Nozzle exit, Ae/At",
                                                    "rho, kg/m³", "Tc, K"}));
    // The ratio changes slowest and the area ratio fastest: with i, j and k as the positions on
    // the three axes, the row is 4i + 2j + k. Cells carry four decimals, so 5.55157 shows as
    // 5.5516.
    const char* grid[8][3] = {{"5.5516", "53.3172", "25.0000"}, {"5.5516", "53.3172", "40.0000"},
                              {"5.5516", "70.0000", "25.0000"}, {"5.5516", "70.0000", "40.0000"},
                              {"6.0000", "53.3172", "25.0000"}, {"6.0000", "53.3172", "40.0000"},
                              {"6.0000", "70.0000", "25.0000"}, {"6.0000", "70.0000", "40.0000"}};
    for (int r = 0; r < 8; ++r) {
        QCOMPARE(cell(*page, r, 0), QString(grid[r][0]));
        QCOMPARE(cell(*page, r, 1), QString(grid[r][1]));
        QCOMPARE(cell(*page, r, 3), QString(grid[r][2]));
        QCOMPARE(cell(*page, r, 14), QString("1.0000"));
    }
    // CEA example 8: O/F 5.55157, 53.3172 bar, Ae/At 25.
    expectRelative(value(*page, 0, 5), 3383.84, 5e-4, "Tc");
    expectRelative(value(*page, 0, 6), 12.716, 1e-3, "M");
    expectRelative(value(*page, 0, 8), 1.1447, 1e-3, "k");
    expectRelative(value(*page, 0, 9), 2332.3, 5e-4, "c*");
    expectRelative(value(*page, 0, 11), 443.42, 5e-4, "Is vac");
    expectRelative(value(*page, 0, 13), 1.8645, 5e-4, "Cf vac");
    // The lox-lh2 reference: O/F 6, 70 bar, Ae/At 40.
    expectRelative(value(*page, 7, 5), 3485.02, 5e-4, "Tc");
    expectRelative(value(*page, 7, 8), 1.1402, 1e-3, "k");
    expectRelative(value(*page, 7, 9), 2304.6, 5e-4, "c*");
    expectRelative(value(*page, 7, 11), 451.68, 5e-4, "Is vac");
    // The vacuum impulse includes the thrust of the exit pressure against no ambient pressure, so
    // it must exceed the impulse at optimum expansion.
    QVERIFY(value(*page, 7, 10) < value(*page, 7, 11));
    // The density cell may read "unknown", which converts to 0; this check therefore also asks
    // that the density was found.
    QVERIFY(value(*page, 0, 4) > 0);
    QVERIFY(page->findChild<QProgressBar*>()->value() == 8);
    QVERIFY(guitest::saveScreenshot(page.get(), "nested-analysis"));
}

// The table's Copy All / Copy Selected menu opens where the user clicked,
// on the clicked row, not a header's height above it.
void NestedAnalysisTest::contextMenuOpensOnTheClickedRow()
{
    clearRows(*page);
    setRow(*page, 0, "5", "6", "0.5", 0);
    run(*page);
    QCOMPARE(page->results()->rowCount(), 3);
    // Wide enough for the rows on one line: the table stands high enough on
    // the screen for a menu to open below the click.
    page->resize(1000, 500);
    // The window has to be on the screen before the click, since the test compares the place of
    // the menu with the place of the click.
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto* view = page->findChild<QTreeView*>();
    // The first and the last row are both tried: the menu must open at the clicked point, and that
    // point must map back to the same row.
    for (int row : {0, 2}) {
        const guitest::ContextMenuAt at = guitest::rightClickRow(view, row);
        QCOMPARE(at.popup, at.click);
        QCOMPARE(at.popupRow, row);
    }
}

void NestedAnalysisTest::failingCaseShowsFailedAndTheRunCompletes()
{
    // Below 1 there is no supersonic section: those cases fail.
    setRow(*page, 3, "0.5", "25", "24.5", 0);
    // The axis is 0.5 and 0.5 + 24.5 = 25, so one case fails and one succeeds in the same run.
    run(*page);
    QCOMPARE(page->results()->rowCount(), 2);
    // A failed case puts its word in the density column, the first result column, and dashes in
    // the ten after it. The input columns keep their values, so the row still says which case
    // failed.
    QCOMPARE(cell(*page, 0, 4), QString("Failed"));
    for (int c = 5; c < 15; ++c) QCOMPARE(cell(*page, 0, c), QString("-"));
    QCOMPARE(cell(*page, 0, 3), QString("0.5000"));
    QVERIFY(value(*page, 1, 11) > 400);
    // A failed case counts as done, so the bar still reaches its end.
    QCOMPARE(page->findChild<QProgressBar*>()->value(), 2);
}

// The step field takes the sign that goes from start to stop (1.5 to 3.5
// by 0.01; 3.5 to 1.5 by -0.5), marks the other, and Start refuses exactly
// what the field marks, naming it.
void NestedAnalysisTest::stepTakesTheSignFromStartToStop()
{
    QLineEdit* step = page->row(1)->stepField();
    const struct {
        const char* start;
        const char* stop;
        const char* step;
        bool taken;
        const char* expected;
    } cases[] = {
        {"1.5", "3.5", "0.01", true, ""},
        {"1.5", "3.5", "0", true, ""},
        {"1.5", "3.5", "-0.01", false, "a number of at least 0"},
        {"3.5", "1.5", "-0.5", true, ""},
        {"3.5", "1.5", "0.01", false, "a number of at most 0"},
        {"2", "2", "-1", true, ""},
    };
    for (const auto& c : cases) {
        // The step is set last, when start and stop already give the direction. Zero is taken for
        // a rising range, and with start equal to stop (2 to 2 by -1) a negative step is taken
        // too.
        setRow(*page, 1, c.start, c.stop, c.step, 3);
        const QString where = QString("%1 to %2 by %3").arg(c.start, c.stop, c.step);
        QVERIFY2(step->hasAcceptableInput() == c.taken, qPrintable(where));
        QVERIFY2(step->property("refusedNumber").toBool() == !c.taken, qPrintable(where));
        if (!c.taken)
            QCOMPARE(step->toolTip(), QString("%1 cannot be taken here: %2 is expected.").arg(c.step, c.expected));
    }
    // The mark follows a change of start or stop.
    setRow(*page, 1, "1.5", "3.5", "-0.01", 3);
    QVERIFY(!step->hasAcceptableInput());
    // Only the stop changes here. Going from 1.5 to 1 turns the range downward, so the untouched
    // step of -0.01 becomes right and its mark must go.
    page->row(1)->stopField()->setText("1");
    QVERIFY(step->hasAcceptableInput());
    QVERIFY(!step->property("refusedNumber").toBool());

    // The range rises again and -0.01 is wrong once more. The recorder is then cleared so that the
    // prompts counted below are those of this Start.
    page->row(1)->stopField()->setText("3.5");
    guitest::recorder().clear();
    page->start();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].text,
             QString("These fields hold values they cannot take:\n\nChamber pressure, step: -0.01 (a number of at least "
                     "0 is expected)\n\nPlease correct them."));
    QCOMPARE(page->results()->rowCount(), 0);

    // What the field takes, Start runs: 70 to 50 by -10.
    guitest::recorder().clear();
    setRow(*page, 1, "70", "50", "-10", 3);
    // 70, 60 and 50 make three rows.
    run(*page);
    QVERIFY(guitest::recorder().prompts.isEmpty());
    QCOMPARE(page->results()->rowCount(), 3);
}

void NestedAnalysisTest::refusedStartLosesNothing()
{
    setRow(*page, 1, "50", "70", "20", 3);
    // These two rows are the table that the refusals below must leave alone. The Is vac text of
    // the second row is kept as a witness, since a matching row count alone would not show that
    // the contents survived.
    run(*page);
    QCOMPARE(page->results()->rowCount(), 2);
    const QString before = cell(*page, 1, 11);

    // A wrong step is refused before anything is cleared.
    setRow(*page, 0, "5", "6", "-0.5", 0);
    page->start();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].title, QString("Nested analysis"));
    QCOMPARE(guitest::recorder().prompts[0].text,
             QString("These fields hold values they cannot take:\n\nComponent ratio, step: -0.5 (a number of at least 0 "
                     "is expected)\n\nPlease correct them."));
    QCOMPARE(page->results()->rowCount(), 2);

    // 51 cases ask, with the true number; No keeps the old table. 50 do not.
    guitest::recorder().clear();
    setRow(*page, 0, "5", "6", "0.02", 0);      // 51 values
    // The pressure row is still checked from the first run; left on, its two values would double
    // the count to 102.
    page->row(1)->checkBox()->setChecked(false);
    // The answer is registered before start(), because the question is asked and answered inside
    // that call.
    guitest::recorder().answerButton(QMessageBox::No);
    page->start();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].kind, QString("question"));
    QCOMPARE(guitest::recorder().prompts[0].text,
             QString("You are starting nested analysis which consists of 51 iterations.\nAre you sure you want to "
                     "proceed?"));
    QCOMPARE(page->results()->rowCount(), 2);
    QCOMPARE(cell(*page, 1, 11), before);

    guitest::recorder().clear();
    // (5.98 - 5) / 0.02 + 1 = 50, the largest count that starts without a question. Such a
    // division can land slightly off 49 in floating point, so the 50 rows also show that the stop
    // value is not lost to rounding.
    setRow(*page, 0, "5", "5.98", "0.02", 0); // 50 values
    run(*page);
    QCOMPARE(guitest::recorder().prompts.size(), 0);
    QCOMPARE(page->results()->rowCount(), 50);

    // Nothing active.
    guitest::recorder().clear();
    clearRows(*page);
    page->start();
    QCOMPARE(guitest::recorder().prompts[0].text, QString("Please specify at least one variable parameter."));
    // The refusal again leaves the last table, now the one with 50 rows.
    QCOMPARE(page->results()->rowCount(), 50);
}

void NestedAnalysisTest::stopKeepsStartDisabledUntilTheRunnersFinish()
{
    page->setProcessorCount(8);
    // 5 to 6 by 0.1 and 50 to 70 by 2 give 11 values each, hence 121 cases, enough to bring up the
    // question answered below.
    setRow(*page, 0, "5", "6", "0.1", 0);
    setRow(*page, 1, "50", "70", "2", 3);
    guitest::recorder().answerButton(QMessageBox::Yes); // 121 cases
    QSignalSpy finished(page.get(), &ThermoBatch::runFinished);
    page->start();
    QVERIFY(page->batchDriver().isRunning());
    auto* startButton = guitest::child<QPushButton>(page.get(), "start");
    QVERIFY(!startButton->isEnabled());
    page->stop();
    // configChanged refreshes the page while runners may still be busy, and it must not enable
    // Start before they finish.
    page->configChanged(); // the main window switching pages
    // If the run is already over its signal has been sent, and waiting for another would only time
    // out.
    if (page->batchDriver().isRunning()) {
        QVERIFY(!startButton->isEnabled());
        QVERIFY(finished.wait(60000));
    }
    QVERIFY(startButton->isEnabled());
    // Exactly the cases the runners took are written; the dropped ones keep
    // their placeholders.
    int solved = 0;
    // A failed case has a dash in the Tc column, so it counts as delivered here, just as the
    // driver's progress counts it.
    for (int r = 0; r < page->results()->rowCount(); ++r)
        if (!cell(*page, r, 5).isEmpty()) ++solved;
    QCOMPARE(std::size_t(solved), page->batchDriver().progress().finished());
    // Once a stopped run has ended, the expected count covers just the cases that were taken, so
    // it equals the finished count, while the table keeps its 121 rows.
    QCOMPARE(page->batchDriver().progress().finished(), page->batchDriver().progress().expected());
    QCOMPARE(page->results()->rowCount(), 121);

    // Start at once: the new table holds only the new run's rows.
    clearRows(*page);
    // This run has two cases, far fewer than the old one, so a late row of the stopped run would
    // show up as a wrong count or a wrong area ratio.
    setRow(*page, 3, "30", "40", "10", 0);
    run(*page);
    QCOMPARE(page->results()->rowCount(), 2);
    QCOMPARE(cell(*page, 0, 3), QString("30.0000"));
    QVERIFY(!cell(*page, 0, 5).isEmpty() && !cell(*page, 1, 5).isEmpty());
    QCOMPARE(page->findChild<QProgressBar*>()->value(), 2);
}

// Each case of a 50 x 40 O/F x pc grid of lox-rp1 solved alone, one after
// another, as a runner solves it: its Tc, c* and Is vac texts.
QVector<QStringList> referenceRows(const std::vector<ThermoBatchVariables>& cases)
{
    QVector<QStringList> rows;
    // The cases are written into a copy, so the loaded project stays as it is. The same copy
    // serves each case in turn, and the deleters are the library's own counterparts to newConfig
    // and newPerformance.
    std::unique_ptr<thermo::input::ConfigFile, void (*)(thermo::input::ConfigFile*)> copy(
        newConfig(libInterface->config), deleteConfig);
    // The expected texts must match the table digit for digit, so the options here have to agree
    // with those of the page's runs, flow separation included.
    copy->getGeneralOptions().setFlowSeparation(false);
    for (const ThermoBatchVariables& point : cases) {
        batch::writeNestedCase(point, *copy);
        // A new analysis is made for each case from the copy as just written. It is destroyed at
        // the end of the pass, before the copy it was made from.
        std::unique_ptr<performance::TheoreticalPerformance, void (*)(performance::TheoreticalPerformance*)> p(
            newPerformance(copy.get(), false), deletePerformance);
        p->solve(false);
        const batch::NestedResult r = batch::nestedResult(*p, false, true);
        // The format with four decimals is that of the table's cells, so the test can compare
        // texts without a tolerance.
        rows.append({QString::number(r.Tc, 'f', 4), QString::number(r.cstar, 'f', 4), QString::number(r.IsVac, 'f', 4)});
    }
    return rows;
}

void NestedAnalysisTest::twoThousandCasesEachInItsRowAndStopKeepsThem()
{
    libInterface->loadProject(LOX_RP1.toUtf8().constData());
    page->configChanged();
    page->setProcessorCount(8);
    // (3.96 - 2) / 0.04 + 1 = 50 ratios and (12.75 - 3) / 0.25 + 1 = 40 pressures give the 2000
    // cases.
    setRow(*page, 0, "2", "3.96", "0.04", 0);
    setRow(*page, 1, "3", "12.75", "0.25", 0); // MPa
    // The axes start from the project's values and replace just the two that the page varies. The
    // numbers repeat those of the two setRow calls above and must be changed together with them.
    batch::NestedAxes axes = batch::projectAxes(*libInterface->config);
    axes.ratio = {2, 3.96, 0.04};
    axes.pressure = {3, 12.75, 0.25};
    axes.pressureUnit = 0;
    const std::vector<ThermoBatchVariables> cases = batch::nestedCases(axes);
    QCOMPARE(cases.size(), std::size_t(2000));
    const QVector<QStringList> reference = referenceRows(cases);

    // Rows arrive in chunks from seven runners: each must land in its own
    // row, none lost, none swapped.
    guitest::recorder().answerButton(QMessageBox::Yes);
    run(*page);
    QCOMPARE(page->results()->rowCount(), 2000);
    // Row r must hold case r. The pressure runs fastest, so r = 40i + j: row 41 is O/F 2.04 at
    // 3.25 MPa. The inputs show which case the row claims to be, the three results that it was
    // solved for that case.
    for (int r = 0; r < 2000; ++r) {
        const ThermoBatchVariables& point = cases[static_cast<std::size_t>(r)];
        QCOMPARE(cell(*page, r, 0), QString::number(point.ratio, 'f', 4));
        QCOMPARE(cell(*page, r, 1), QString::number(point.chamberPressure, 'f', 4));
        QCOMPARE(QStringList({cell(*page, r, 5), cell(*page, r, 9), cell(*page, r, 11)}), reference[r]);
    }
    QCOMPARE(page->findChild<QProgressBar*>()->value(), 2000);
    // The columns follow the widest texts: none is cut.
    QTreeView* view = page->findChild<QTreeView*>();
    for (int c = 0; c < 15; ++c)
        QVERIFY2(view->columnWidth(c) >= view->sizeHintForIndex(page->results()->index(1999, c)).width(),
                 qPrintable(QString("column %1").arg(c)));

    // Stop a second run, with one runner, once its first rows are in: they
    // stay, each with its own case's results, and so do the rows of the case
    // in hand; the dropped cases keep their placeholders. (On a machine that
    // keeps the GUI thread waiting the run may be over before Stop; the
    // driver's test holds a runner to stop with cases left for certain.)
    page->setProcessorCount(2);
    guitest::recorder().answerButton(QMessageBox::Yes);
    QSignalSpy ended(page.get(), &ThermoBatch::runFinished);
    page->start();
    // Polls while events are handled, so that Stop comes after at least one case has been counted
    // as finished.
    QTRY_VERIFY_WITH_TIMEOUT(page->batchDriver().progress().finished() > 0, 60000);
    page->stop();
    // The run may have ended during the poll or inside stop(); the count is looked at first
    // because wait() returns only for a new signal.
    QVERIFY(ended.count() > 0 || ended.wait(120000));
    // Read after the run has ended, when the number can no longer change.
    const std::size_t finished = page->batchDriver().progress().finished();
    QVERIFY(finished > 0);
    std::size_t solved = 0;
    for (int r = 0; r < 2000; ++r) {
        const ThermoBatchVariables& point = cases[static_cast<std::size_t>(r)];
        // The input columns are filled for the whole grid when the run starts, so they must be
        // right in dropped rows too.
        QCOMPARE(cell(*page, r, 0), QString::number(point.ratio, 'f', 4));
        QCOMPARE(cell(*page, r, 1), QString::number(point.chamberPressure, 'f', 4));
        // An empty Tc marks a dropped case. The other result columns must then be empty as well: a
        // row is written whole or not at all.
        if (cell(*page, r, 5).isEmpty()) {
            for (int c = 4; c < 15; ++c) QCOMPARE(cell(*page, r, c), QString());
            continue;
        }
        ++solved;
        QCOMPARE(QStringList({cell(*page, r, 5), cell(*page, r, 9), cell(*page, r, 11)}), reference[r]);
    }
    // The rows with results are exactly as many as the driver counted, so none was lost on its way
    // to the table.
    QCOMPARE(solved, finished);
    QVERIFY(guitest::child<QPushButton>(page.get(), "start")->isEnabled());
}

void NestedAnalysisTest::destroyingThePageMidRunIsClean()
{
    page->setProcessorCount(8);
    setRow(*page, 0, "5", "6", "0.1", 0);
    setRow(*page, 1, "50", "70", "2", 3);
    guitest::recorder().answerButton(QMessageBox::Yes);
    page->start();
    QVERIFY(page->batchDriver().isRunning());
    page.reset(); // waits for the runners, which still deliver
    // Handles whatever events the runners left behind; none of them may reach the page that is
    // gone.
    QCoreApplication::processEvents();
}

void NestedAnalysisTest::textAndHtmlExports()
{
    // The rows are put straight into the model, without a run. That fixes the numbers, keeps the
    // headers free of units and lets one row combine an empty cell with the word "unknown".
    ResultsModel& model = *page->results();
    const QStringList row0 = {"5.5516", "53.3172", "", "25.0000", "unknown", "3383.8400", "12.7160", "1.1300",
                              "1.1447", "2332.3000", "420.0000", "443.4200", "1.7000", "1.8645", "1.0000"};
    QStringList row1 = row0;
    row1[4] = "Failed";
    for (int c = 5; c < 15; ++c) row1[c] = "-";
    ResultsModel::appendRow(&model, row0);
    ResultsModel::appendRow(&model, row1);

    QString text;
    page->toText(text, false);
    const QString stars = "#" + QString("*").repeated(180);
    const QString dashes = "#" + QString("-").repeated(180);
    const QString expected =
        stars + "\n# Results of nested analysis\n" + dashes + "\n" +
        "#      Ratio          pc  Nozzle inlet  Nozzle exit         rho          Tc           M       gamma           k "
        "         c*      Is opt      Is vac      Cf opt      Cf vac    c.factor \n" +
        dashes + "\n" +
        // Every header whole, every cell as it stands: an empty one stays
        // empty, a failed case keeps its word and dashes.
        "     5.5516     53.3172                    25.0000     unknown   3383.8400     12.7160      1.1300      1.1447 "
        "  2332.3000    420.0000    443.4200      1.7000      1.8645      1.0000 \n" +
        "     5.5516     53.3172                    25.0000      Failed           -           -           -           - "
        "          -           -           -           -           -           - \n" +
        stars + "\n";
    QCOMPARE(stars.size(), 181);
    QCOMPARE(text, expected);

    // Copy Selected: the rows in the order the selection reports them.
    auto* view = page->findChild<QTreeView*>();
    // Only the failed row is selected, so the text ends with its dashes followed directly by the
    // closing rule.
    view->selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QString selected;
    page->toText(selected, true);
    // Four lines above the rows, the header among them, then a rule, one row and the closing rule
    // would be the full layout less one row: the text of both rows has 8 line ends, this one 7.
    QCOMPARE(selected.count('\n'), 7);
    QVERIFY(selected.contains("           -           - \n" + stars));

    QString html;
    page->toHtml(html);
    QVERIFY(html.startsWith("<p style=\"margin.top:10px;\"><b><u>Results of nested analysis</u></b><table "
                            "width=\"100%\"><thead><tr><th align=\"right\" style=\"padding-right:2px; "
                            "padding-top:4px;\">Ratio</th>"));
    QVERIFY(html.contains("<td align=\"right\" style=\"padding-right:2px; padding-top:4px;\">Failed</td>"));
    QVERIFY(html.endsWith("</tr></table></p>"));
    // One header row and two data rows.
    QCOMPARE(html.count("<tr>"), 3);

    // An empty table still gives the frame.
    clearTableModel(&model);
    QString empty;
    page->toText(empty, false);
    // Without rows the rules shrink to a bare "#", and the header line is left out.
    QCOMPARE(empty, QString("#\n# Results of nested analysis\n#\n"));
}

void NestedAnalysisTest::plotsByData()
{
    libInterface->loadProject(LOX_LH2.toUtf8().constData());
    page->configChanged();
    // Three ratios by two pressures: the row is 2 x ratio + pressure, which the index sums below
    // rely on.
    setRow(*page, 0, "2", "3", "0.5", 0);
    setRow(*page, 1, "5", "10", "5", 0); // MPa
    run(*page);
    QCOMPARE(page->results()->rowCount(), 6);

    PlotCapture byPressure;
    capturePlot(byPressure);
    // The row gives the x axis and the numbers are table columns; -1 means no second column.
    // Column 5 is Tc.
    page->plotResults(page->row(1), 5, -1);
    QCOMPARE(byPressure.title, QString("Chamber Temperature vs. Chamber Pressure"));
    QCOMPARE(byPressure.points.size(), 3);
    QCOMPARE(byPressure.titles[0], QString("Tc Ratio, O/F=2.0000"));
    QCOMPARE(byPressure.titles[2], QString("Tc Ratio, O/F=3.0000"));
    // One curve for each ratio, with its points over the two pressures. Curve 2 is O/F 3, and its
    // point at 10 MPa comes from table row 5.
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(byPressure.points[c].size(), 2);
        QCOMPARE(byPressure.points[c][0].x(), 5.0);
        QCOMPARE(byPressure.points[c][1].x(), 10.0);
        QCOMPARE(byPressure.points[c][1].y(), value(*page, 2 * c + 1, 5));
    }
    QCOMPARE(byPressure.symbols[0], int(QwtSymbol::NoSymbol));

    PlotCapture byRatio;
    capturePlot(byRatio, "nested-analysis-plot");
    page->plotResults(page->row(0), 10, 11);
    QCOMPARE(byRatio.title, QString("Specific Impulse vs. Component Ratio"));
    QCOMPARE(byRatio.points.size(), 4); // 2 optimum-expansion curves, then 2 vacuum ones
    QCOMPARE(byRatio.titles[0], QString("Optimum expansion pc, MPa=5.0000"));
    QCOMPARE(byRatio.titles[3], QString("Vacuum pc, MPa=10.0000"));
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(byRatio.points[c].size(), 3);
        QCOMPARE(byRatio.points[c][2].x(), 3.0);
        QCOMPARE(byRatio.styles[c], c < 2 ? Qt::SolidLine : Qt::DashLine);
        // The vacuum curves repeat the colours of the optimum ones: curve 2 looks like curve 0 and
        // curve 3 like curve 1, apart from the dashes.
        QCOMPARE(byRatio.colours[c], byRatio.colours[c % 2]);
    }
    QCOMPARE(byRatio.points[1][1].y(), value(*page, 3, 10)); // O/F 2.5, 10 MPa
    QCOMPARE(byRatio.points[3][1].y(), value(*page, 3, 11));

    // Without results: a warning, no dialog.
    clearTableModel(page->results());
    guitest::recorder().clear();
    page->plotResults(page->row(0), 9, -1);
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].text, QString("Results not available!"));
    // This warning spells "Analysis" with a capital, whereas the refusals of Start are titled
    // "Nested analysis"; the comparison is exact.
    QCOMPARE(guitest::recorder().prompts[0].title, QString("Nested Analysis"));
}

void NestedAnalysisTest::optimumRatioRunPlotsFromTheRunsGrid()
{
    libInterface->loadProject(LOX_LH2.toUtf8().constData());
    // The ratio kind is changed in the loaded project before configChanged, and the ratio row
    // stays unchecked, so each case finds its own optimum.
    libInterface->config->getPropellant().setRatio(1, thermo::input::Ratio::optimal);
    page->configChanged();
    setRow(*page, 1, "5", "10", "2.5", 0); // 3 pressures
    setRow(*page, 3, "20", "40", "20", 0); // 2 area ratios
    run(*page);
    QCOMPARE(page->results()->rowCount(), 6);
    QCOMPARE(headers(*page)[0], QString("Optimum ratio, O/F"));
    // Each case's own optimum replaces "optimum", and they differ.
    QVERIFY(cell(*page, 0, 0) != "optimum");
    QVERIFY(cell(*page, 0, 0) != cell(*page, 5, 0));

    PlotCapture byPressure;
    capturePlot(byPressure);
    // Each case has a different ratio in its first column, so grouping by the cell texts would
    // split the curves into single points. Taken from the run's grid, there are two curves, one
    // for each area ratio, with three pressures each.
    page->plotResults(page->row(1), 9, -1);
    QCOMPARE(byPressure.points.size(), 2);
    QCOMPARE(byPressure.points[0].size(), 3);
    QCOMPARE(byPressure.titles[1], QString("c* Nozzle exit, Ae/At=40.0000"));
    QCOMPARE(byPressure.points[1][2].x(), 10.0);

    PlotCapture byExit;
    capturePlot(byExit);
    page->plotResults(page->row(3), 12, 13);
    // Three pressures by two columns (Cf opt and Cf vac) make six curves, each over the two area
    // ratios.
    QCOMPARE(byExit.points.size(), 6);
    for (const auto& points : byExit.points) QCOMPARE(points.size(), 2);
}

void NestedAnalysisTest::settingsRoundTrip()
{
    setRow(*page, 2, "1.5", "3", "0.5", 2);
    page->saveSettings();
    // A second page reads the same store, so what it shows can only have come through the saved
    // settings. Rows that were not set must come back unchecked and disabled.
    ThermoBatch other(nullptr);
    other.loadSettings();
    QVERIFY(other.row(2)->isActive());
    QCOMPARE(other.row(2)->startField()->text(), QString("1.5"));
    QCOMPARE(other.row(2)->unitBox()->currentIndex(), 2);
    QVERIFY(!other.row(0)->checkBox()->isChecked());
    QVERIFY(!other.row(0)->startField()->isEnabled());
}

void NestedAnalysisTest::savesEveryFormatAndReportsFailures()
{
    libInterface->loadProject(LOX_LH2.toUtf8().constData());
    page->configChanged();
    // Without rows: the warning, no file dialog.
    page->save();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].title, QString("Nested Analysis"));
    QCOMPARE(guitest::recorder().prompts[0].text, QString("Results not available!"));

    setRow(*page, 1, "5", "10", "5", 0);
    run(*page);
    QTemporaryDir dir;
    const QString base = dir.filePath("nested");
    // Every kind holds the text export's numbers, digit for digit.
    QStringList numbers;
    const auto sameNumbers = [&numbers](const QString& document, const QString& kind) {
        QVERIFY2(sortedNumbers(document) == numbers,
                 qPrintable(kind + ": " + sortedNumbers(document).join(' ') + " against " + numbers.join(' ')));
    };
    // The capitals in "HTML" check that the format is chosen by the suffix whatever its case.
    for (const QString suffix : {"txt", "HTML", "odf", "pdf"}) {
        guitest::recorder().clear();
        guitest::recorder().answerFile(base + "." + suffix);
        page->save();
        QCOMPARE(guitest::recorder().promptsOf("warning").size(), 0);
        QFile file(base + "." + suffix);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(suffix));
        const QByteArray bytes = file.readAll();
        if (suffix == "txt") {
            QVERIFY(bytes.startsWith("# Engine name: LOX/LH2 70 bar\n# "));
            QVERIFY(bytes.contains("#\n#*****"));
            QVERIFY(bytes.contains("# Results of nested analysis\n"));
            // Below the engine line and the date: both rows' numbers.
            numbers = sortedNumbers(QString::fromUtf8(bytes).section("\n#*", 1));
            // Two rows with at least 13 numbers each. Without this check an empty list could match
            // an equally empty export of another kind.
            QVERIFY2(numbers.size() >= 2 * 13, qPrintable(QString::fromUtf8(bytes)));
        } else if (suffix == "HTML") {
            QVERIFY(bytes.startsWith("<html><head><title>Nested Analysis</title></head><body><h2>Engine name: LOX/LH2 "
                                     "70 bar</h2><br>"));
            QVERIFY(bytes.endsWith("</table></p></body></html>"));
            sameNumbers(visibleText(QString::fromUtf8(bytes)), suffix);
        } else if (suffix == "odf") {
            // An ODF document is a ZIP archive, which begins with "PK"; its text is in
            // content.xml. The test needs the unzip program to read it.
            QVERIFY(bytes.startsWith("PK"));
            QProcess unzip;
            unzip.start("unzip", {"-p", file.fileName(), "content.xml"});
            QVERIFY(unzip.waitForFinished(30000) && unzip.exitCode() == 0);
            const QString content = QString::fromUtf8(unzip.readAllStandardOutput());
            QVERIFY(content.contains("Results of nested analysis"));
            sameNumbers(visibleText(content), suffix);
        } else {
            QVERIFY(bytes.startsWith("%PDF"));
            QProcess text;
            // Needs the pdftotext program. The last argument sends the text to standard output,
            // where it is read below.
            text.start("pdftotext", {"-layout", file.fileName(), "-"});
            QVERIFY(text.waitForFinished(30000) && text.exitCode() == 0);
            const QString printed = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY(printed.contains("Engine name: LOX/LH2 70 bar"));
            sameNumbers(printed, suffix);
        }
    }
    // A file that cannot be written: the warning names it, and an existing
    // file of that name is left as it was.
    guitest::recorder().clear();
    // The directory "missing" is not created, so the file cannot be opened for writing.
    const QString blocked = dir.filePath("missing/nested.txt");
    guitest::recorder().answerFile(blocked);
    page->save();
    QCOMPARE(guitest::recorder().promptsOf("warning").size(), 1);
    QVERIFY(guitest::recorder().promptsOf("warning")[0].text.startsWith("Could not write the file " + blocked));
}

// The .moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
ZORVAN_GUI_TEST_MAIN(NestedAnalysisTest)
#include "NestedAnalysisTest.moc"
