// "Start analysis" end to end with the real library on the example project,
// the failure of an analysis, and the two "Apply" buttons of the nozzle page.
#include "GuiTest.h"
#include "LibInterface.h"
#include "MainWindow.h"

#include "AltitudePerformance.h"
#include "ResultsModel.h"
#include "ThermoPerformance.h"
#include "ThermodynamicParameters.h"
#include "ThrottlingPerformance.h"

#include "input/ConfigFile.h"
#include "performance/AmbientPerformance.h"
#include "performance/StandardAtmosphere.h"
#include "performance/TheoreticalPerformance.h"
#include "thermo/Database.h"
#include "util/BufferLogger.h"
#include "util/Log.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBox>
#include <QTreeView>

#include <cmath>
#include <memory>

#include <qwt_plot_curve.h>

namespace {

// The cells of every table on a widget, as text.
QStringList tableTexts(QWidget* widget)
{
    QStringList texts;
    for (QTreeView* view : widget->findChildren<QTreeView*>()) {
        QAbstractItemModel* model = view->model();
        if (!model) continue;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) texts << model->index(r, c).data().toString();
    }
    return texts;
}

// The project's ambient record as the file holds it.
QString ambientText()
{
    const std::string text = libInterface->config->toText(true);
    const std::size_t start = text.find("ambientConditions");
    if (start == std::string::npos) return QString();
    return QString::fromStdString(text.substr(start, text.find('}', text.find('}', start) + 1) - start));
}

} // namespace

class AnalysisDriverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startAnalysisOnTheExampleProject();
    void separatedSeaLevelShowsAlikeOnBothTabs();
    void altitudeMarksAndNotesAsTheConsole_data();
    void altitudeMarksAndNotesAsTheConsole();
    void exportsKeepEveryDigit_data();
    void exportsKeepEveryDigit();
    void noThrustIsNotAvailableOnEveryPerformanceTable();
    void unknownSpeciesShowsTheBufferedErrorAndLeavesNoResults();
    void throttleRangeAddsLevelsAndKeepsTheAmbientInput();
    void separatedThrottleLevelsReadAsTheAltitudeTable_data();
    void separatedThrottleLevelsReadAsTheAltitudeTable();
    void applyButtonsBeforeAnyRunAskForTheAnalysis();
    void applyButtonReportsAFailingThrottledAnalysis();

private:
    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;

    void open(const QString& path);
    ThermoPerformance* results() { return window->findChild<ThermoPerformance*>(); }
    QString copyOfExample(const QString& name, const QByteArray& from, const QByteArray& to,
                          const char* example = "examples/lox-rp1.cfg");
};

void AnalysisDriverTest::initTestCase()
{
    thermo::Database::setUsrLocation(qPrintable(guitest::homeDirectory()));
    thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
    util::Log::createLog("ROOT")->addLogger(libInterface->logger);
}

void AnalysisDriverTest::init()
{
    guitest::clearSettingsStore();
    guitest::recorder().clear();
}

void AnalysisDriverTest::cleanup()
{
    window.reset();
}

void AnalysisDriverTest::open(const QString& path)
{
    libInterface->loadProject(path.toUtf8().constData());
    window = std::make_unique<MainWindow>();
    window->resize(1000, 700);
}

QString AnalysisDriverTest::copyOfExample(const QString& name, const QByteArray& from, const QByteArray& to,
                                          const char* example)
{
    QFile source(guitest::sourcePath(example));
    source.open(QIODevice::ReadOnly);
    QByteArray text = source.readAll();
    if (!from.isEmpty()) {
        if (!text.contains(from)) qFatal("example has no %s", from.constData());
        text.replace(from, to);
    }
    const QString path = dir.filePath(name);
    QFile copy(path);
    copy.open(QIODevice::WriteOnly);
    copy.write(text);
    return path;
}

