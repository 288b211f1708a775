// The performance results page filled from real analyses: NASA CEA example 8
// (RP-1311) station by station in SI and U.S. units, the stand-alone
// equilibrium, the infinite- and finite-area chamber, flow separation, the
// delivered table without correction factors, and the nozzle stations
// dialog with its refill; screenshots of the four tabs.
#include "GuiTest.h"
#include "LibInterface.h"
#include "ResultsModel.h"
#include "SectionsDialog.h"
#include "SectionsTableModel.h"
#include "SettingsStore.h"
#include "ThermoPerformance.h"

#include "input/ConfigFile.h"
#include "input/GeneralOptions.h"
#include "input/NozzleFlowOptions.h"
#include "input/NozzleInletConditions.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <cmath>
#include <memory>

using thermo::input::ConfigFile;

namespace {

const QString EXAMPLE8 = guitest::sourcePath("gui/results/tests/example8.cfg");

// Asks libInterface at each call instead of keeping a reference, so a test that loads another
// project works on the one held now. Changes must be made before run() to have an effect on the
// analysis.
ConfigFile& project()
{
    return *libInterface->config;
}

// Runs the current project as the main window does; null on failure.
performance::TheoreticalPerformance* run()
{
    // The page that gets this pointer through setPerformance holds it in a shared pointer from
    // then on, so each page needs a run of its own; two pages must not be given the same result.
    return libInterface->run();
}

QStringList headers(const QAbstractItemModel& model)
{
    QStringList list;
    for (int c = 0; c < model.columnCount(); ++c) list << model.headerData(c, Qt::Horizontal).toString();
    return list;
}

// Returns the first row whose name matches exactly, upper and lower case included. The tests also
// use the -1 to assert that a row is absent.
int rowOf(const QAbstractItemModel& model, const QString& name)
{
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.index(r, 0).data().toString() == name) return r;
    return -1;
}

int columnOf(const QAbstractItemModel& model, const QString& header)
{
    return headers(model).indexOf(header);
}

QString cell(const QAbstractItemModel& model, const QString& row, const QString& column)
{
    // A missing row or column yields a marker text instead of an empty string. A test that expects
    // an empty cell therefore fails when the whole row is gone, and the marker does not convert to
    // a number either.
    const int r = rowOf(model, row);
    const int c = columnOf(model, column);
    if (r < 0 || c < 0) return QStringLiteral("<no cell %1 / %2>").arg(row, column);
    return model.index(r, c).data().toString();
}

// The half unit of the last digit of a number written with that many
// decimals: the rounding a printed table carries.
double halfUnit(const QString& text)
{
    // For "12.72" the dot is at 2 and the length is 5, which gives two decimals and 0.005. A text
    // without a dot counts as a whole number and gives 0.5.
    const int dot = text.indexOf('.');
    const int decimals = dot < 0 ? 0 : text.size() - dot - 1;
    return 0.5 * std::pow(10.0, -decimals);
}

// A cell against a reference value printed with `printed` decimals, within
// the relative tolerance plus both roundings.
void expectNear(const QAbstractItemModel& model, const QString& row, const QString& column, double reference,
                double relative, int printed)
{
    const QString text = cell(model, row, column);
    bool ok = false;
    const double value = text.toDouble(&ok);
    // For the injector temperature, 3383.84 at 5e-4 with two printed decimals, this is 1.69192 +
    // 0.00005 + 0.005 = 1.69697 K. The absolute parts matter for small values, where the relative
    // part shrinks towards zero.
    const double tolerance = relative * std::abs(reference) + halfUnit(text) + 0.5 * std::pow(10.0, -printed);
    // An empty cell and the marker of a missing one fail the conversion and are reported here.
    // QFAIL leaves this helper alone, so the calling test goes on to its next comparison and one
    // run can report several deviations.
    if (!ok || std::abs(value - reference) > tolerance)
        QFAIL(qPrintable(QStringLiteral("%1 at %2: %3, CEA %4 (tolerance %5)")
                             .arg(row, column, text)
                             .arg(reference)
                             .arg(tolerance)));
}

// CEA example 8 (siunits), one station.
struct CeaStation {
    // Has to equal the header text in the table, since the column is found by it; the order of the
    // stations in the array is free.
    const char* column;
    // The pressure is in bar, while the table shows MPa. An area ratio of 0 means that there is no
    // number to compare.
    double pBar, T, rho, h, s, M, cp, gammaS, a, mach, areaRatio;
    // Decimals of the printed density once its exponent is written out: 6.9287e-3 is 0.0069287,
    // which makes 7.
    int rhoDecimals;
    // The pressure of a station given by area ratio is a result, not an input.
    bool areaGiven;
};

