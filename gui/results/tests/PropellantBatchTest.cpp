// The propellant composition page run for real: the rows a project offers,
// the checks and the question of Start (nothing lost when it is refused), a
// mixture-ratio run of the LOX/LH2 example against CEA, a fuel of two
// components whose case at the project's own fractions equals a single
// analysis, failed cases, Stop and Start, the text and HTML exports, saving,
// the plots by their data and screenshots.
#include "ExportedText.h"
#include "GuiTest.h"
#include "LibInterface.h"
#include "PageHost.h"
#include "PlotDialog.h"
#include "PropellantBatch.h"
#include "ResultsModel.h"
#include "SettingsStore.h"

#include "input/Component.h"
#include "input/ConfigFile.h"
#include "input/Propellant.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "reaction/Equilibrium.h"

#include <qwt_plot.h>
#include <qwt_text.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

#include <qwt_plot_curve.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using exported::sortedNumbers;
using exported::toolOutput;
using exported::visibleText;

const QString LOX_LH2 = guitest::sourcePath("examples/lox-lh2.cfg");
const QString TWO_FUELS = guitest::sourcePath("gui/results/tests/lox-rp1-ch4.cfg");

// A widget of one of the page's rows, found by its name (the page places
// a row on one line or on several, as its width allows): row 1 is the
// ratio row, rows 2 to 5 the species rows 1 to 4; parts 0 to 5 in their
// order on a wide page: what the row varies, start, stop, step, unit or
// replacement, Plot.
QWidget* rowPart(PropellantBatch& page, int row, int part)
{
    static const char* const suffixes[] = {"", "Start", "Stop", "Step", "", "Plot"};
    QString name = row == 1 ? QString("ratioSweep") : QString("species%1").arg(row - 1);
    name += part == 4 ? (row == 1 ? "Unit" : "Replacement") : suffixes[part];
    auto* w = page.findChild<QWidget*>(name);
    if (!w) qFatal("no widget %s", qPrintable(name));
    return w;
}

template <class T>
T* at(PropellantBatch& page, int row, int part)
{
    auto* w = qobject_cast<T*>(rowPart(page, row, part));
    if (!w) qFatal("unexpected widget in row %d, part %d", row, part);
    return w;
}

void setRange(PropellantBatch& page, int row, const QString& start, const QString& stop, const QString& step)
{
    at<QLineEdit>(page, row, 1)->setText(start);
    at<QLineEdit>(page, row, 2)->setText(stop);
    at<QLineEdit>(page, row, 3)->setText(step);
}

// The ratio row (row 1): checked, O/F, start to stop by step.
void setRatioRange(PropellantBatch& page, const QString& start, const QString& stop, const QString& step)
{
    at<QCheckBox>(page, 1, 0)->setChecked(true);
    at<QComboBox>(page, 1, 4)->setCurrentIndex(0);
    setRange(page, 1, start, stop, step);
}

// Species row `ordinal` (1 to 4): species and replacement by name.
void setSpecies(PropellantBatch& page, int ordinal, const QString& species, const QString& replacement)
{
    at<QComboBox>(page, ordinal + 1, 0)->setCurrentText(species);
    at<QComboBox>(page, ordinal + 1, 4)->setCurrentText(replacement);
}

QStringList headers(const QAbstractItemModel& model)
{
    QStringList list;
    for (int c = 0; c < model.columnCount(); ++c) list << model.headerData(c, Qt::Horizontal).toString();
    return list;
}

QString cell(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data().toString();
}

// Starts the run and waits for its end.
bool runToEnd(PropellantBatch& page)
{
    QSignalSpy finished(&page, &PropellantBatch::runFinished);
    guitest::child<QPushButton>(&page, "start")->click();
    if (!page.isRunning()) return finished.count() > 0;
    return finished.wait(240000);
}

// The two-fuel project (loaded first) with RP-1 replaced by methane over
// mass fractions 0.7 and 0.8 on two runners, run to its end.
bool runRp1AgainstMethane(PropellantBatch& page)
{
    page.setProcessorCount(2);
    page.configChanged();
    setSpecies(page, 1, "RP-1", "CH4(L)");
    setRange(page, 2, "0.7", "0.8", "0.1");
    return runToEnd(page);
}

void expectRelative(double value, double reference, double tolerance, const char* what)
{
    if (std::fabs(value - reference) > tolerance * std::fabs(reference))
        QFAIL(qPrintable(QStringLiteral("%1: %2, reference %3").arg(what).arg(value).arg(reference)));
}

// The curves the page's plot dialog shows (the dialog is answered at once).
struct PlotCapture {
    QString title, xTitle, yTitle;
    QList<QVector<QPointF>> points;
    QStringList curveTitles;
};

PlotCapture capturePlot(const std::function<void()>& ask)
{
    PlotCapture capture;
    guitest::recorder().answerDialog([&capture](QDialog* d) {
        auto* dialog = qobject_cast<PlotDialog*>(d);
        if (!dialog) return int(QDialog::Rejected);
        capture.title = dialog->windowTitle();
        QwtPlot* chart = dialog->chart();
        capture.xTitle = chart->axisTitle(QwtPlot::xBottom).text();
        capture.yTitle = chart->axisTitle(QwtPlot::yLeft).text();
        for (QwtPlotCurve* curve : dialog->chartCurves()) {
            QVector<QPointF> p;
            for (size_t i = 0; i < curve->dataSize(); ++i) p << curve->sample(int(i));
            capture.points << p;
            capture.curveTitles << curve->title().text();
        }
        return int(QDialog::Accepted);
    });
    ask();
    return capture;
}