void AnalysisDriverTest::startAnalysisOnTheExampleProject()
{
    open(guitest::sourcePath("examples/lox-rp1.cfg"));
    const QString ambientBefore = ambientText();
    QVERIFY(ambientBefore.contains("minPressure"));

    window->runThermodynamicAnalysis();
    QVERIFY2(guitest::recorder().prompts.isEmpty(), qPrintable(guitest::recorder().prompts.value(0).text));

    // The express table shows the vacuum impulse the console program prints
    // for this file (CEA: 3501.2 m/s).
    QWidget* express = window->findChild<QWidget*>("expressPage");
    QVERIFY(express);
    const QStringList cells = tableTexts(express);
    bool shown = false;
    for (const QString& cell : cells) {
        bool number = false;
        const double value = cell.toDouble(&number);
        // As shown: 3501.16 or 3501.2, the console's 3501.15557 rounded.
        if (number && std::fabs(value - 3501.15557) < 0.05) shown = true;
    }
    QVERIFY2(shown, qPrintable(cells.join(" | ")));
    QVERIFY(window->findChild<QTreeView*>("results")->model()->rowCount() > 0);
    express->resize(1000, 700);
    guitest::saveScreenshot(express, "analysis-driver-express");
    QVERIFY(results()->performance);

    // 0.01 to 1 atm: 21 altitudes from sea level and the separation altitude
    // (0.89 atm, near 1 km) inside the first interval.
    const QList<AltitudePerformance*>& points = results()->altitudePoints;
    QCOMPARE(points.size(), 22);
    QCOMPARE(points.first()->ambientPressure, 1.0);
    QVERIFY(std::fabs(points.last()->ambientPressure - 0.01) < 1e-4 * 0.01);
    // The example does not ask to estimate the loss due to flow separation:
    // no point carries a separated section.
    for (const AltitudePerformance* point : points) QVERIFY(!point->separatedSection);
    for (int i = 1; i < points.size(); ++i) QVERIFY(points[i]->ambientPressure < points[i - 1]->ambientPressure);
    // No throttling conditions: no throttled table.
    QVERIFY(results()->throttlingPoints.isEmpty());

    // The user's ambient range, not the sea-level pressure of the run.
    QCOMPARE(ambientText(), ambientBefore);
    QVERIFY(!window->isProjectModified());

    window->findChild<QToolBox*>("toolBox")->setCurrentIndex(1);
    window->findChild<QWidget*>("chamberPerformanceButton")->setProperty("checked", true);
    guitest::saveScreenshot(window.get(), "analysis-driver-results");
    if (auto* tabs = results()->findChild<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).startsWith("Altitude")) tabs->setCurrentIndex(i);
        guitest::saveScreenshot(window.get(), "analysis-driver-altitude");
    }
}

void AnalysisDriverTest::altitudeMarksAndNotesAsTheConsole_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<bool>("flowSeparation");
    for (const char* example : {"lox-rp1.cfg", "lox-lh2-regen.cfg", "n2o4-mmh.cfg"})
        for (const bool estimate : {false, true})
            QTest::newRow(qPrintable(QString("%1, flowSeparation = %2").arg(example).arg(estimate ? "true" : "false")))
                << QString(example) << estimate;
}

// The altitude table marks the same rows as `zorvan-console --performance`
// ("separated", "not estimated") and explains the same marks under it.
void AnalysisDriverTest::altitudeMarksAndNotesAsTheConsole()
{
    QFETCH(QString, example);
    QFETCH(bool, flowSeparation);
    const QString path = copyOfExample(example, "flowSeparation = false;",
                                       flowSeparation ? "flowSeparation = true;" : "flowSeparation = false;",
                                       qPrintable("examples/" + example));
    QProcess console;
    console.start(ZORVAN_CONSOLE, {"--performance", "-i", path});
    QVERIFY(console.waitForFinished(60000));
    QCOMPARE(console.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(console.readAllStandardOutput()).split('\n');
    // The console's rows "  0.14   0.984 | ... |  ...  not estimated" and
    // the notes under them.
    static const QRegularExpression rowPattern(
        "^\\s*(-?[0-9.]+)\\s+[0-9.]+ \\|.*\\|.*?[0-9.a/]+(  (separated|not estimated))?\\s*$");
    QStringList consoleRows, consoleNotes;
    bool inTable = false;
    for (const QString& line : lines) {
        if (line.contains(" Altitude performance")) inTable = true;
        if (!inTable) continue;
        const QRegularExpressionMatch match = rowPattern.match(line);
        if (match.hasMatch()) consoleRows << QString("%1 %2").arg(match.captured(1), match.captured(3));
        for (const char* mark : {"separated:", "not estimated:", "n/a:"})
            if (line.startsWith(mark)) consoleNotes << QString(mark);
        if (line.startsWith("Ambient condition for optimum expansion")) break;
    }
    QVERIFY2(!consoleRows.isEmpty(), qPrintable(lines.join('\n')));

    open(path);
    window->runThermodynamicAnalysis();
    QVERIFY(results()->performance);
    const QAbstractItemModel& altitude = *results()->altitudeModel;
    QStringList guiRows;
    for (int r = 0; r < altitude.rowCount(); ++r)
        guiRows << QString("%1 %2").arg(altitude.index(r, 0).data().toString(),
                                        altitude.index(r, altitude.columnCount() - 1).data().toString());
    // Row by row: the altitude (the console's to 2 decimals) and the mark.
    QCOMPARE(guiRows.size(), consoleRows.size());
    for (int r = 0; r < guiRows.size(); ++r) {
        QVERIFY2(std::fabs(guiRows[r].section(' ', 0, 0).toDouble() - consoleRows[r].section(' ', 0, 0).toDouble()) <= 0.0051,
                 qPrintable(guiRows[r] + " / " + consoleRows[r]));
        QCOMPARE(guiRows[r].section(' ', 1), consoleRows[r].section(' ', 1));
    }
    QStringList guiNotes;
    const QString notes = results()->findChild<QLabel*>("altitudeNotesLabel")->text();
    for (const QString& note : notes.split("<br>", Qt::SkipEmptyParts))
        for (const char* mark : {"separated:", "not estimated:", "n/a:"})
            if (note.startsWith(mark)) guiNotes << QString(mark);
    QCOMPARE(guiNotes, consoleNotes);
}

void AnalysisDriverTest::exportsKeepEveryDigit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kind");
    for (const char* language : {"en", "de", "ru"})
        for (const char* kind : {"text report", "copy all"})
            QTest::newRow(qPrintable(QString("%1 %2").arg(language, kind))) << QString(language) << QString(kind);
}