const CeaStation CEA_EXAMPLE8[] = {
    {"Injector", 53.317, 3383.84, 2.4097, -1026.05, 18.6586, 12.716, 8.3253, 1.1447, 1591.5, 0.000, 0, 4, false},
    {"A/At=1.580", 48.382, 3348.69, 2.2137, -1239.65, 18.6586, 12.739, 8.1823, 1.1449, 1581.9, 0.413, 1.58, 4, true},
    {"Nozzle throat", 30.655, 3185.67, 1.4864, -2208.65, 18.6586, 12.843, 7.4796, 1.1468, 1537.9, 1.000, 1, 4, false},
    {"A/At=50.000", 0.08146, 1219.61, 1.0610e-2, -10310.3, 18.6586, 13.207, 3.0420, 1.2610, 984.0, 4.379, 50, 6, true},
    {"A/At=75.000", 0.04749, 1088.64, 6.9287e-3, -10702.2, 18.6586, 13.207, 2.9416, 1.2723, 933.8, 4.711, 75, 7, true},
    {"pc/p=10.000", 5.3317, 2567.34, 3.2778e-1, -5428.75, 18.6586, 13.123, 4.8799, 1.1725, 1381.0, 2.149, 2.3503, 5,
     false},
    {"pc/p=100.000", 0.53317, 1759.89, 4.8118e-2, -8561.51, 18.6586, 13.206, 3.4348, 1.2253, 1165.2, 3.332, 12.238, 6,
     false},
    {"pc/p=1000.000", 0.05332, 1115.87, 7.5898e-3, -10621.8, 18.6586, 13.207, 2.9626, 1.2698, 944.5, 4.638, 68.753,
     7, false},
    {"Nozzle exit", 0.20491, 1468.16, 2.2170e-2, -9531.45, 18.6586, 13.207, 3.2234, 1.2428, 1071.8, 3.848, 25, 6,
     true},
};

using guitest::child;
using guitest::projectText;

} // namespace

// Each test starts from a freshly loaded example 8 with empty settings and no recorded prompts,
// because init() runs before it. A test may therefore change the project freely, while the
// databases from initTestCase() serve them all.
class ResultsPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void constructionHeadersAndCaptions();
    void example8AgreesWithCea();
    void example8InUsUnits();
    void standaloneEquilibrium();
    void finiteAreaChamberShowsItsContraction();
    void frozenFlowStationsShowTheFrozenComposition();
    void flowSeparationColumnComesAndGoes();
    void deliveredTableNeedsCorrectionFactors();
    void clearResultsEmptiesThePage();
    void contextMenusOpenOnTheClickedRow();
    void heldAnalysisIsShared();
    void settingsRestoreOnlyStoredSplitters();
    void stationsWrittenInFlowOrder();
    void stationsCancelLeavesProject();
    void stationsUneditedValueSurvives();
    void stationsPressureKeepsPascals();
    void stationsDialogRefillsPage();
    void stationsFailureIsReported();
    void screenshots();
};

void ResultsPageTest::initTestCase()
{
    loadThermodynamicsDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
    loadPropertiesDatabase(ZORVAN_RESOURCES_DIR "/properties.inp");
    loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
}

void ResultsPageTest::init()
{
    // Prompts left over from an earlier test would be counted by those that expect one warning or
    // none.
    guitest::recorder().clear();
    // Splitter positions and window geometry saved by an earlier test would otherwise be there for
    // the next page or dialog to restore.
    guitest::clearSettingsStore();
    libInterface->loadProject(EXAMPLE8.toUtf8().constData());
}

void ResultsPageTest::constructionHeadersAndCaptions()
{
    ThermoPerformance page;
    QCOMPARE(headers(*page.thermoModel),
             QStringList({"Parameter", "Injector", "Nozzle inlet", "Nozzle throat", "Nozzle exit", "Unit"}));
    // One name column and two fraction columns for each of the four standard stations: 1 + 2 * 4 =
    // 9.
    QCOMPARE(page.thermoModel2->columnCount(), 9);
    QCOMPARE(headers(*page.specificModel),
             QStringList({"Parameter", "Sea level", "Optimum expansion", "Vacuum", "Unit"}));
    QCOMPARE(page.altitudeModel->columnCount(), 7);
    QCOMPARE(page.throttlingModel->columnCount(), 12);
    // Stations are counted from the injector as 0, not as table columns: the throat is station 2
    // but stands in column 3, behind the parameter name.
    QCOMPARE(page.throatStation, 2);
    QCOMPARE(page.exitStation, 3);
    auto* view = child<QTreeView>(&page, "thermoView");
    QCOMPARE(view->actions().size(), 2);
    QCOMPARE(view->actions().at(0)->text(), QString("Copy All"));
    QCOMPARE(view->actions().at(1)->text(), QString("Copy Selected"));
    QVERIFY(!child<QPushButton>(&page, "fractionsPlotButton")->isEnabled());

    page.setMixtureRatioLabels(2.5);
    QVERIFY(page.findChild<QLabel*>()->parent());
    QStringList captions;
    // As read: the word joiners that keep the ratio on one line draw nothing.
    for (QLabel* label : page.findChildren<QLabel*>()) captions << label->text().remove(QChar(0x2060));
    QVERIFY(captions.contains("<b>Theoretical (ideal) performance</b> (O/F=2.500)"));
    QVERIFY(captions.contains("<b>Thermodynamic properties</b> (O/F=2.500)"));
    // A negative ratio means that there is none to show, so the caption appears without the
    // bracket. It holds no word joiners then and is compared as it stands.
    page.setMixtureRatioLabels(-1);
    captions.clear();
    for (QLabel* label : page.findChildren<QLabel*>()) captions << label->text();
    QVERIFY(captions.contains("<b>Estimated delivered performance</b>"));
}