// A window that asks for U.S. customary units and nothing else.
struct UsUnitsHost : PageHost {
    bool metric = false;
    QStringList statusMessages;
    bool outputMetricSystem() const override { return metric; }
    void runThermodynamicAnalysis() override {}
    void applyAmbientConditions() override {}
    void applyThrottling() override {}
    void showNozzleConditionsPage() override {}
    void showNozzleEfficiencyPage() override {}
    void showChamberCpecificationPage() override {}
    void showThermalAnalysisPage() override {}
    void showFeedSystemPage() override {}
    bool isEngineSizeChecked() const override { return false; }
    void engineSizingClicked() override {}
    void showStatusMessage(const QString& text) override { statusMessages << text; }
};


QString readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class PropellantBatchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void constructionAndSingleComponentLists();
    void rowsFollowTheLists();
    void refusedStartKeepsTheLastResults();
    void questionGivesTheTrueCaseCount();
    void ratioRunEndsOnItsStopRowAndAgreesWithCea();
    void contextMenuOpensOnTheClickedRow();
    void projectFractionsCaseEqualsSingleAnalysis();
    void failedCasesAreCountedRows();
    void stopThenStartLeavesNoOldRow();
    void destroyingThePageMidRunWaitsForItsRunners();
    void exportsAndSaving();
    void everyExportKindWritesTheTextNumbers_data();
    void everyExportKindWritesTheTextNumbers();
    void plotsByData();
    void settingsRoundTrip();
    void optimumRatioShowsEachCasesOptimum();
    void speciesWithoutReplacementIsTakenOut();
    void usUnitsFollowTheHost();
};

void PropellantBatchTest::initTestCase()
{
    loadThermodynamicsDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
    loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
    loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
}

void PropellantBatchTest::init()
{
    guitest::recorder().clear();
    guitest::clearSettingsStore();
    libInterface->loadProject(LOX_LH2.toUtf8().constData());
}

void PropellantBatchTest::constructionAndSingleComponentLists()
{
    PropellantBatch page(nullptr);
    page.configChanged();
    const ResultsModel& model = page.results();
    QCOMPARE(headers(model), QStringList({"Ratio", "Species", "pc", "rho", "Tc", "M", "gamma", "k", "c*", "Is opt",
                                          "Is vac", "Cf opt", "Cf vac", "c.factor"}));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Propellant mixture ratio"));
    QCOMPARE(model.headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(), QString());
    QVERIFY(guitest::child<QPushButton>(&page, "start")->isEnabled());
    QVERIFY(!guitest::child<QPushButton>(&page, "stop")->isEnabled());
    // One oxidizer and one fuel: no species row to offer.
    for (int row = 2; row <= 5; ++row) {
        QVERIFY(!at<QComboBox>(page, row, 0)->isEnabled());
        QVERIFY(!at<QLineEdit>(page, row, 1)->isEnabled());
    }
    // Nothing to vary.
    guitest::child<QPushButton>(&page, "start")->click();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].title, QString("Propellant analysis"));
    QCOMPARE(guitest::recorder().prompts[0].text, QString("Please specify at least one variable parameter."));
    // Plots without results.
    guitest::recorder().clear();
    page.plotResults(&page, 4, -1);
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].text, QString("Results not available!"));
    QCOMPARE(guitest::recorder().prompts[0].title, QString("Propellant Analysis"));
}

void PropellantBatchTest::rowsFollowTheLists()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    PropellantBatch page(nullptr);
    page.configChanged();
    // One oxidizer, two fuels: all four rows are fuel rows.
    for (int row = 2; row <= 5; ++row) {
        auto* species = at<QComboBox>(page, row, 0);
        QVERIFY(species->isEnabled());
        QCOMPARE(species->count(), 3);
        QCOMPARE(species->itemText(1), QString("RP-1"));
        QCOMPARE(species->itemText(2), QString("CH4(L)"));
        QVERIFY(!at<QLineEdit>(page, row, 1)->isEnabled());
    }
    // Choosing a species of two picks the other as replacement and proposes
    // 0 to the pair's sum by a tenth.
    at<QComboBox>(page, 2, 0)->setCurrentIndex(2);
    QCOMPARE(at<QComboBox>(page, 2, 4)->currentText(), QString("RP-1"));
    QVERIFY(at<QLineEdit>(page, 2, 1)->isEnabled());
    QCOMPARE(at<QLineEdit>(page, 2, 1)->text(), QString("0"));
    QCOMPARE(at<QLineEdit>(page, 2, 2)->text(), QString("1"));
    QCOMPARE(at<QLineEdit>(page, 2, 3)->text(), QString("0.1"));
    // The replacement picks the species back.
    at<QComboBox>(page, 2, 4)->setCurrentIndex(2);
    QCOMPARE(at<QComboBox>(page, 2, 0)->currentText(), QString("RP-1"));
    // No species: the row's fields go.
    at<QComboBox>(page, 2, 0)->setCurrentIndex(0);
    QVERIFY(!at<QLineEdit>(page, 2, 1)->isEnabled());
    QCOMPARE(at<QComboBox>(page, 2, 4)->currentIndex(), 0);

    // The choices survive a refill of the lists.
    setSpecies(page, 1, "RP-1", "CH4(L)");
    setRange(page, 2, "0.6", "0.8", "0.1");
    page.configChanged();
    QCOMPARE(at<QComboBox>(page, 2, 0)->currentText(), QString("RP-1"));
    QCOMPARE(at<QComboBox>(page, 2, 4)->currentText(), QString("CH4(L)"));
    QCOMPARE(at<QLineEdit>(page, 2, 2)->text(), QString("0.8"));
}