// The text report and the copies of the tables write the numbers the
// console prints for the same project, every header whole, plain text, and
// the marks of the altitude rows with their note; an empty cell stays
// empty. In every language.
void AnalysisDriverTest::exportsKeepEveryDigit()
{
    QFETCH(QString, language);
    QFETCH(QString, kind);
    guitest::Language translations(language == "en" ? QString() : language);
    const QString path = copyOfExample("regen.cfg", {}, {}, "examples/lox-lh2-regen.cfg");
    QProcess console;
    console.start(ZORVAN_CONSOLE, {"--performance", "-i", path});
    QVERIFY(console.waitForFinished(60000));
    const QString printed = QString::fromUtf8(console.readAllStandardOutput());
    // The console's ideal c* and impulses, as it prints them.
    static const QRegularExpression cstarLine("Characteristic velocity\\s+[-0-9.]+\\s+[-0-9.]+\\s+([0-9.]+)");
    static const QRegularExpression impulseLine("Specific impulse \\(by weight\\)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)");
    const QString cstar = cstarLine.match(printed).captured(1);
    const QRegularExpressionMatch impulses = impulseLine.match(printed);
    QVERIFY2(!cstar.isEmpty() && impulses.hasMatch(), qPrintable(printed));

    open(path);
    window->runThermodynamicAnalysis();
    ThermoPerformance* page = results();
    QVERIFY(page->performance);
    QString text;
    if (kind == "text report") {
        const QString report = dir.filePath("regen-report.txt");
        QFile::remove(report);
        guitest::recorder().answerFile(report);
        page->save();
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        text = QString::fromUtf8(file.readAll());
    } else {
        for (void (ThermoPerformance::*copy)() :
             {&ThermoPerformance::thermoViewCopyAll, &ThermoPerformance::thermoView2CopyAll,
              &ThermoPerformance::specificViewCopyAll, &ThermoPerformance::specificView2CopyAll,
              &ThermoPerformance::altitudeViewCopyAll, &ThermoPerformance::throttlingViewCopyAll}) {
            (page->*copy)();
            text += QApplication::clipboard()->text();
        }
    }
    // Kept beside the screenshots for review.
    QDir().mkpath(ZORVAN_BINARY_DIR "/screenshots");
    QFile kept(ZORVAN_BINARY_DIR "/screenshots/export-" + QString(QTest::currentDataTag()).replace(' ', '-') + ".txt");
    if (kept.open(QIODevice::WriteOnly)) kept.write(text.toUtf8());
    // The console's digits.
    QVERIFY2(text.contains(" " + cstar + "\t"), qPrintable(cstar + "\n" + text));
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(text.contains(" " + impulses.captured(i) + "\t"), qPrintable(impulses.captured(i) + "\n" + text));
    // No value the cells show rounded is written rounded again: the
    // viscosity (1e-4 kg/(m s)) and the relative mass flux keep five
    // significant digits, never 0.0001 or 0.0002.
    const auto linesOf = [&](const QString& name) {
        QStringList found;
        for (const QString& line : text.split('\n'))
            if (line.trimmed().startsWith(name + "\t")) found << line;
        return found;
    };
    for (ThermodynamicParameters::Row row : {ThermodynamicParameters::VISCOSITY, ThermodynamicParameters::RELATIVE_MASS_FLUX}) {
        const QStringList found = linesOf(ThermodynamicParameters::name(row));
        QVERIFY2(found.size() == 1, qPrintable(ThermodynamicParameters::name(row) + "\n" + text));
        QVERIFY2(!found[0].contains("0.0001\t") && !found[0].contains("0.0002\t") && found[0].contains("e-0"), qPrintable(found[0]));
    }
    // An empty cell stays empty: c* has one value, under optimum expansion.
    const QStringList cstarLines = linesOf(page->specificModel->index(0, 0).data().toString());
    QVERIFY(!cstarLines.isEmpty());
    for (const QString& line : cstarLines) QVERIFY2(!line.contains("0.0000\t"), qPrintable(line));
    // Every header whole, plain text.
    for (const QAbstractItemModel* model : {static_cast<const QAbstractItemModel*>(page->thermoModel),
                                            static_cast<const QAbstractItemModel*>(page->specificModel),
                                            static_cast<const QAbstractItemModel*>(page->specificModel2)})
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString header = model->headerData(c, Qt::Horizontal).toString().simplified();
            QVERIFY2(text.contains(" " + header + "\t"), qPrintable(header + "\n" + text));
        }
    QVERIFY2(!text.contains(QRegularExpression("<[/a-z]")), qPrintable(text));
    // The altitude rows' marks and the note that explains them.
    const QString mark = QCoreApplication::translate("ThermoPerformance", "not estimated");
    const QAbstractItemModel& altitude = *page->altitudeModel;
    int marked = 0;
    for (int r = 0; r < altitude.rowCount(); ++r) marked += altitude.index(r, altitude.columnCount() - 1).data().toString() == mark;
    QVERIFY(marked > 0);
    QCOMPARE(text.count(" " + mark + "\t"), marked);
    QVERIFY2(text.contains("# " + mark + ": "), qPrintable(text));
}