void ResultsPageTest::example8AgreesWithCea()
{
    ThermoPerformance page;
    QAbstractItemModelTester tester(page.thermoModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester tester2(page.thermoModel2, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Hands over the analysis and picks SI units with true. The tables are filled by showResults()
    // later, so the null check in between stops a failed run before anything is shown.
    page.setPerformance(run(), true);
    QVERIFY(page.performance);
    page.showResults();

    const ResultsModel& m = *page.thermoModel;
    QCOMPARE(headers(m), QStringList({"Parameter", "Injector", "Nozzle inlet", "A/At=1.580", "Nozzle throat",
                                      "A/At=50.000", "A/At=75.000", "pc/p=10.000", "pc/p=100.000",
                                      "pc/p=1000.000", "Nozzle exit", "Unit"}));
    // One subsonic station before the throat moves it from 2 to 3. The five stations behind it
    // take 4 to 8, so the exit is 9.
    QCOMPARE(page.throatStation, 3);
    QCOMPARE(page.exitStation, 9);
    QCOMPARE(m.rowCount(), 26);
    QVERIFY(child<QPushButton>(&page, "fractionsPlotButton")->isEnabled());

    for (const CeaStation& s : CEA_EXAMPLE8) {
        const QString column = s.column;
        // Where the area ratio is given, the pressure has to be solved for and is sensitive to
        // small differences, so it gets ten times the tolerance. The density follows the pressure
        // and gets the same.
        const double pRelative = s.areaGiven ? 5e-3 : 5e-4;
        expectNear(m, "Pressure", column, s.pBar / 10, pRelative, 5);
        expectNear(m, "Temperature", column, s.T, 5e-4, 2);
        expectNear(m, "Density", column, s.rho, pRelative, s.rhoDecimals);
        expectNear(m, "Enthalpy", column, s.h, 5e-4, 2);
        expectNear(m, "Entropy", column, s.s, 5e-4, 4);
        expectNear(m, "Molecular weight (M)", column, s.M, 5e-4, 3);
        expectNear(m, "Specific heat (p=const)", column, s.cp, 2e-3, 4);
        expectNear(m, "Isentropic exponent", column, s.gammaS, 5e-4, 4);
        expectNear(m, "Sonic velocity", column, s.a, 5e-4, 1);
        expectNear(m, "Mach number", column, s.mach, 5e-4, 3);
        // The injector has no finite ratio; its cell is compared as text below.
        if (s.areaRatio > 0) expectNear(m, "Area ratio", column, s.areaRatio, 5e-4, 3);
    }
    // The infinite-area chamber: one state for injector and inlet.
    QCOMPARE(cell(m, "Area ratio", "Injector"), QString("infinity"));
    QCOMPARE(cell(m, "Area ratio", "Nozzle inlet"), QString("infinity"));
    QCOMPARE(cell(m, "Temperature", "Nozzle inlet"), cell(m, "Temperature", "Injector"));
    QCOMPARE(cell(m, "Velocity", "Injector"), QString("0.0000"));
    QCOMPARE(cell(m, "Mach number", "Injector"), QString("0.0000"));
    QCOMPARE(cell(m, "Mach number", "Nozzle throat"), QString("1.0000"));
    QCOMPARE(cell(m, "Area ratio", "Nozzle throat"), QString("1.0000"));
    QVERIFY(cell(m, "Mass flux (relative)", "Injector").endsWith("e-04"));
    QCOMPARE(cell(m, "Mass flux (relative)", "Nozzle throat"), QString());
    QCOMPARE(cell(m, "Pressure", "Unit"), QString("MPa"));
    // Without condensed products both molecular weights are the molar mass.
    QCOMPARE(cell(m, "Molecular weight (MW)", "Injector"), QString("12.72"));
    // The two rows differ in format, not in value: 12.7157 with four decimals reads 12.72 with
    // two.
    QCOMPARE(cell(m, "Molecular weight (M)", "Injector"), QString("12.7157"));

    // Ideal performance; sea level is the vacuum velocity less the exit
    // area's share of the ambient pressure: 4348.5 - 25 c*/pc 101325.
    const ResultsModel& ideal = *page.specificModel;
    QCOMPARE(ideal.rowCount(), 5);
    expectNear(ideal, "Characteristic velocity", "Optimum expansion", 2332.3, 5e-4, 1);
    QCOMPARE(cell(ideal, "Characteristic velocity", "Vacuum"), QString());
    QCOMPARE(cell(ideal, "Characteristic velocity", "Sea level"), QString());
    expectNear(ideal, "Effective exhaust velocity", "Vacuum", 4348.5, 5e-4, 1);
    expectNear(ideal, "Specific impulse (by weight)", "Vacuum", 443.42, 5e-4, 2);
    expectNear(ideal, "Effective exhaust velocity", "Optimum expansion", 4124.4, 5e-4, 1);
    // The thrust coefficient is the exhaust velocity over the characteristic velocity: 4124.4 /
    // 2332.3 = 1.7684, and 4348.5 / 2332.3 = 1.8645 in vacuum.
    expectNear(ideal, "Thrust coefficient", "Optimum expansion", 1.7684, 5e-4, 4);
    expectNear(ideal, "Thrust coefficient", "Vacuum", 1.8645, 5e-4, 4);
    // The exit area's share is 25 * 2332.3 / 5331720 * 101325 = 1108.1 m/s, which leaves about
    // 3240.4 m/s. The reference is itself computed from rounded figures, hence the wider 1e-3.
    expectNear(ideal, "Effective exhaust velocity", "Sea level", 4348.5 - 25 * 2332.3 / 5331720.0 * 101325, 1e-3, 1);
    QCOMPARE(cell(ideal, "Specific impulse (by mass)", "Vacuum"), cell(ideal, "Effective exhaust velocity", "Vacuum"));
    QCOMPARE(cell(ideal, "Specific impulse (by mass)", "Unit"), QString::fromUtf8("N·s/kg"));
    QCOMPARE(page.specificModel2->rowCount(), 5);
    QCOMPARE(child<QLineEdit>(&page, "overallEfficiencyEdit")->text().size(), 6);
    // The optimum ambient pressure is the exit pressure: 0.20491 bar / 1.01325 = 0.202 atm.
    QVERIFY(child<QLabel>(&page, "optimumExpansionLabel")->text().contains(" km, p=0.202 atm"));

    // Injector mole fractions.
    const ResultsModel& f = *page.thermoModel2;
    // Station and kind of fraction are joined by a line break in the header, which has to be part
    // of the text searched for.
    const QString injector = "Injector\nmole fractions";
    expectNear(f, "H2O", injector, 0.63456, 1e-3, 5);
    expectNear(f, "H2", injector, 0.29479, 1e-3, 5);
    expectNear(f, "H", injector, 0.03350, 1e-3, 5);
    expectNear(f, "OH", injector, 0.03334, 1e-3, 5);
    expectNear(f, "H2O", "Nozzle exit\nmole fractions", 0.69948, 1e-3, 5);
    // Ten stations with two fraction columns each, and the name column: 1 + 2 * 10 = 21.
    QCOMPARE(f.columnCount(), 21);
    // Products by name, upper case before lower; none below 1e-7.
    QVERIFY(rowOf(f, "H") < rowOf(f, "H2O"));
    QCOMPARE(rowOf(f, "O3"), -1);
}

void ResultsPageTest::example8InUsUnits()
{
    ThermoPerformance si;
    si.setPerformance(run(), true);
    si.showResults();
    ThermoPerformance us;
    us.setPerformance(run(), false);
    us.showResults();

    const ResultsModel& m = *us.thermoModel;
    // One row fewer than in SI, as the relative mass flux is left out in U.S. units.
    QCOMPARE(m.rowCount(), 25);
    QCOMPARE(rowOf(m, "Mass flux (relative)"), -1);
    const auto value = [](const ResultsModel& model, const char* row, const char* column) {
        return cell(model, row, column).toDouble();
    };
    QCOMPARE(cell(m, "Temperature", "Unit"), QString("R"));
    // 3185.67 K * 1.8 is about 5734.2 R. Both cells are rounded to four decimals, which adds up to
    // less than 0.00015, so the limit of 1e-3 leaves room for nothing but the rounding and a
    // little more.
    QVERIFY(std::abs(value(m, "Temperature", "Nozzle throat") - 1.8 * value(*si.thermoModel, "Temperature",
                                                                             "Nozzle throat")) < 1e-3);
    // 53.3172 bar is 773.3 psia (CEA's Pin).
    QVERIFY(std::abs(value(m, "Pressure", "Injector") - 773.3) < 0.05);
    // CEA prints 984.0 with one decimal. Half a unit of that, 0.05 / 0.3048 = 0.16 ft/s, has to
    // fit into the tolerance.
    QVERIFY(std::abs(value(m, "Sonic velocity", "A/At=50.000") - 984.0 / 0.3048) < 0.2);
    QVERIFY(std::abs(value(m, "Enthalpy", "Injector") - (-1026.05 / 2.326)) < 0.05);
    QCOMPARE(cell(m, "Molecular weight (MW)", "Injector"), cell(*si.thermoModel, "Molecular weight (MW)", "Injector"));
    QCOMPARE(cell(m, "Conductivity, frozen", "Unit"), QString::fromUtf8("Btu/(hr·ft·R)"));
    QVERIFY(std::abs(value(m, "Conductivity, frozen", "Injector") * 1.730735 -
                     value(*si.thermoModel, "Conductivity, frozen", "Injector")) < 1e-3);

    const ResultsModel& ideal = *us.specificModel;
    QCOMPARE(cell(ideal, "Effective exhaust velocity", "Unit"), QString("ft/s"));
    QVERIFY(std::abs(value(ideal, "Effective exhaust velocity", "Vacuum") - 4348.5 / 0.3048) < 3);
    QCOMPARE(cell(ideal, "Specific impulse (by mass)", "Unit"), QString::fromUtf8("lbf·s/lbm"));
    // A pound-force is the weight of a pound-mass at standard gravity, so per mass and per weight
    // give the same number here. In SI the figure per mass equals the exhaust velocity instead.
    QCOMPARE(cell(ideal, "Specific impulse (by mass)", "Vacuum"),
             cell(ideal, "Specific impulse (by weight)", "Vacuum"));
    QCOMPARE(cell(ideal, "Specific impulse (by weight)", "Vacuum"),
             cell(*si.specificModel, "Specific impulse (by weight)", "Vacuum"));
    QVERIFY(child<QLabel>(&us, "optimumExpansionLabel")->text().contains(" mi, p=2.972 psi"));
}

void ResultsPageTest::standaloneEquilibrium()
{
    // Has to be set before run(), which reads the project. The analysis still succeeds, but ends
    // with the chamber state.
    project().getNozzleFlowOptions().setCalculateNozzleFlow(false);
    ThermoPerformance page;
    page.setPerformance(run(), true);
    QVERIFY(page.performance);
    page.showResults();
    const ResultsModel& m = *page.thermoModel;
    QCOMPARE(m.rowCount(), 21);
    QCOMPARE(rowOf(m, "Velocity"), -1);
    expectNear(m, "Temperature", "Injector", 3383.84, 5e-4, 2);
    // The columns of the standard stations remain and their cells are empty; a missing row would
    // give the marker text and fail here.
    for (const char* column : {"Nozzle inlet", "Nozzle throat", "Nozzle exit"})
        QCOMPARE(cell(m, "Temperature", column), QString());
    // The project still lists its six extra stations, but without nozzle flow they get no columns,
    // so the standard six are left.
    QCOMPARE(m.columnCount(), 6);
    const ResultsModel& f = *page.thermoModel2;
    QVERIFY(f.rowCount() > 0);
    // Columns 1 and 2 are the injector's two fractions; from 3 on the stations have none. The row
    // count is checked first, because over an empty table this loop would pass without testing
    // anything.
    for (int r = 0; r < f.rowCount(); ++r)
        for (int c = 3; c < f.columnCount(); ++c) QCOMPARE(f.index(r, c).data().toString(), QString());
    QCOMPARE(page.specificModel->rowCount(), 0);
    QCOMPARE(page.specificModel2->rowCount(), 0);
    QVERIFY(!child<QPushButton>(&page, "fractionsPlotButton")->isEnabled());
}

void ResultsPageTest::finiteAreaChamberShowsItsContraction()
{
    // A contraction ratio makes the chamber finite: the gas already moves at the nozzle inlet, so
    // its pressure falls below the injector's. An ideal gas with exponent 1.14 has a Mach number
    // of about 0.2 at area ratio 3, well above the 0.1 asked for below.
    project().getNozzleFlowOptions().setNozzleInletConditions().setContractionAreaRatio(3.0);
    ThermoPerformance page;
    page.setPerformance(run(), true);
    page.showResults();
    const ResultsModel& m = *page.thermoModel;
    QCOMPARE(cell(m, "Area ratio", "Injector"), QString("3.0000"));
    QCOMPARE(cell(m, "Area ratio", "Nozzle inlet"), QString("3.0000"));
    QVERIFY(cell(m, "Pressure", "Nozzle inlet").toDouble() < cell(m, "Pressure", "Injector").toDouble());
    QVERIFY(cell(m, "Mach number", "Nozzle inlet").toDouble() > 0.1);
}

void ResultsPageTest::frozenFlowStationsShowTheFrozenComposition()
{
    auto& freezing = project().getNozzleFlowOptions().setFreezingConditions();
    freezing.setCalculate(true);
    // Freezing at area ratio 2 lies between the subsonic station at 1.58 and the exit at 25, so
    // the project has stations on both sides of it.
    freezing.setExpansionRatio(2.0);
    ThermoPerformance page;
    page.setPerformance(run(), true);
    QVERIFY(page.performance);
    page.showResults();
    const ResultsModel& m = *page.thermoModel;
    QCOMPARE(m.rowCount(), 26);
    // Downstream of the freezing point the composition stays that of the
    // freezing section: the stations beyond it read the same fractions.
    const ResultsModel& f = *page.thermoModel2;
    const QString exit = cell(f, "H2O", "Nozzle exit\nmole fractions");
    QVERIFY(!exit.isEmpty());
    QCOMPARE(cell(f, "H2O", "A/At=50.000\nmole fractions"), exit);
    QCOMPARE(cell(f, "OH", "A/At=75.000\nmole fractions"), cell(f, "OH", "Nozzle exit\nmole fractions"));
    // Upstream of it the flow is still in equilibrium.
    QVERIFY(cell(f, "H2O", "A/At=1.580\nmole fractions") != exit);
    // A frozen expansion ends colder than the shifting one.
    QVERIFY(cell(m, "Temperature", "Nozzle exit").toDouble() < 1468.16);
}

void ResultsPageTest::flowSeparationColumnComesAndGoes()
{
    // LOX/LH2 at 70 bar with Ae/At 40 over-expands at sea level.
    libInterface->loadProject(guitest::sourcePath("examples/lox-lh2.cfg").toUtf8().constData());
    project().getGeneralOptions().setFlowSeparation(true);
    project().getNozzleFlowOptions().deleteAmbientConditions();
    project().getNozzleFlowOptions().setAmbientConditions().setFixedPressure(101325, thermo::input::PressureUnits::Pa,
                                                                             true);
    ThermoPerformance page;
    page.setPerformance(run(), true);
    // The extra column depends on this section, so without it the comparisons below would have
    // nothing to show.
    QVERIFY(page.performance && page.performance->getOverExpansionSection());
    page.showResults();
    // Filled a second time on purpose: the column for separated flow must not be inserted twice.
    page.showResults();
    const QStringList separated = {"Parameter", "Sea level", "Sea level (flow sep.)", "Optimum expansion", "Vacuum",
                                   "Unit"};
    QCOMPARE(headers(*page.specificModel), separated);
    QCOMPARE(headers(*page.specificModel2), separated);
    // The separated nozzle does better at sea level than the full-flowing one.
    const double full = cell(*page.specificModel, "Effective exhaust velocity", "Sea level").toDouble();
    const double sep = cell(*page.specificModel, "Effective exhaust velocity", "Sea level (flow sep.)").toDouble();
    QVERIFY2(sep > full, qPrintable(QStringLiteral("%1 %2").arg(sep).arg(full)));
    expectNear(*page.specificModel, "Characteristic velocity", "Optimum expansion", 2304.6, 5e-4, 1);

    // The same page now gets an analysis without separation, so the column from the earlier one
    // has to be taken out of both tables.
    libInterface->loadProject(EXAMPLE8.toUtf8().constData());
    page.setPerformance(run(), true);
    page.showResults();
    QCOMPARE(headers(*page.specificModel),
             QStringList({"Parameter", "Sea level", "Optimum expansion", "Vacuum", "Unit"}));
    QCOMPARE(page.specificModel2->columnCount(), 5);
}

void ResultsPageTest::deliveredTableNeedsCorrectionFactors()
{
    ThermoPerformance page;
    page.setPerformance(run(), true);
    // Dropped after setPerformance(), which supplies the factors, and before the tables are
    // filled. The ideal table does not need them and keeps its five rows.
    page.correctionFactors.reset();
    page.showResults();
    QCOMPARE(page.specificModel->rowCount(), 5);
    QCOMPARE(page.specificModel2->rowCount(), 0);
    for (const char* edit : {"reactionEfficiencyEdit", "nozzleEfficiencyEdit", "overallEfficiencyEdit"})
        QCOMPARE(child<QLineEdit>(&page, edit)->text(), QString());
}

void ResultsPageTest::clearResultsEmptiesThePage()
{
    ThermoPerformance page;
    page.setPerformance(run(), true);
    page.setMixtureRatioLabels(5.55157);
    page.showResults();
    // Lets go of the analysis and the factors as well as the shown texts, so that no later refill
    // can bring back old numbers.
    page.clearResults();
    QVERIFY(!page.performance);
    QVERIFY(!page.correctionFactors);
    for (ResultsModel* model : {page.thermoModel, page.thermoModel2, page.specificModel, page.specificModel2})
        QCOMPARE(model->rowCount(), 0);
    QCOMPARE(child<QLineEdit>(&page, "overallEfficiencyEdit")->text(), QString());
    QCOMPARE(child<QLabel>(&page, "optimumExpansionLabel")->text(),
             QString("<b>Ambient condition for optimum expansion:</b>  --"));
}

// Copy All / Copy Selected open where the user clicked, on that row, not a
// header's height above it.
void ResultsPageTest::contextMenusOpenOnTheClickedRow()
{
    ThermoPerformance page;
    page.setPerformance(run(), true);
    page.showResults();
    page.resize(1200, 800);
    page.show();
    // The rows need their place on the screen before a click can be aimed at one of them.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const char* name : {"thermoView", "specificView"})
        for (int row : {0, 2}) {
            const guitest::ContextMenuAt at = guitest::rightClickRow(child<QTreeView>(&page, name), row);
            // The first check compares the position of the menu with that of the click, the second
            // asks which row lies under the menu. Rows 0 and 2 are both tried, so a fixed answer
            // cannot pass.
            QVERIFY2(at.popup == at.click, name);
            QCOMPARE(at.popupRow, row);
        }
}

void ResultsPageTest::heldAnalysisIsShared()
{
    ThermoPerformance page;
    page.setPerformance(run(), true);
    std::shared_ptr<performance::TheoreticalPerformance> kept = page.performance;
    // One share is held by the page and one by kept. Once the page takes the next analysis its
    // share is gone and the count falls to 1.
    QCOMPARE(kept.use_count(), 2);
    page.setPerformance(run(), true);
    // The earlier analysis lives on with whoever kept a share.
    QCOMPARE(kept.use_count(), 1);
    QVERIFY(kept->getExitSection());
    QVERIFY(page.performance != kept);
    // The same object again keeps it (and its factors).
    page.setPerformance(page.performance.get(), false);
    QVERIFY(page.performance && page.correctionFactors);
    QVERIFY(!page.outputSI);
}

void ResultsPageTest::settingsRestoreOnlyStoredSplitters()
{
    QByteArray stored;
    {
        ThermoPerformance page;
        page.resize(800, 600);
        auto* splitter = page.findChildren<QSplitter*>().at(0);
        splitter->setSizes({100, 400});
        page.saveSettings();
        // Taken after the sizes were changed, so this is the state the second page must come back
        // to. The first page is destroyed before that one is built.
        stored = splitter->saveState();
    }
    {
        SettingsStore store;
        store.beginGroup("ThermalPerformance");
        QVERIFY(store.contains("splitter4"));
        // With one entry removed, loadSettings() meets a missing key next to stored ones; it must
        // leave that splitter alone and still restore the other.
        store.remove("splitter2");
    }
    ThermoPerformance page;
    page.loadSettings();
    QCOMPARE(page.findChildren<QSplitter*>().at(0)->saveState(), stored);
}

void ResultsPageTest::stationsWrittenInFlowOrder()
{
    project().getNozzleFlowOptions().clearSectionList();
    SectionsDialog dialog;
    QCOMPARE(dialog.model->rowCount(), 0);
    // Entered as supersonic 5, subsonic 2, subsonic 4, pressure ratio 10.
    const std::pair<int, double> entered[] = {{1, 5}, {0, 2}, {0, 4}, {2, 10}};
    for (const auto& e : entered) {
        dialog.addSectionSlot();
        // A new station is added as the last row and starts at the value 1.2.
        const int row = dialog.model->rowCount() - 1;
        QCOMPARE(dialog.model->station(row).value, 1.2);
        // Each pair holds the kind first and the value second, while the model has the value in
        // column 0 and the kind in column 1. Kind 0 is a subsonic area ratio, 1 a supersonic one
        // and 2 a pressure ratio.
        dialog.model->setData(dialog.model->index(row, 0), e.second);
        dialog.model->setData(dialog.model->index(row, 1), e.first);
    }
    QCOMPARE(dialog.model->index(3, 1).data().toString(), QString("pc/p"));
    // The stations are put into flow order when they are written: subsonic ratios falling towards
    // the throat, 4 then 2, then supersonic 5, then the pressure ratio 10. The order of entry, 5,
    // 2, 4, 10, is not kept.
    dialog.ok();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const auto& nozzle = project().getNozzleFlowOptions();
    QCOMPARE(int(nozzle.getSectionListSize()), 4);
    QVERIFY(nozzle.getSection(0).isAreaRatio() && !nozzle.getSection(0).isSuperSonicAreaRatio());
    QCOMPARE(nozzle.getSection(0).getAreaRatio(), 4.0);
    QCOMPARE(nozzle.getSection(1).getAreaRatio(), 2.0);
    QVERIFY(nozzle.getSection(2).isSuperSonicAreaRatio());
    QCOMPARE(nozzle.getSection(2).getAreaRatio(), 5.0);
    QVERIFY(nozzle.getSection(3).isPressureRatio());
    QCOMPARE(nozzle.getSection(3).getPressureRatio(), 10.0);
    guitest::saveScreenshot(&dialog, "nozzle-stations-dialog");
}

void ResultsPageTest::stationsCancelLeavesProject()
{
    const QString before = projectText();
    SectionsDialog dialog;
    QCOMPARE(dialog.model->rowCount(), 6);
    dialog.addSectionSlot();
    dialog.model->setData(dialog.model->index(0, 0), 7.0);
    // The view works on the proxy, so the current index has to come from there and not from the
    // model behind it.
    dialog.view->setCurrentIndex(dialog.proxy->index(2, 0));
    dialog.deleteSectionSlot();
    QCOMPARE(dialog.model->rowCount(), 6);
    dialog.close();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The added, changed and deleted rows lived in the dialog's own model; the project is compared
    // as a whole text to show that none of them reached it. The window geometry is saved even so.
    QCOMPARE(projectText(), before);
    SettingsStore store;
    QVERIFY(store.contains("SectionsWindow/geometry"));
}

void ResultsPageTest::stationsUneditedValueSurvives()
{
    auto& nozzle = project().getNozzleFlowOptions();
    nozzle.clearSectionList();
    nozzle.setSection().setAreaRatio(1.234567, true);
    nozzle.setSection().setPressureRatio(1234.56789);
    SectionsDialog dialog;
    // The cell shows six significant digits, but the model must keep the full value, or the 67 at
    // the end would be lost on ok().
    QCOMPARE(dialog.model->index(0, 0).data().toString(), QString("1.23457"));
    // Opening the value editors and leaving them unchanged changes nothing,
    // also beyond the typed range.
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = dialog.proxy->index(row, 0);
        QAbstractItemDelegate* delegate = dialog.view->itemDelegateForColumn(0);
        // These three delegate calls are what the view makes when the user opens an editor and
        // leaves it. The editor is a child of the viewport and is deleted at the end of the loop
        // body, ahead of the dialog; the other way round it would be deleted twice.
        std::unique_ptr<QWidget> editor(delegate->createEditor(dialog.view->viewport(), {}, index));
        delegate->setEditorData(editor.get(), index);
        delegate->setModelData(editor.get(), dialog.proxy, index);
    }
    dialog.ok();
    QCOMPARE(nozzle.getSection(0).getAreaRatio(), 1.234567);
    QCOMPARE(nozzle.getSection(1).getPressureRatio(), 1234.56789);

    // A changed value is written as typed.
    SectionsDialog again;
    const QModelIndex index = again.proxy->index(0, 0);
    QAbstractItemDelegate* delegate = again.view->itemDelegateForColumn(0);
    std::unique_ptr<QWidget> editor(delegate->createEditor(again.view->viewport(), {}, index));
    delegate->setEditorData(editor.get(), index);
    // The cast relies on the delegate making a QDoubleSpinBox for the value column. Setting the
    // value here stands for typing it.
    static_cast<QDoubleSpinBox*>(editor.get())->setValue(2.5);
    delegate->setModelData(editor.get(), again.proxy, index);
    again.ok();
    QCOMPARE(nozzle.getSection(0).getAreaRatio(), 2.5);
}

void ResultsPageTest::stationsPressureKeepsPascals()
{
    auto& nozzle = project().getNozzleFlowOptions();
    nozzle.clearSectionList();
    // Entered as 0.05 MPa, which the dialog shows as 0.05 * 1e6 = 50000 Pa. After an edit the
    // station is stored in pascals, so the unit in the project changes with it.
    nozzle.setSection().setPressure(0.05, thermo::input::PressureUnits::MPa, false);
    SectionsDialog dialog;
    QCOMPARE(dialog.model->index(0, 0).data().toString(), QString("50000"));
    QCOMPARE(dialog.model->index(0, 1).data().toString(), QString("p, Pa"));
    // The editor of a pressure takes pascals, not ratios.
    const QModelIndex index = dialog.proxy->index(0, 0);
    QAbstractItemDelegate* delegate = dialog.view->itemDelegateForColumn(0);
    std::unique_ptr<QWidget> editor(delegate->createEditor(dialog.view->viewport(), {}, index));
    auto* spin = static_cast<QDoubleSpinBox*>(editor.get());
    delegate->setEditorData(spin, index);
    // A range made for ratios would clip the 60000 set next, and the test would read back the
    // limit instead.
    QVERIFY(spin->maximum() >= 1e9);
    spin->setValue(60000);
    delegate->setModelData(spin, dialog.proxy, index);
    dialog.ok();
    QVERIFY(nozzle.getSection(0).isPressure());
    QCOMPARE(nozzle.getSection(0).getPressure(true), 60000.0);
    QCOMPARE(int(nozzle.getSection(0).getPressureUnit(false)), int(thermo::input::PressureUnits::Pa));
}

void ResultsPageTest::stationsDialogRefillsPage()
{
    ThermoPerformance page;
    page.setPerformance(run(), true);
    page.showResults();
    const QStringList before = headers(*page.thermoModel);

    // Cancelled: the tables stay as they are.
    guitest::recorder().answerDialog([](QDialog* d) {
        // The answer is registered before sections() opens the dialog, and runs in place of the
        // user. The slots are called by name, as the dialog is known here as a plain QDialog.
        QMetaObject::invokeMethod(d, "addSectionSlot");
        d->close();
        return d->result();
    });
    page.sections();
    QCOMPARE(headers(*page.thermoModel), before);
    QCOMPARE(page.thermoModel->rowCount(), 26);

    // Accepted: the new station gets its column.
    guitest::recorder().answerDialog([](QDialog* d) {
        QMetaObject::invokeMethod(d, "addSectionSlot");
        QMetaObject::invokeMethod(d, "ok");
        return d->result();
    });
    page.sections();
    QVERIFY(guitest::recorder().promptsOf("warning").isEmpty());
    // The new station keeps its initial value of 1.2. It was added last but stands behind the
    // throat at column 4 and ahead of A/At=50.000, since the stations are ordered on writing.
    QCOMPARE(headers(*page.thermoModel).at(5), QString("A/At=1.200"));
    QCOMPARE(page.thermoModel->columnCount(), before.size() + 1);
    QCOMPARE(page.thermoModel->rowCount(), 26);
    // The header does not tell the subsonic from the supersonic branch; a Mach number above 1
    // does.
    QVERIFY(cell(*page.thermoModel, "Mach number", "A/At=1.200").toDouble() > 1);
}

void ResultsPageTest::stationsFailureIsReported()
{
    ThermoPerformance page;
    page.setPerformance(run(), true);
    page.showResults();
    // No subsonic section has an area ratio below the throat's.
    guitest::recorder().answerDialog([](QDialog* d) {
        auto* dialog = static_cast<SectionsDialog*>(d);
        dialog->addSectionSlot();
        const int row = dialog->model->rowCount() - 1;
        // Value 0.5 with kind 0, a subsonic area ratio smaller than the throat's 1. The dialog
        // accepts it, so the failure comes from the analysis that follows.
        dialog->model->setData(dialog->model->index(row, 0), 0.5);
        dialog->model->setData(dialog->model->index(row, 1), 0);
        dialog->ok();
        return d->result();
    });
    page.sections();
    const auto warnings = guitest::recorder().promptsOf("warning");
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings.at(0).title, QString("Nozzle Stations"));
    QVERIFY(warnings.at(0).text.startsWith("Could not solve the nozzle stations!\n\n"));
    // The fixed sentence and its two line breaks take 38 characters, so a longer text shows that a
    // reason was added.
    QVERIFY2(warnings.at(0).text.size() > 40, qPrintable(warnings.at(0).text));
    // The old numbers belong to a station list that is no longer the project's, so the tables are
    // emptied instead of left standing.
    QCOMPARE(page.thermoModel->rowCount(), 0);
    QCOMPARE(page.specificModel->rowCount(), 0);
}

void ResultsPageTest::screenshots()
{

    ThermoPerformance page;
    page.setPerformance(run(), true);
    page.setMixtureRatioLabels(5.55157);
    page.showResults();
    page.resize(1500, 950);
    auto* tabs = child<QTabWidget>(&page, "resultTabs");
    // The names go by tab index and the loop runs over the tabs present, so a new tab needs a new
    // name at its place.
    const char* const names[] = {"results-properties", "results-performance", "results-altitude",
                                 "results-throttled"};
    for (int i = 0; i < tabs->count(); ++i) {
        // The picture shows the page as it stands, so the tab has to be in front before it is
        // taken.
        tabs->setCurrentIndex(i);
        QVERIFY(guitest::saveScreenshot(&page, names[i]));
    }
}

ZORVAN_GUI_TEST_MAIN(ResultsPageTest)
#include "ResultsPageTest.moc"