void PropellantBatchTest::refusedStartKeepsTheLastResults()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    PropellantBatch page(nullptr);
    page.setProcessorCount(4);
    page.configChanged();
    setRatioRange(page, "2.4", "2.8", "0.2");
    QVERIFY(runToEnd(page));
    QCOMPARE(page.results().rowCount(), 3);
    const QString before = cell(page.results(), 2, 4);
    QVERIFY(!before.isEmpty());

    struct Refusal {
        const char* start;
        const char* stop;
        const char* step;
        const char* message;
    } ratioRefusals[] = {
        {"0", "2.8", "0.2", "Please check component ratio parameters."},
        // The step field marks a step away from the stop, and Start names it.
        {"2.8", "2.4", "0.2",
         "These fields hold values they cannot take:\n\nComponent ratio, step: 0.2 (a number of at most 0 is "
         "expected)\n\nPlease correct them."},
    };
    for (const Refusal& r : ratioRefusals) {
        guitest::recorder().clear();
        setRatioRange(page, r.start, r.stop, r.step);
        guitest::child<QPushButton>(&page, "start")->click();
        QCOMPARE(guitest::recorder().prompts.size(), 1);
        QCOMPARE(guitest::recorder().prompts[0].text, QString(r.message));
        QCOMPARE(page.results().rowCount(), 3);
        QCOMPARE(cell(page.results(), 2, 4), before);
    }

    setRatioRange(page, "2.4", "2.8", "0.2");
    setSpecies(page, 1, "RP-1", "CH4(L)");
    const Refusal speciesRefusals[] = {
        // Each field marks what Start refuses, and Start names it.
        {"1.2", "0.8", "-0.1",
         "These fields hold values they cannot take:\n\nRP-1, start: 1.2 (a number above 0, at most 1 is "
         "expected)\n\nPlease correct them."},
        {"0.5", "1.5", "0.1",
         "These fields hold values they cannot take:\n\nRP-1, stop: 1.5 (a number above 0, at most 1 is "
         "expected)\n\nPlease correct them."},
        {"0.5", "0.6", "0.5",
         "These fields hold values they cannot take:\n\nRP-1, step: 0.5 (a number from 0 to 0.1 is "
         "expected)\n\nPlease correct them."},
        // A step against the range would give the row no case at all.
        {"0.1", "0.5", "-0.01",
         "These fields hold values they cannot take:\n\nRP-1, step: -0.01 (a number from 0 to 0.4 is "
         "expected)\n\nPlease correct them."},
    };
    for (const Refusal& r : speciesRefusals) {
        guitest::recorder().clear();
        setRange(page, 2, r.start, r.stop, r.step);
        guitest::child<QPushButton>(&page, "start")->click();
        QCOMPARE(guitest::recorder().prompts.size(), 1);
        QCOMPARE(guitest::recorder().prompts[0].title, QString("Propellant analysis"));
        QCOMPARE(guitest::recorder().prompts[0].text, QString(r.message));
        QCOMPARE(page.results().rowCount(), 3);
        QCOMPARE(cell(page.results(), 2, 4), before);
        QVERIFY(guitest::child<QPushButton>(&page, "start")->isEnabled());
    }
}

void PropellantBatchTest::questionGivesTheTrueCaseCount()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    PropellantBatch page(nullptr);
    page.setProcessorCount(4);
    page.configChanged();
    setRatioRange(page, "2.4", "2.8", "0.2");
    QVERIFY(runToEnd(page));
    // 3 ratio values x 17 fractions = 51 cases: asked, declined, kept.
    setSpecies(page, 1, "RP-1", "CH4(L)");
    setRange(page, 2, "0.5", "0.9", "0.025");
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::No);
    guitest::child<QPushButton>(&page, "start")->click();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].kind, QString("question"));
    QCOMPARE(guitest::recorder().prompts[0].text,
             QString("You are starting propellant analysis which consists of 51 cases.\nAre you sure you want to "
                     "proceed?"));
    QVERIFY(!page.isRunning());
    QCOMPARE(page.results().rowCount(), 3);
    // 50 cases start without a question (2 ratio values x 25 fractions).
    guitest::recorder().clear();
    setRatioRange(page, "2.4", "2.6", "0.2");
    setRange(page, 2, "0.3", "0.9", "0.025");
    QSignalSpy finished(&page, &PropellantBatch::runFinished);
    guitest::child<QPushButton>(&page, "start")->click();
    QCOMPARE(guitest::recorder().prompts.size(), 0);
    QCOMPARE(page.results().rowCount(), 50);
    page.stop();
    QVERIFY(finished.count() > 0 || finished.wait(120000));
}