void AnalysisDriverTest::separatedSeaLevelShowsAlikeOnBothTabs()
{
    // The example's nozzle separates at sea level (0.89 atm, near 1 km); its
    // project gives an ambient range, no fixed pressure, and no request for
    // separation losses. The performance tables show the separated flow
    // beside the full-flowing sea level, with the separation altitude under
    // both; the altitude table's sea-level row, without that request, shows
    // the nozzle flowing full and says so.
    open(guitest::sourcePath("examples/lox-rp1.cfg"));
    window->runThermodynamicAnalysis();
    QVERIFY2(guitest::recorder().prompts.isEmpty(), qPrintable(guitest::recorder().prompts.value(0).text));
    ThermoPerformance* page = results();
    const auto column = [](const QAbstractItemModel& model, const QString& header) {
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.headerData(c, Qt::Horizontal).toString() == header) return c;
        return -1;
    };
    const auto row = [](const QAbstractItemModel& model, const QString& name) {
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.index(r, 0).data().toString() == name) return r;
        return -1;
    };
    for (const ResultsModel* table : {page->specificModel, page->specificModel2}) {
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(column(*table, "Sea level (flow sep.)"), 2);
    }
    const QAbstractItemModel& delivered = *page->specificModel2;
    const int velocity = row(delivered, "Effective exhaust velocity");
    QVERIFY(velocity >= 0);
    const double full = delivered.index(velocity, column(delivered, "Sea level")).data().toDouble();
    const double separated = delivered.index(velocity, column(delivered, "Sea level (flow sep.)")).data().toDouble();
    // The console prints 2335.0229 and 2393.1116 m/s for this file.
    QVERIFY2(std::fabs(full - 2335.0229) < 0.01, qPrintable(QString::number(full)));
    QVERIFY2(std::fabs(separated - 2393.1116) < 0.01, qPrintable(QString::number(separated)));
    const QAbstractItemModel& altitude = *page->altitudeModel;
    QCOMPARE(altitude.index(0, 0).data().toString(), QString("0.000"));
    QVERIFY(std::fabs(altitude.index(0, 2).data().toDouble() - full) < 0.01);
    QCOMPARE(altitude.index(0, altitude.columnCount() - 1).data().toString(), QString("not estimated"));

    // The separated column says what it is and why it shows.
    for (const ResultsModel* table : {page->specificModel, page->specificModel2}) {
        const QString tip = table->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString();
        QVERIFY2(tip.startsWith("The nozzle flow separates at sea level") &&
                     tip.contains("\"Sea level\" beside it gives the nozzle flowing full") &&
                     tip.contains("whether or not the project asks"),
                 qPrintable(tip));
    }
    // The altitude rows up to the separation altitude (0.972 km, where the
    // ambient pressure is just above the critical one) are marked as
    // separating with the loss not estimated, the others not, as the console
    // marks them.
    QCOMPARE(altitude.headerData(6, Qt::Horizontal).toString(), QString("Nozzle flow"));
    int marked = 0;
    for (int r = 0; r < altitude.rowCount(); ++r) {
        const bool below = altitude.index(r, 0).data().toDouble() < 0.975;
        QVERIFY2(altitude.index(r, 6).data().toString() == (below ? QString("not estimated") : QString()), qPrintable(altitude.index(r, 0).data().toString() + " " + altitude.index(r, 1).data().toString()));
        if (below) ++marked;
    }
    QCOMPARE(marked, 2);
    // No throttle range: the throttled tab says what it needs.
    auto* empty = page->findChild<QLabel*>("throttlingEmptyLabel");
    QVERIFY(empty && !empty->isHidden());
    QCOMPARE(empty->text(), QString("No throttled performance: it needs a throttle value or range (Nozzle Flow "
                                    "Model, tab \"Ambient condition / Throttle settings\"); then start the analysis."));

    for (const char* name : {"flowSeparationLabel", "altitudeFlowSeparationLabel"}) {
        auto* label = page->findChild<QLabel*>(name);
        QVERIFY(label);
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), QString("<b>Nozzle flow separation at altitude:</b>  H=0.97 km, p=0.890 atm"));
    }
    window->findChild<QToolBox*>("toolBox")->setCurrentIndex(1);
    window->findChild<QWidget*>("chamberPerformanceButton")->setProperty("checked", true);
    if (auto* tabs = page->findChild<QTabWidget*>()) {
        tabs->setCurrentIndex(1);
        window->resize(1280, 800);
        guitest::saveScreenshot(window.get(), "analysis-driver-separated-sea-level");
    }

    // A nozzle that runs full at sea level has neither column nor line.
    open(copyOfExample("short.cfg", "areaRatio = 40.0;", "areaRatio = 8.0;"));
    window->runThermodynamicAnalysis();
    QVERIFY2(guitest::recorder().prompts.isEmpty(), qPrintable(guitest::recorder().prompts.value(0).text));
    QCOMPARE(results()->specificModel->columnCount(), 5);
    QVERIFY(results()->findChild<QLabel*>("flowSeparationLabel")->isHidden());
    QVERIFY(results()->findChild<QLabel*>("altitudeFlowSeparationLabel")->isHidden());
}