void PropellantBatchTest::ratioRunEndsOnItsStopRowAndAgreesWithCea()
{
    PropellantBatch page(nullptr);
    page.setProcessorCount(4);
    page.configChanged();
    setRatioRange(page, "4.6", "6", "0.35"); // 4.6, 4.95, 5.3, 5.65, 6: the last step lands on 6
    QVERIFY(runToEnd(page));
    const ResultsModel& model = page.results();
    QCOMPARE(headers(model),
             QStringList({"Ratio, O/F", "Species, mass fraction", "pc, MPa", "rho, kg/m³", "Tc, K", "M", "gamma", "k",
                          "c*, m/s", "Is opt, s", "Is vac, s", "Cf opt", "Cf vac", "c.factor"}));
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(cell(model, 0, 0), QString("4.6000"));
    QCOMPARE(cell(model, 1, 0), QString("4.9500"));
    QCOMPARE(cell(model, 3, 0), QString("5.6500"));
    QCOMPARE(cell(model, 4, 0), QString("6.0000"));
    QCOMPARE(cell(model, 4, 1), QString("n.a."));
    QCOMPARE(cell(model, 4, 2), QString("7.0000"));
    QCOMPARE(page.findChild<QProgressBar*>()->value(), 5);
    // O/F 6: CEA's LOX/LH2 at 70 bar, Ae/At 40.
    expectRelative(cell(model, 4, 4).toDouble(), 3485.02, 5e-4, "Tc");
    expectRelative(cell(model, 4, 7).toDouble(), 1.1402, 1e-3, "k");
    expectRelative(cell(model, 4, 8).toDouble(), 2304.6, 5e-4, "c*");
    expectRelative(cell(model, 4, 10).toDouble(), 451.68, 5e-4, "Is vac");
    QCOMPARE(cell(model, 4, 13), QString("1.0000"));
    // The density of the liquids is known, or the row says it is not.
    const QString rho = cell(model, 4, 3);
    QVERIFY2(rho == "unknown" || rho.toDouble() > 0, qPrintable(rho));
    // Cf and Is from the same exit section: Is vac = Cf vac c* / g0.
    expectRelative(cell(model, 4, 12).toDouble() * cell(model, 4, 8).toDouble() / 9.80665,
                   cell(model, 4, 10).toDouble(), 2e-4, "Cf vac c*/g0");
    QVERIFY(guitest::child<QPushButton>(&page, "start")->isEnabled());
    QVERIFY(!guitest::child<QPushButton>(&page, "stop")->isEnabled());
    page.resize(1000, 640);
    guitest::saveScreenshot(&page, "propellant-analysis-ratio-run");
}

// The table's Copy All / Copy Selected menu opens where the user clicked,
// on the clicked row, not a header's height above it.
void PropellantBatchTest::contextMenuOpensOnTheClickedRow()
{
    PropellantBatch page(nullptr);
    page.setProcessorCount(4);
    page.configChanged();
    setRatioRange(page, "4.6", "6", "0.35");
    QVERIFY(runToEnd(page));
    // Wide enough for the rows on one line: the table stands high enough on
    // the screen for a menu to open below the click.
    page.resize(1000, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* view = guitest::child<QTreeView>(&page, "resultsView");
    for (int row : {0, 2, 4}) {
        const guitest::ContextMenuAt at = guitest::rightClickRow(view, row);
        QCOMPARE(at.popup, at.click);
        QCOMPARE(at.popupRow, row);
    }
}

void PropellantBatchTest::projectFractionsCaseEqualsSingleAnalysis()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    PropellantBatch page(nullptr);
    page.setProcessorCount(4); // three runners, each case on whichever copy
    page.configChanged();
    setSpecies(page, 1, "RP-1", "CH4(L)");
    setRange(page, 2, "0.9", "0.5", "-0.1");
    QVERIFY(runToEnd(page));
    const ResultsModel& model = page.results();
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(cell(model, 0, 1), QString("RP-1, 0.90000; CH4(L), 0.10000"));
    QCOMPARE(cell(model, 2, 1), QString("RP-1, 0.70000; CH4(L), 0.30000"));
    QCOMPARE(cell(model, 2, 0), QString("2.6000"));

    std::unique_ptr<performance::TheoreticalPerformance, void (*)(performance::TheoreticalPerformance*)> single(
        libInterface->run(), deletePerformance);
    QVERIFY(single);
    const auto* chamber = single->getChamber();
    const auto* exit = single->getExitSection();
    const double IsVac = exit->getIs_v(0) / 9.80665;
    const QString expected[] = {
        QString::number(chamber->getReaction(performance::equilibrium::Chamber::INJECTOR)->getT(), 'f', 4),
        QString::number(chamber->getBetta(0), 'f', 4),
        QString::number(IsVac - exit->getP() * exit->getF() / 9.80665, 'f', 4),
        QString::number(IsVac, 'f', 4),
        QString::number(exit->getKp(0), 'f', 4),
        QString::number(exit->getKp_v(0), 'f', 4),
    };
    const int columns[] = {4, 8, 9, 10, 11, 12};
    for (int k = 0; k < 6; ++k) QCOMPARE(cell(model, 2, columns[k]), expected[k]);
    // The project itself is untouched by the run.
    QCOMPARE(libInterface->config->getPropellant().getFuel(0).getMf(), 0.7);
    // More methane, lower density and higher c* along the row.
    QVERIFY(cell(model, 4, 8).toDouble() > cell(model, 0, 8).toDouble());
}

void PropellantBatchTest::failedCasesAreCountedRows()
{
    // A fuel the database does not know: every case fails, and the run ends.
    QTemporaryDir dir;
    const QString path = dir.filePath("unknown-fuel.cfg");
    {
        QFile source(LOX_LH2);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(source.readAll().replace("\"H2(L)\"", "\"H2(XYZ)\""));
    }
    libInterface->loadProject(path.toUtf8().constData());
    PropellantBatch page(nullptr);
    page.setProcessorCount(3);
    page.configChanged();
    setRatioRange(page, "5", "6", "0.5");
    QVERIFY(runToEnd(page));
    const ResultsModel& model = page.results();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(page.findChild<QProgressBar*>()->value(), 3);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(cell(model, r, 3), QString("Failed"));
        for (int c = 4; c < 14; ++c) QCOMPARE(cell(model, r, c), QString("-"));
    }
    // A failed row exports as it stands, in text as in HTML, and gives no
    // point.
    QString out;
    page.toText(out, false);
    QVERIFY2(out.contains("    5.5000 " + QString(26, ' ') + "n.a.     7.0000     Failed          -          - "), qPrintable(out));
    QString html;
    page.toHtml(html);
    QVERIFY(html.contains("padding-top:4px;\">Failed</td>"));
    const PlotCapture plot = capturePlot([&] { page.plotResults(&page, 4, -1); });
    QCOMPARE(plot.points.size(), 1);
    QCOMPARE(plot.points[0].size(), 0);
}

void PropellantBatchTest::stopThenStartLeavesNoOldRow()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    UsUnitsHost host;
    host.metric = true;
    PropellantBatch page(&host);
    page.setProcessorCount(3);
    page.configChanged();
    setRatioRange(page, "2.0", "3.0", "0.1");
    setSpecies(page, 1, "RP-1", "CH4(L)");
    setRange(page, 2, "0.5", "0.9", "0.1"); // 55 cases
    guitest::recorder().answerButton(QMessageBox::Yes);
    QSignalSpy finished(&page, &PropellantBatch::runFinished);
    guitest::child<QPushButton>(&page, "start")->click();
    QVERIFY(page.isRunning());
    page.stop();
    // Start waits for the runners still finishing their cases.
    page.configChanged();
    QVERIFY(!guitest::child<QPushButton>(&page, "start")->isEnabled() || !page.isRunning());
    QVERIFY(finished.count() > 0 || finished.wait(120000));
    QVERIFY(guitest::child<QPushButton>(&page, "start")->isEnabled());
    // The bar shows the share done, and the status line says it stopped
    // (the driver's test holds a runner to stop with cases left for
    // certain; here the runners may have taken every case before Stop).
    const std::size_t done = page.batchDriver().progress().finished();
    QCOMPARE(page.findChild<QProgressBar*>()->maximum(), 55);
    QCOMPARE(page.findChild<QProgressBar*>()->value(), int(done));
    if (page.batchDriver().progress().isStopped())
        QCOMPARE(host.statusMessages, QStringList{QString("Stopped after %1 of 55 cases").arg(done)});
    else
        QVERIFY(host.statusMessages.isEmpty());

    // A new, smaller run: no row of the old one lands in its table.
    setRatioRange(page, "2.5", "2.5", "0");
    setRange(page, 2, "0.6", "0.8", "0.1");
    QVERIFY(runToEnd(page));
    const ResultsModel& model = page.results();
    QCOMPARE(model.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(cell(model, r, 0), QString("2.5000"));
        QVERIFY(cell(model, r, 4).toDouble() > 3000);
    }
    QCOMPARE(page.findChild<QProgressBar*>()->value(), 3);
}

void PropellantBatchTest::destroyingThePageMidRunWaitsForItsRunners()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    auto page = std::make_unique<PropellantBatch>(nullptr);
    page->setProcessorCount(4);
    page->configChanged();
    setRatioRange(*page, "2.0", "3.0", "0.1");
    setSpecies(*page, 1, "RP-1", "CH4(L)");
    setRange(*page, 2, "0.5", "0.9", "0.1");
    guitest::recorder().answerButton(QMessageBox::Yes);
    guitest::child<QPushButton>(page.get(), "start")->click();
    QVERIFY(page->isRunning());
    QTest::qWait(20); // some cases in the runners' hands, some delivered
    page.reset();     // under AddressSanitizer: no runner outlives the page
    // Rows still on their way to the destroyed page are dropped.
    QCoreApplication::processEvents();
    QCOMPARE(libInterface->config->getPropellant().getFuel(0).getMf(), 0.7);
}