void AnalysisDriverTest::noThrustIsNotAvailableOnEveryPerformanceTable()
{
    // N2O4/MMH at 10 bar with area ratio 100: near sea level the nozzle
    // makes no thrust, with the flow full or separated (the console prints
    // n/a there). No table, plot or report of the performance pages shows a
    // negative impulse or thrust.
    open(copyOfExample("n2o4.cfg", "    calculateDeliveredPerformance = true;\n  };\n  nozzleStations",
                       "    calculateDeliveredPerformance = true;\n  };\n"
                       "  throttlingConditions :\n  {\n    minFlowrate = 0.5;\n    maxFlowrate = 1.0;\n  };\n"
                       "  nozzleStations",
                       "examples/n2o4-mmh.cfg"));
    window->runThermodynamicAnalysis();
    QVERIFY2(guitest::recorder().prompts.isEmpty(), qPrintable(guitest::recorder().prompts.value(0).text));
    ThermoPerformance* page = results();
    QVERIFY(page->throttlingModel->rowCount() > 0);

    const QString na = QStringLiteral("n/a");
    int notAvailable = 0;
    for (const ResultsModel* model : {page->specificModel, page->specificModel2, page->altitudeModel,
                                      page->throttlingModel})
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 1; c < model->columnCount(); ++c) {
                const QString cell = model->index(r, c).data().toString();
                bool number = false;
                const double value = cell.toDouble(&number);
                QVERIFY2(!number || value >= 0, qPrintable(QString("row %1 column %2: %3").arg(r).arg(c).arg(cell)));
                if (cell == na) ++notAvailable;
            }
    QVERIFY(notAvailable > 0);

    // Row by row as the console's altitude table of the same analysis: n/a
    // where it prints n/a, else its delivered exhaust velocity.
    const performance::AltitudePerformance console =
        performance::getAltitudePerformance(*page->performance->getData(), *page->performance, 21,
                                            page->performance->getData()->getGeneralOptions().isFlowSeparation());
    const ResultsModel& altitude = *page->altitudeModel;
    QCOMPARE(altitude.rowCount(), int(console.rows.size()));
    for (int r = 0; r < altitude.rowCount(); ++r) {
        const performance::AltitudePoint& row = console.rows[std::size_t(r)];
        QVERIFY(std::fabs(altitude.index(r, 0).data().toDouble() - row.altitude / 1000) < 1e-3);
        const QString c = altitude.index(r, 2).data().toString();
        if (!row.delivered.isThrust()) {
            QCOMPARE(c, na);
            QCOMPARE(altitude.index(r, 5).data().toString(), na);
        } else {
            QVERIFY2(std::fabs(c.toDouble() - row.delivered.c) < 1e-3, qPrintable(c));
        }
    }
    QCOMPARE(altitude.index(0, 2).data().toString(), na);

    // The plots leave the rows without thrust out.
    for (int column : {3, 4, 5}) {
        std::unique_ptr<QwtPlotCurve> curve(page->altitudeCurve(column));
        QVERIFY(curve);
        QVERIFY(curve->dataSize() > 0 && int(curve->dataSize()) < altitude.rowCount());
        for (size_t i = 0; i < curve->dataSize(); ++i) QVERIFY(curve->sample(int(i)).y() >= 0);
        QVERIFY(curve->sample(0).x() > 0);
    }
    for (int column : {3, 4}) {
        std::unique_ptr<QwtPlotCurve> curve(page->throttlingCurve(column));
        QVERIFY(curve);
        for (size_t i = 0; i < curve->dataSize(); ++i) QVERIFY(curve->sample(int(i)).y() >= 0);
    }

    // Under each table and in the report, why the cells read n/a.
    const QString noThrust =
        "n/a: the nozzle makes no thrust at that ambient pressure (its impulse comes out negative).";
    for (const char* name : {"altitudeNotesLabel", "throttlingNotesLabel"}) {
        auto* label = page->findChild<QLabel*>(name);
        QVERIFY(label && !label->isHidden());
        QVERIFY2(label->text().split("<br>").contains(noThrust), qPrintable(label->text()));
    }
    auto* notes = page->findChild<QLabel*>("performanceNotesLabel");
    QVERIFY(notes && !notes->isHidden());
    // The separated nozzle makes thrust: only the full-flowing one does not.
    QVERIFY2(notes->text().contains("n/a under Sea level: the nozzle makes no thrust"), qPrintable(notes->text()));
    QVERIFY2(!notes->text().contains("n/a under Sea level (flow sep.)"), qPrintable(notes->text()));
    QString html;
    page->resultsHtml(html);
    QVERIFY(html.contains("n/a under Sea level:"));
    // The ambient tables (the properties table has negative enthalpies).
    html.clear();
    page->altitudeHtml(html);
    page->throttlingHtml(html);
    QVERIFY(html.contains(noThrust));
    const QRegularExpressionMatch negative = QRegularExpression(".{80}>-[0-9].{20}").match(html);
    QVERIFY2(!negative.hasMatch(), qPrintable(negative.captured()));

    window->findChild<QToolBox*>("toolBox")->setCurrentIndex(1);
    window->findChild<QWidget*>("chamberPerformanceButton")->setProperty("checked", true);
    if (auto* tabs = page->findChild<QTabWidget*>()) {
        window->resize(1280, 800);
        tabs->setCurrentIndex(1);
        guitest::saveScreenshot(window.get(), "analysis-driver-no-thrust-performance");
        tabs->setCurrentIndex(2);
        guitest::saveScreenshot(window.get(), "analysis-driver-no-thrust-altitude");
        tabs->setCurrentIndex(3);
        guitest::saveScreenshot(window.get(), "analysis-driver-no-thrust-throttled");
    }
}