void PropellantBatchTest::exportsAndSaving()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    PropellantBatch page(nullptr);
    QVERIFY(runRp1AgainstMethane(page));

    QString text;
    page.toText(text, false);
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.size(), 9); // 8 lines and the empty text after the last line end
    const QString stars = "#" + QString(31 + 13 * 11, '*');
    QCOMPARE(lines[0], stars);
    QCOMPARE(lines[1], QString("# Results of propellant analysis"));
    const QString dashes = "#" + QString(31 + 13 * 11, '-');
    QCOMPARE(lines[2], dashes);
    QCOMPARE(lines[3], QString("#Ratio, O/F         Species, mass fraction    pc, MPa rho, kg/m³      Tc, K          M "
                               "     gamma          k    c*, m/s  Is opt, s  Is vac, s     Cf opt     Cf vac   c.factor "));
    QCOMPARE(lines[4], dashes);
    QVERIFY2(lines[5].startsWith("    2.6000 RP-1, 0.70000; CH4(L), 0.30000     7.0000 "), qPrintable(lines[5]));
    QCOMPARE(lines[5].size(), 11 + 31 + 12 * 11);
    QVERIFY(lines[5].endsWith("    1.0000 "));
    QVERIFY(lines[6].startsWith("    2.6000 RP-1, 0.80000; CH4(L), 0.20000     7.0000 "));
    QCOMPARE(lines[7], stars);

    // Only the selected rows.
    page.view()->selectionModel()->select(page.results().index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QString selected;
    page.toText(selected, true);
    QCOMPARE(selected.split('\n').size(), 8);
    QVERIFY(selected.contains("RP-1, 0.80000") && !selected.contains("RP-1, 0.70000"));

    QString html;
    page.toHtml(html);
    QVERIFY(html.startsWith("<p style=\"margin.top:10px;\"><b><u>Results of propellant analysis</u></b><table "
                            "width=\"100%\"><thead><tr><th align=\"right\" style=\"padding-right:2px; "
                            "padding-top:4px;\">Ratio, O/F</th>"));
    QVERIFY(html.contains("<td align=\"right\" style=\"padding-right:2px; padding-top:4px;\">RP-1, 0.80000; CH4(L), "
                          "0.20000</td>"));
    QVERIFY(html.endsWith("</tr></table></p>"));
    QCOMPARE(html.count("<tr>"), 3);

    // Saving: text, HTML and a failure that is reported.
    QTemporaryDir dir;
    guitest::recorder().clear();
    guitest::recorder().answerFile(dir.filePath("study.txt"));
    page.save();
    QFile saved(dir.filePath("study.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString savedText = QString::fromUtf8(saved.readAll());
    QVERIFY(savedText.contains("# Engine name: LOX/RP-1+CH4 70 bar"));
    QVERIFY(savedText.contains(lines[5]));
    guitest::recorder().answerFile(dir.filePath("study.HTML"));
    page.save();
    QFile savedHtml(dir.filePath("study.HTML"));
    QVERIFY(savedHtml.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(savedHtml.readAll()).contains("Results of propellant analysis"));

    guitest::recorder().clear();
    guitest::recorder().answerFile(dir.filePath("missing/study.txt"));
    page.save();
    bool warned = false;
    for (const auto& prompt : guitest::recorder().prompts)
        if (prompt.kind == "warning" || prompt.kind == "critical") warned = true;
    QVERIFY(warned);
    QVERIFY(!QFile::exists(dir.filePath("missing/study.txt")));
}

void PropellantBatchTest::everyExportKindWritesTheTextNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("HTML") << "study.html";
    QTest::newRow("PDF") << "study.pdf";
    QTest::newRow("ODF") << "study.odf";
    QTest::newRow("ODF text") << "study.odt";
}

// Every kind of saved document holds the numbers of the text export, digit
// for digit, and the PDF's table headers are broken only between words.
void PropellantBatchTest::everyExportKindWritesTheTextNumbers()
{
    QFETCH(QString, name);
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    PropellantBatch page(nullptr);
    QVERIFY(runRp1AgainstMethane(page));

    QTemporaryDir dir;
    const auto saveAs = [&](const QString& file) {
        guitest::recorder().answerFile(dir.filePath(file));
        page.save();
        return dir.filePath(file);
    };
    const QString text = readWhole(saveAs("study.txt"));
    // Saved whole: the engine line and both rows of 13 numbers, rules aside.
    const QStringList expected = sortedNumbers(text.section("\n#*", 1));
    QVERIFY2(expected.size() >= 2 * 13, qPrintable(text));

    const QString path = saveAs(name);
    QString document;
    if (name.endsWith(".html"))
        document = visibleText(readWhole(path));
    else if (name.endsWith(".pdf"))
        document = toolOutput("pdftotext", {"-layout", path, "-"}).normalized(QString::NormalizationForm_KC);
    else
        document = visibleText(toolOutput("unzip", {"-p", path, "content.xml"}));
    QVERIFY2(!document.isEmpty(), qPrintable(name));
    QCOMPARE(sortedNumbers(document), expected);
    QVERIFY(guitest::recorder().promptsOf("warning").isEmpty());
    if (!name.endsWith(".pdf")) return;

    // The header lines, from the title to the first row: each word one of
    // the headers' words, none cut in two.
    QSet<QString> words;
    for (int c = 0; c < page.results().columnCount(); ++c)
        for (const QString& w : page.results()
                                    .headerData(c, Qt::Horizontal)
                                    .toString()
                                    .normalized(QString::NormalizationForm_KC)
                                    .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            words.insert(w);
    const QStringList lines = document.split('\n');
    int at = 0;
    while (at < lines.size() && !lines[at].contains("Results of propellant analysis")) ++at;
    QVERIFY(at < lines.size());
    int headerLines = 0;
    for (++at; at < lines.size() && !QRegularExpression("^\\s*\\d").match(lines[at]).hasMatch(); ++at) {
        for (const QString& w : lines[at].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            QVERIFY2(words.contains(w), qPrintable("\"" + w + "\" in \"" + lines[at] + "\""));
        if (!lines[at].trimmed().isEmpty()) ++headerLines;
    }
    QVERIFY(headerLines > 0);
}

void PropellantBatchTest::plotsByData()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    PropellantBatch page(nullptr);
    page.setProcessorCount(4);
    page.configChanged();
    // 3 ratio values x a 4-value fuel row.
    setRatioRange(page, "2.4", "2.8", "0.2");
    setSpecies(page, 2, "RP-1", "CH4(L)");
    setRange(page, 3, "0.6", "0.9", "0.1");
    QVERIFY(runToEnd(page));
    const ResultsModel& model = page.results();
    QCOMPARE(model.rowCount(), 12);

    // The species row's own Plot menu: Tc against the mass fraction.
    auto* plotButton = at<QPushButton>(page, 3, 5);
    QAction* tc = plotButton->menu()->actions().at(1);
    const PlotCapture composition = capturePlot([&] { tc->trigger(); });
    QCOMPARE(composition.title, QString("Chamber Temperature vs. Propellant Composition"));
    QCOMPARE(composition.xTitle, QString("RP-1 [mass fraction]"));
    QCOMPARE(composition.yTitle, QString("Tc [K]"));
    QCOMPARE(composition.points.size(), 3);
    QCOMPARE(composition.curveTitles,
             QStringList({"Tc (Ratio, O/F=2.4000)", "Tc (Ratio, O/F=2.6000)", "Tc (Ratio, O/F=2.8000)"}));
    for (int t = 0; t < 3; ++t) {
        QCOMPARE(composition.points[t].size(), 4);
        for (int k = 0; k < 4; ++k) {
            QVERIFY(std::fabs(composition.points[t][k].x() - (0.6 + 0.1 * k)) < 1e-12);
            QCOMPARE(composition.points[t][k].y(), cell(model, 4 * t + k, 4).toDouble());
        }
        QCOMPARE(composition.points[t][3].x(), 0.9); // the stop value itself
    }

    // The ratio row: 4 curves of 3 points, solid optimum then dashed vacuum.
    auto* ratioPlot = at<QPushButton>(page, 1, 5);
    QAction* is = ratioPlot->menu()->actions().at(0);
    const PlotCapture ratio = capturePlot([&] { is->trigger(); });
    QCOMPARE(ratio.title, QString("Specific Impulse vs. Component Ratio"));
    QCOMPARE(ratio.xTitle, QString("Ratio [O/F]"));
    QCOMPARE(ratio.yTitle, QString("Is [s]"));
    QCOMPARE(ratio.points.size(), 8);
    QCOMPARE(ratio.curveTitles[0], QString("Optimum expansion Species, mass fraction=RP-1, 0.60000; CH4(L), 0.40000"));
    QCOMPARE(ratio.curveTitles[4], QString("Vacuum Species, mass fraction=RP-1, 0.60000; CH4(L), 0.40000"));
    for (int g = 0; g < 4; ++g) {
        QCOMPARE(ratio.points[g].size(), 3);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(ratio.points[g][r].x(), cell(model, g + 4 * r, 0).toDouble());
            QCOMPARE(ratio.points[g][r].y(), cell(model, g + 4 * r, 9).toDouble());
            QCOMPARE(ratio.points[4 + g][r].y(), cell(model, g + 4 * r, 10).toDouble());
        }
    }
    page.resize(1000, 640);
    guitest::saveScreenshot(&page, "propellant-analysis");

    // A run that varied no species has no composition to plot.
    at<QComboBox>(page, 3, 0)->setCurrentIndex(0);
    QVERIFY(runToEnd(page));
    QCOMPARE(model.rowCount(), 3);
    guitest::recorder().clear();
    QObject* speciesRow = nullptr;
    for (QObject* o : page.children())
        if (o->metaObject()->className() == QByteArray("BatchPropellantComponent")) {
            speciesRow = o;
            break;
        }
    QVERIFY(speciesRow);
    page.plotResults(speciesRow, 4, -1);
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].text, QString("Results not available!"));
    // Its ratio plot: one curve over all ratio values.
    const PlotCapture single = capturePlot([&] { page.plotResults(&page, 8, -1); });
    QCOMPARE(single.points.size(), 1);
    QCOMPARE(single.points[0].size(), 3);
    QCOMPARE(single.curveTitles[0], QString("c* Species, mass fraction=n.a."));
}