void AnalysisDriverTest::unknownSpeciesShowsTheBufferedErrorAndLeavesNoResults()
{
    open(copyOfExample("unknown.cfg", "\"RP-1\"", "\"RP-1-UNKNOWN\""));
    const QString ambientBefore = ambientText();
    // A result held from before goes too.
    window->runThermodynamicAnalysis();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    const RecordingPrompter::Prompt prompt = guitest::recorder().prompts.first();
    QCOMPARE(prompt.kind, QString("critical"));
    QCOMPARE(prompt.title, QString("Performance Analysis"));
    QVERIFY2(prompt.text.startsWith("Could not run analysis!\n\n"), qPrintable(prompt.text));
    const QString errors = QString::fromStdString(libInterface->logger->getError());
    QVERIFY(!errors.isEmpty());
    QCOMPARE(prompt.text, QString("Could not run analysis!\n\n") + errors);
    QVERIFY(prompt.text.contains("RP-1-UNKNOWN"));

    QVERIFY(!results()->performance);
    QVERIFY(results()->altitudePoints.isEmpty());
    auto* shown = window->findChild<QTreeView*>("results");
    QVERIFY(shown);
    QCOMPARE(shown->model()->rowCount(), 0);
    QCOMPARE(ambientText(), ambientBefore);
}

void AnalysisDriverTest::throttleRangeAddsLevelsAndKeepsTheAmbientInput()
{
    // 0.5 to 1.5 of the nominal flow rate at sea level: the sixth level is
    // exactly the nominal one.
    open(copyOfExample("throttle.cfg", "    calculateDeliveredPerformance = true;\n  };\n  nozzleStations",
                       "    calculateDeliveredPerformance = true;\n  };\n"
                       "  throttlingConditions :\n  {\n    minFlowrate = 0.5;\n    maxFlowrate = 1.5;\n  };\n"
                       "  nozzleStations"));
    QVERIFY(libInterface->config->getNozzleFlowOptions().isThrottlingConditionsSet());
    const QString ambientBefore = ambientText();
    window->runThermodynamicAnalysis();
    QVERIFY2(guitest::recorder().prompts.isEmpty(), qPrintable(guitest::recorder().prompts.value(0).text));

    const QList<ThrottlingPerformance*>& points = results()->throttlingPoints;
    QVERIFY(points.size() >= 11);
    int levels = 0;
    bool nominal = false;
    for (ThrottlingPerformance* point : points) {
        QVERIFY(point->result);
        if (!point->separationPoint) ++levels;
        if (point->throttleValue == 1.0) nominal = true;
    }
    QCOMPARE(levels, 11);
    QVERIFY(nominal);
    QVERIFY(results()->findChild<QLabel*>("throttlingEmptyLabel")->isHidden());
    QCOMPARE(ambientText(), ambientBefore);

    // "Apply" on the nozzle page recomputes the throttled table alone.
    window->applyThrottling();
    QVERIFY(guitest::recorder().prompts.isEmpty());
    QCOMPARE(results()->throttlingPoints.size(), points.size());
    QCOMPARE(ambientText(), ambientBefore);
}

void AnalysisDriverTest::separatedThrottleLevelsReadAsTheAltitudeTable_data()
{
    QTest::addColumn<bool>("estimate");
    QTest::addColumn<QString>("mark");
    QTest::newRow("loss estimated") << true << "separated";
    QTest::newRow("loss not estimated") << false << "not estimated";
}