void PropellantBatchTest::settingsRoundTrip()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    {
        PropellantBatch page(nullptr);
        page.configChanged();
        setRatioRange(page, "2", "3", "0.5");
        setSpecies(page, 3, "CH4(L)", "RP-1");
        setRange(page, 4, "0.1", "0.4", "0.1");
        guitest::child<QCheckBox>(&page, "estimatedPerformance")->setChecked(true);
        page.saveSettings();
    }
    PropellantBatch page(nullptr);
    page.configChanged();
    page.loadSettings();
    QVERIFY(at<QCheckBox>(page, 1, 0)->isChecked());
    QCOMPARE(at<QLineEdit>(page, 1, 2)->text(), QString("3"));
    QCOMPARE(at<QComboBox>(page, 4, 0)->currentText(), QString("CH4(L)"));
    QCOMPARE(at<QComboBox>(page, 4, 4)->currentText(), QString("RP-1"));
    QCOMPARE(at<QLineEdit>(page, 4, 2)->text(), QString("0.4"));
    QVERIFY(guitest::child<QCheckBox>(&page, "estimatedPerformance")->isChecked());
    SettingsStore store;
    QCOMPARE(store.value("PropellantAnalysis/3/species").toInt(), 2);
}

void PropellantBatchTest::optimumRatioShowsEachCasesOptimum()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    libInterface->config->getPropellant().setRatio(2.6, thermo::input::Ratio::optimal);
    PropellantBatch page(nullptr);
    page.setProcessorCount(3);
    page.configChanged();
    // The ratio row has no optimum kind: the project's own ratio is used.
    setSpecies(page, 1, "RP-1", "CH4(L)");
    setRange(page, 2, "0.6", "0.8", "0.2");
    QSignalSpy finished(&page, &PropellantBatch::runFinished);
    guitest::child<QPushButton>(&page, "start")->click();
    const ResultsModel& model = page.results();
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Optimum ratio, O/F"));
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(finished.count() > 0 || finished.wait(240000));
    for (int r = 0; r < 2; ++r) {
        const double ratio = cell(model, r, 0).toDouble();
        QVERIFY2(ratio > 1.5 && ratio < 4, qPrintable(cell(model, r, 0)));
    }
    // The ratio plot takes each case's optimum as its x.
    const PlotCapture plot = capturePlot([&] { page.plotResults(&page, 4, -1); });
    QCOMPARE(plot.points.size(), 2);
    QCOMPARE(plot.points[0][0].x(), cell(model, 0, 0).toDouble());
}