void AnalysisDriverTest::separatedThrottleLevelsReadAsTheAltitudeTable()
{
    // LOX/RP-1 at 7 MPa, area ratio 40, throttled from 0.8 to 1: the flow
    // separates at sea level at every level (exit pressure near 0.14 atm at
    // 0.8). The throttled table's sea-level cells treat it as the altitude
    // table's sea-level row does: the same number at full thrust, the same
    // mark, by the project's option to estimate the loss.
    QFETCH(bool, estimate);
    QFETCH(QString, mark);
    const QString path = copyOfExample(
        "throttled-separated.cfg", "    calculateDeliveredPerformance = true;\n  };\n  nozzleStations",
        "    calculateDeliveredPerformance = true;\n  };\n"
        "  throttlingConditions :\n  {\n    minFlowrate = 0.8;\n    maxFlowrate = 1.0;\n  };\n"
        "  nozzleStations");
    if (estimate) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        text.replace("flowSeparation = false;", "flowSeparation = true;");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    open(path);
    window->runThermodynamicAnalysis();
    ThermoPerformance* page = results();
    QVERIFY(page->performance);
    const ResultsModel& altitude = *page->altitudeModel;
    const ResultsModel& throttled = *page->throttlingModel;
    QVERIFY(altitude.rowCount() > 1);
    QVERIFY(throttled.rowCount() > 1);
    auto cell = [](const ResultsModel& model, int row, int column) {
        return model.index(row, column).data().toString();
    };
    // The altitude table starts at sea level (1 atm).
    QCOMPARE(cell(altitude, 0, 1), QString("1.00000"));
    QCOMPARE(cell(altitude, 0, altitude.columnCount() - 1), mark);
    bool full = false;
    for (int r = 0; r < throttled.rowCount(); ++r) {
        QCOMPARE(cell(throttled, r, throttled.columnCount() - 1), mark);
        if (cell(throttled, r, 0) != "1.0000") continue;
        full = true;
        // Exhaust velocity and specific impulse at sea level, to the
        // altitude table's three decimals.
        QCOMPARE(cell(throttled, r, 2), cell(altitude, 0, 2));
        QCOMPARE(cell(throttled, r, 3), cell(altitude, 0, 3));
    }
    QVERIFY(full);
    for (const char* name : {"altitudeNotesLabel", "throttlingNotesLabel"})
        QVERIFY2(page->findChild<QLabel*>(name)->text().contains(mark + ": the nozzle flow separates"), name);

    window->findChild<QToolBox*>("toolBox")->setCurrentIndex(1);
    window->findChild<QWidget*>("chamberPerformanceButton")->setProperty("checked", true);
    if (auto* tabs = page->findChild<QTabWidget*>()) {
        window->resize(1280, 800);
        tabs->setCurrentIndex(3);
        guitest::saveScreenshot(window.get(), estimate ? "analysis-driver-throttled-separated"
                                                       : "analysis-driver-throttled-not-estimated");
    }
}

void AnalysisDriverTest::applyButtonsBeforeAnyRunAskForTheAnalysis()
{
    open(guitest::sourcePath("examples/lox-rp1.cfg"));
    window->applyAmbientConditions();
    window->applyThrottling();
    const QList<RecordingPrompter::Prompt> prompts = guitest::recorder().promptsOf("warning");
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts[0].title, QString("Altitude performance"));
    QCOMPARE(prompts[1].title, QString("Throttled engine performance"));
    for (const auto& prompt : prompts)
        QCOMPARE(prompt.text, QString("Please start the calculation of theoretical performance!"));
}

void AnalysisDriverTest::applyButtonReportsAFailingThrottledAnalysis()
{
    // A throttle ratio the library refuses (above 2): no result is a failure
    // of the throttled analysis, reported, with the table emptied.
    open(copyOfExample("refused.cfg", "    calculateDeliveredPerformance = true;\n  };\n  nozzleStations",
                       "    calculateDeliveredPerformance = true;\n  };\n"
                       "  throttlingConditions :\n  {\n    flowrate = 2.5;\n  };\n"
                       "  nozzleStations"));
    window->runThermodynamicAnalysis();
    QList<RecordingPrompter::Prompt> prompts = guitest::recorder().promptsOf("critical");
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts[0].title, QString("Throttled Engine Performance Analysis"));
    QCOMPARE(prompts[0].text, QString("Could not run throttled engine performance analysis!"));
    // The main results and the altitude table stay.
    QVERIFY(results()->performance);
    QCOMPARE(results()->altitudePoints.size(), 22);
    QVERIFY(results()->throttlingPoints.isEmpty());

    guitest::recorder().clear();
    window->applyThrottling();
    prompts = guitest::recorder().promptsOf("critical");
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts[0].title, QString("Throttled Engine Performance Analysis"));
    QVERIFY(results()->throttlingPoints.isEmpty());
    QVERIFY(window->cursor().shape() != Qt::WaitCursor);
}

ZORVAN_GUI_TEST_MAIN(AnalysisDriverTest)
#include "AnalysisDriverTest.moc"