void PropellantBatchTest::speciesWithoutReplacementIsTakenOut()
{
    libInterface->loadProject(TWO_FUELS.toUtf8().constData());
    libInterface->config->getPropellant().addFuel(new thermo::input::Component("H2(L)", 0.0, 20.27));
    PropellantBatch page(nullptr);
    page.setProcessorCount(2);
    page.configChanged();
    // Three fuels: choosing one picks no replacement.
    QCOMPARE(at<QComboBox>(page, 2, 0)->count(), 4);
    at<QComboBox>(page, 2, 0)->setCurrentText("CH4(L)");
    QCOMPARE(at<QComboBox>(page, 2, 4)->currentIndex(), 0);
    QCOMPARE(at<QLineEdit>(page, 2, 1)->text(), QString("0"));
    QCOMPARE(at<QLineEdit>(page, 2, 2)->text(), QString());
    // Alone it can only be taken out.
    at<QLineEdit>(page, 2, 2)->setText("0.2");
    guitest::child<QPushButton>(&page, "start")->click();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].text, QString("The stop value for CH4(L) must be in range [0;0.000000]."));
    at<QLineEdit>(page, 2, 2)->clear();
    QVERIFY(runToEnd(page));
    QCOMPARE(page.results().rowCount(), 1);
    QCOMPARE(cell(page.results(), 0, 1), QString("CH4(L), 0.00000"));
    // The fuel's fractions then sum to 0.7, which the analysis refuses: a
    // failed row rather than a quietly renormalised fuel.
    QCOMPARE(cell(page.results(), 0, 3), QString("Failed"));
    // With a replacement the pair's sum is the limit.
    at<QComboBox>(page, 2, 4)->setCurrentText("RP-1");
    QCOMPARE(at<QLineEdit>(page, 2, 2)->text(), QString("1"));
}

void PropellantBatchTest::usUnitsFollowTheHost()
{
    UsUnitsHost host;
    libInterface->loadProject(LOX_LH2.toUtf8().constData());
    PropellantBatch page(&host);
    page.setProcessorCount(2);
    page.configChanged();
    setRatioRange(page, "6", "6", "0");
    QVERIFY(runToEnd(page));
    const ResultsModel& model = page.results();
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("rho, lbm/ft³"));
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("Tc, R"));
    QCOMPARE(model.headerData(8, Qt::Horizontal).toString(), QString("c*, ft/s"));
    expectRelative(cell(model, 0, 4).toDouble(), 3485.02 * 1.8, 5e-4, "Tc in R");
    expectRelative(cell(model, 0, 8).toDouble(), 2304.6 / 0.3048, 5e-4, "c* in ft/s");
    const PlotCapture plot = capturePlot([&] { page.plotResults(&page, 4, -1); });
    QCOMPARE(plot.yTitle, QString("Tc [R]"));
}

ZORVAN_GUI_TEST_MAIN(PropellantBatchTest)
#include "PropellantBatchTest.moc"
