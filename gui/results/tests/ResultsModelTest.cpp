// The result table model under Qt's model tester and the edge cases of its
// column roles, the property rows' unit conversions and formats, and where
// the extra nozzle stations stand in the table.
#include "GuiTest.h"
#include "ResultsModel.h"
#include "StationLayout.h"
#include "ThermodynamicParameters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <functional>
#include <memory>

namespace {

// Reads a cell as a view does, through an index. A row or column outside the table gives an
// invalid index, whose data converts to an empty string, so an empty result alone does not tell an
// empty cell from a missing one.
QString cell(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole)
{
    return model.index(row, column).data(role).toString();
}

int alignment(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data(Qt::TextAlignmentRole).toInt();
}

// The model answers with both flags in one integer: AlignLeft 1 with AlignVCenter 128 makes 129,
// AlignRight 2 with AlignVCenter makes 130.
const int LEFT = int(Qt::AlignLeft | Qt::AlignVCenter);
const int RIGHT = int(Qt::AlignRight | Qt::AlignVCenter);

// "Parameter", "A", "B", "Unit" with two rows of two values each.
std::unique_ptr<ResultsModel> fourColumns(bool alignAllRight = false)
{
    auto model = std::make_unique<ResultsModel>(alignAllRight);
    for (const char* header : {"Parameter", "A", "B", "Unit"}) model->appendColumn(header);
    // Value i stands in column i + 1 and the unit in the last column, so row 0 reads p, 1, 2, MPa.
    model->appendParameter("p", "MPa", {"1", "2"});
    model->appendParameter("T", "K", {"3", "4"});
    return model;
}

} // namespace

class ResultsModelTest : public QObject {
    Q_OBJECT

private slots:
    void modelTesterRunsClean();
    void edgeCases();
    void destructionTellsViewsRowsThenColumns();
    void helpersWorkOnAnyTableModel();
    void rowsInBulkAsAppendRowWritesThem();
    void writtenRowsAnnouncedAsOneRange();
    void propertyRowsConvertAndFormat();
    void propertyRowsKeepUnfilledStationsEmpty();
    void stationLayout();
};

void ResultsModelTest::modelTesterRunsClean()
{
    ResultsModel model(false);
    // Attached while the table is still empty, the tester follows the first insertions too. It
    // checks the model as its signals arrive and reports a breach as a failure of the running
    // test, which is why many calls below have no check of their own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* header : {"Parameter", "Injector", "Throat", "Unit"}) model.appendColumn(header);
    model.appendParameter("Pressure", "MPa", {"5.3317", "3.0655"});
    model.appendParameter("Temperature", "K", {"3383.8400", "3185.6700"});
    // The appending insertion announces its rows where they go: at the end.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Asked for row 0, the model still puts the three rows behind the two it has. The signal
    // carries the parent, the first and the last row, here 2 and 2 + 3 - 1 = 4.
    QVERIFY(model.insertRows(0, 3));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QCOMPARE(cell(model, 0, 0), QString("Pressure"));
    model.insertColumns(2, 1);
    model.setHeaderData(2, Qt::Horizontal, "A/At=1.580", Qt::EditRole);
    model.setHeaderData(9, Qt::Horizontal, "beyond", Qt::EditRole);
    model.removeColumns(2, 1);
    // Ten rows from row 1 reach past the end of the five-row table, and row 5 lies beyond it in
    // either case. Announcing rows that the model does not hold would upset the tester.
    model.removeRows(1, 10);
    model.removeRows(5, 1);
    model.refresh();
    removeAllRows(&model);
    QCOMPARE(model.rowCount(), 0);
    model.removeColumns(0, model.columnCount());
    model.setHeaderData(0, Qt::Horizontal, "none", Qt::EditRole);
    QCOMPARE(model.columnCount(), 0);
}

// The model's edge cases, each on a fresh four-column table with two rows.
void ResultsModelTest::edgeCases()
{
    struct Case {
        const char* name;
        // A failing QCOMPARE returns from the function it stands in, here the lambda, which
        // therefore has to return void. The test function itself goes on and must ask for the
        // failure after the call.
        std::function<void(ResultsModel&)> check;
    };
    const std::vector<Case> cases = {
        {"insertRows(0, 3) appends after the existing rows",
         [](ResultsModel& m) {
             m.insertRows(0, 3);
             QCOMPARE(m.rowCount(), 5);
             QCOMPARE(cell(m, 0, 0), QString("p"));
             QCOMPARE(cell(m, 1, 0), QString("T"));
             QCOMPARE(cell(m, 2, 0), QString());
         }},
        {"writing column 5 of a two-value row extends its values to five",
         [](ResultsModel& m) {
             // Four more columns make eight, so the unit moves to column 7 and column 5 holds
             // value 5 - 1 = 4. The row had values 0 and 1; the gap at 2 and 3 is filled with
             // empty texts.
             for (int i = 0; i < 4; ++i) m.appendColumn("x");
             QVERIFY(m.setData(m.index(0, 5), "five", Qt::EditRole));
             const QStringList values = m.parameter(0)->values();
             QCOMPARE(values.size(), 5);
             QCOMPARE(values.at(4), QString("five"));
             QCOMPARE(values.at(2), QString());
             QCOMPARE(values.at(3), QString());
             QCOMPARE(cell(m, 0, 5), QString("five"));
         }},
        {"name and unit columns left-aligned, values right-aligned",
         [](ResultsModel& m) {
             QCOMPARE(alignment(m, 0, 0), LEFT);
             QCOMPARE(alignment(m, 0, 1), RIGHT);
             QCOMPARE(alignment(m, 0, 2), RIGHT);
             QCOMPARE(alignment(m, 0, 3), LEFT);
             ResultsModel right(true);
             right.appendColumn("a");
             right.appendColumn("b");
             right.appendParameter("n", "u", {});
             QCOMPARE(alignment(right, 0, 0), RIGHT);
             QCOMPARE(alignment(right, 0, 1), RIGHT);
         }},
        {"a last column without a unit header still shows and takes the unit",
         [](ResultsModel& m) {
             // The place of the column decides, not its header: the last one stays the unit column
             // under the name C, so the edit goes into the unit and leaves the two values alone.
             m.setColumnHeader(3, "C");
             QCOMPARE(cell(m, 0, 3), QString("MPa"));
             m.setData(m.index(0, 3), "psi", Qt::EditRole);
             QCOMPARE(m.parameter(0)->unit(), QString("psi"));
             QCOMPARE(m.parameter(0)->values(), QStringList({"1", "2"}));
             QCOMPARE(alignment(m, 0, 3), LEFT);
         }},
        {"removeColumns(1, 1) drops one header only; the rows stay",
         [](ResultsModel& m) {
             // Cells are read by position, so once header A is gone its value 1 stands under B and
             // the value 2 has no column left. The unit moves with the last column, from 3 to 2.
             m.removeColumns(1, 1);
             QCOMPARE(m.columnCount(), 3);
             QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("B"));
             QCOMPARE(cell(m, 0, 1), QString("1"));
             QCOMPARE(cell(m, 0, 2), QString("MPa"));
             QCOMPARE(m.parameter(0)->values().size(), 2);
         }},
        {"the edit role sets header and tool tip; a second edit keeps the tool tip",
         [](ResultsModel& m) {
             // Without a tip of its own, a new column takes its first header text as the tool tip.
             // The later edit finds one present and changes the shown text alone.
             m.appendColumn("first");
             QCOMPARE(m.headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("first"));
             m.setColumnHeader(4, "second");
             QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QString("second"));
             QCOMPARE(m.headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("first"));
             m.appendColumn("text", "tip");
             QCOMPARE(m.headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("tip"));
         }},
        {"setHeaderData: decoration role refused; a section beyond changes nothing but signals",
         [](ResultsModel& m) {
             QSignalSpy changed(&m, &QAbstractItemModel::headerDataChanged);
             QVERIFY(!m.setHeaderData(0, Qt::Horizontal, "x", Qt::DecorationRole));
             QCOMPARE(changed.size(), 0);
             QVERIFY(m.setHeaderData(7, Qt::Horizontal, "x", Qt::EditRole));
             QCOMPARE(changed.size(), 1);
             // The signal carries orientation, first and last section. For section 7 of a
             // four-column table the model returns true and announces sections 0 to 3, though no
             // header has changed.
             QCOMPARE(changed.at(0).at(1).toInt(), 0);
             QCOMPARE(changed.at(0).at(2).toInt(), 3);
             for (int c = 0; c < 4; ++c) QVERIFY(m.headerData(c, Qt::Horizontal).toString() != "x");
         }},
        {"headerData beyond the columns is empty; vertical reads like horizontal",
         [](ResultsModel& m) {
             QCOMPARE(m.headerData(9, Qt::Horizontal).toString(), QString());
             QCOMPARE(m.headerData(1, Qt::Vertical).toString(), QString("A"));
         }},
        {"the edit role and rows beyond the records yield no value",
         [](ResultsModel& m) {
             QVERIFY(!m.index(0, 1).data(Qt::EditRole).isValid());
             // The model's own index() gives nothing valid for row 2 of two, so the row check
             // inside data() is reached with an index from a larger, foreign model.
             QStandardItemModel other(5, 4);
             QVERIFY(!m.data(other.index(2, 0), Qt::DisplayRole).isValid());
             QVERIFY(!m.index(2, 0).isValid());
         }},
        {"emptyValues of a two-column table is empty; of four, two texts",
         [](ResultsModel& m) {
             QStringList list{"stale"};
             // The old content of the list is replaced. The length is the column count less name
             // and unit: 4 - 2 = 2 texts, and 2 - 2 = 0 for the smaller table.
             m.emptyValues(list);
             QCOMPARE(list, QStringList({QString(), QString()}));
             ResultsModel two(false);
             two.appendColumn("a");
             two.appendColumn("b");
             two.emptyValues(list);
             QVERIFY(list.isEmpty());
         }},
        {"a one-column table shows the name in column 0",
         [](ResultsModel& m) {
             // The column left is the first and the last at once; the name wins over the unit.
             m.removeColumns(1, 3);
             QCOMPARE(cell(m, 0, 0), QString("p"));
         }},
    };
    for (const Case& c : cases) {
        qInfo("%s", c.name);
        auto model = fourColumns();
        c.check(*model);
        // A failed comparison has left the lambda, not this loop. Asking here ends the test at the
        // first failing case and names it.
        if (QTest::currentTestFailed()) QFAIL(c.name);
    }
}

void ResultsModelTest::destructionTellsViewsRowsThenColumns()
{
    auto model = fourColumns();
    QStringList events;
    // The handlers note the order without touching the model, which is being destroyed when they
    // run. One entry of each kind is expected, so the two rows must go in a single removal, and
    // the four columns likewise.
    connect(model.get(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [&] { events << "rows"; });
    connect(model.get(), &QAbstractItemModel::columnsAboutToBeRemoved, this, [&] { events << "columns"; });
    model.reset();
    QCOMPARE(events, QStringList({"rows", "columns"}));
}

void ResultsModelTest::helpersWorkOnAnyTableModel()
{
    QStandardItemModel standard(0, 3);
    ResultsModel::appendRow(&standard, {"a", "b", "c"});
    QCOMPARE(standard.rowCount(), 1);
    QCOMPARE(cell(standard, 0, 2), QString("c"));
    // Texts are picked by column number, not counted from the first column written: column 1 takes
    // text 1, y, and x is left out. Column 2 has no text in the list and is emptied.
    ResultsModel::setRow(&standard, 0, {"x", "y"}, 1, 2);
    QCOMPARE(cell(standard, 0, 0), QString("a"));
    QCOMPARE(cell(standard, 0, 1), QString("y"));
    QCOMPARE(cell(standard, 0, 2), QString());
    QStringList list;
    ResultsModel::emptyRow(&standard, list);
    QCOMPARE(list.size(), 3);
    removeAllRows(&standard);
    QCOMPARE(standard.rowCount(), 0);
}

// Many rows in one insertion hold exactly what appendRow would have written,
// on the model itself (which writes its records directly) and on any other
// table model; rows shorter or longer than the table included.
void ResultsModelTest::rowsInBulkAsAppendRowWritesThem()
{
    const QVector<QStringList> rows = {{"p", "1", "2", "MPa"}, {"T", "3"}, {"x", "5", "6", "K", "beyond"}, {}};
    // Flattens the table row by row. A missing or extra row changes the length of the list, so one
    // comparison covers both the row count and the texts.
    auto table = [](QAbstractItemModel& model) {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c) texts << cell(model, r, c);
        return texts;
    };
    ResultsModel one(false);
    ResultsModel bulk(false);
    QStandardItemModel standard(0, 4);
    QAbstractItemModelTester tester(&bulk, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* header : {"Parameter", "A", "B", "Unit"}) {
        one.appendColumn(header);
        bulk.appendColumn(header);
    }
    // With a row already present the bulk insertion has to start at 1; a write counted from row 0
    // would overwrite this row and show up in the comparison.
    ResultsModel::appendRow(&one, {"first", "0", "0", "-"});
    ResultsModel::appendRow(&bulk, {"first", "0", "0", "-"});
    for (const QStringList& row : rows) ResultsModel::appendRow(&one, row);
    QSignalSpy inserted(&bulk, &QAbstractItemModel::rowsInserted);
    ResultsModel::appendRows(&bulk, rows);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    QCOMPARE(table(bulk), table(one));
    // Row 3 is the one with five texts. A value beyond the last column cannot be seen in a cell,
    // so the records are compared directly.
    QCOMPARE(bulk.parameter(3)->values(), one.parameter(3)->values()); // "beyond" is refused by both

    ResultsModel::appendRows(&standard, rows);
    QCOMPARE(standard.rowCount(), 4);
    QCOMPARE(cell(standard, 0, 3), QString("MPa"));
    QCOMPARE(cell(standard, 1, 1), QString("3"));
    QCOMPARE(cell(standard, 1, 2), QString());
}

// Rows written by writeRow are silent until rowsChanged announces them, in
// one signal over every column; a null text keeps its cell.
void ResultsModelTest::writtenRowsAnnouncedAsOneRange()
{
    auto model = fourColumns();
    ResultsModel::appendRow(model.get(), {"rho", "5", "6", "kg"});
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // QString() is null and keeps the name T, while "" is empty but not null and clears column 2.
    model->writeRow(1, {QString(), "30", "", "R"});
    // Texts missing at the end keep their cells like null ones, so column 2 still reads 6. Writing
    // row 7, which does not exist, does nothing.
    model->writeRow(2, {"rho", "50"});
    model->writeRow(7, {"none"});
    QCOMPARE(changed.size(), 0);
    QCOMPARE(cell(*model, 1, 0), QString("T"));
    QCOMPARE(cell(*model, 1, 1), QString("30"));
    QCOMPARE(cell(*model, 1, 2), QString());
    QCOMPARE(cell(*model, 1, 3), QString("R"));
    QCOMPARE(cell(*model, 2, 1), QString("50"));
    QCOMPARE(cell(*model, 2, 2), QString("6"));
    // The last row is cut to the end of the table, so 1 to 9 becomes 1 to 2 and the signal spans
    // cell (1, 0) to cell (2, 3). A range that starts beyond the end sends nothing.
    model->rowsChanged(1, 9);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model->index(1, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model->index(2, 3));
    model->rowsChanged(5, 9);
    QCOMPARE(changed.size(), 1);
}

void ResultsModelTest::propertyRowsConvertAndFormat()
{
    using P = ThermodynamicParameters;
    struct Case {
        P::Row row;
        // Given in the SI table's unit also when si is false, since set() does the conversion. For
        // PRESSURE that unit is MPa: 6.8948 MPa reads 1000 psi.
        double value;
        bool si;
        int precision;
        const char* text;
        const char* unit;
    };
    // Several inputs are multiples of the conversion factor, so the text comes out round: 2326 /
    // 2.326 = 1000, 100 * 1.8 = 180, 304.8 / 0.3048 = 1000. Conductivity drops trailing zeros, MW
    // shows two decimals in spite of precision 4, and the relative mass flux is scaled by 1e-4 and
    // written with an exponent.
    const Case cases[] = {
        {P::ENTHALPY, 2326.0, false, 4, "1000.0000", "Btu/lbm"},
        {P::ENTHALPY, -1026.05, true, 4, "-1026.0500", "kJ/kg"},
        {P::DENSITY, 16.018463373960138, false, 4, "1.0000", "lbm/ft³"},
        // Btu/(hr ft R) is 1.730735 W/(m K).
        {P::CONDUCTIVITY_FROZEN, 1.730735, false, 4, "1", "Btu/(hr·ft·R)"},
        {P::CONDUCTIVITY_EFFECTIVE, 1.7307346663713912, false, 4, "1", "Btu/(hr·ft·R)"},
        {P::CONDUCTIVITY_FROZEN, 0.5, true, 4, "0.5", "W/(m·K)"},
        {P::PRESSURE, 6.89475729316836, false, 4, "1000.0000", "psi"},
        {P::TEMPERATURE, 100.0, false, 4, "180.0000", "R"},
        {P::SONIC_VELOCITY, 304.8, false, 4, "1000.0000", "ft/s"},
        {P::ENTROPY, 4.1868, false, 4, "1.0000", "Btu/(lbm·R)"},
        {P::MASS_FLUX, 4.8824276363830545, false, 4, "1.0000", "lbm/(ft²·s)"},
        {P::VISCOSITY, 1.4881639435695537e-4, false, 4, "0.0001", "lb/(ft·s)"},
        {P::MW, 18.015280, true, 4, "18.02", ""},
        {P::GAMMA, 1.14472, false, 4, "1.1447", ""},
        {P::RELATIVE_MASS_FLUX, 1.2, true, 3, "1.200e-04", "kg/(N·s)"},
    };
    ResultsModel model(false);
    for (const char* header : {"Parameter", "Injector", "Unit"}) model.appendColumn(header);
    for (const Case& c : cases) {
        P rows(model);
        rows.set(c.row, c.value, 0, c.si, c.precision);
        QCOMPARE(rows.values(c.row).at(0), QString(c.text));
        QCOMPARE(P::unit(c.row, c.si), QString::fromUtf8(c.unit));
    }
}

void ResultsModelTest::propertyRowsKeepUnfilledStationsEmpty()
{
    // Two extra stations: seven value positions.
    ResultsModel model(false);
    for (const char* header : {"Parameter", "Injector", "Nozzle inlet", "A/At=1.580", "Nozzle throat",
                               "A/At=50.000", "Nozzle exit", "Unit"})
        model.appendColumn(header);
    ThermodynamicParameters rows(model);
    // The value carries its station number, so one in the wrong column is noticed. Stations 2 and
    // 4 stay unset.
    for (int s : {0, 1, 3, 5}) rows.setTemperature(3000.0 + s, s, true, 4);
    rows.appendTo(model, ThermodynamicParameters::TEMPERATURE, true);
    // Eight columns less name and unit make six values, set or not. Station s shows in column s +
    // 1: unset station 2 is the empty column 3, station 5 is column 6.
    QCOMPARE(rows.values(ThermodynamicParameters::TEMPERATURE).size(), 6);
    QCOMPARE(cell(model, 0, 0), QString("Temperature"));
    QCOMPARE(cell(model, 0, 1), QString("3000.0000"));
    QCOMPARE(cell(model, 0, 3), QString());
    QCOMPARE(cell(model, 0, 6), QString("3005.0000"));
    QCOMPARE(cell(model, 0, 7), QString("K"));
    // Molecular weight (MW) is unit-free in both systems.
    QCOMPARE(ThermodynamicParameters::unit(ThermodynamicParameters::MW, false), QString());
}

void ResultsModelTest::stationLayout()
{
    using K = ProjectStation;
    struct Case {
        const char* name;
        std::vector<ProjectStation> stations;
        // Divides the pressure ratios: one below g stands before the throat, one above it behind,
        // and one equal to it is the throat itself and gets no column.
        double g;
        bool chamber;
        // Passes 1 and 2 stand before the throat, 3 and 4 behind it: subsonic area ratios,
        // pressure ratios below g, supersonic area ratios, pressure ratios above g. So example 8
        // shows 50 and 75 ahead of its three pressure ratios, although they are listed after them.
        std::vector<int> passes; // of the columns, in column order
        int throat, exit;
    };
    const Case cases[] = {
        {"no extra station", {}, 1.74, true, {}, 2, 3},
        {"area ratio exactly 1 (either branch) has no column",
         {{K::AREA_RATIO, 1.0, false}, {K::AREA_RATIO, 1.0, true}, {K::AREA_RATIO, 1.0001, true}},
         1.74,
         true,
         {3},
         2,
         4},
        {"a pressure ratio equal to g has no column", {{K::PRESSURE_RATIO, 1.74, false}}, 1.74, true, {}, 2, 3},
        {"two subsonic area ratios and one pressure ratio below g",
         {{K::AREA_RATIO, 3.0, false}, {K::PRESSURE_RATIO, 1.2, false}, {K::AREA_RATIO, 1.5, false}},
         1.74,
         true,
         {1, 1, 2},
         5,
         6},
        {"example 8: subsonic 1.58, pc/p 10, 100, 1000, supersonic 50 and 75",
         {{K::AREA_RATIO, 1.58, false},
          {K::PRESSURE_RATIO, 10, false},
          {K::PRESSURE_RATIO, 100, false},
          {K::PRESSURE_RATIO, 1000, false},
          {K::AREA_RATIO, 50, true},
          {K::AREA_RATIO, 75, true}},
         1.7392,
         true,
         {1, 3, 3, 4, 4, 4},
         3,
         9},
        {"a station given by pressure has no column", {{K::OTHER, 5000.0, false}}, 1.74, true, {}, 2, 3},
        {"without a chamber no extra station", {{K::AREA_RATIO, 2.0, true}}, 0, false, {}, 2, 3},
    };
    for (const Case& c : cases) {
        const StationLayout layout = layoutStations(c.stations, c.g, c.chamber);
        std::vector<int> passes;
        int position = 2;
        for (const StationColumn& column : layout.extra) {
            passes.push_back(column.pass);
            // Steps over the throat, so that the positions are checked for gaps and overlaps. In
            // example 8 the ratio 1.58 takes 2, the throat 3 and the other five stations 4 to 8,
            // which leaves 9 for the exit.
            if (position == layout.throat) ++position;
            QVERIFY2(column.position == position++, c.name);
        }
        QVERIFY2(passes == c.passes, c.name);
        QVERIFY2(layout.injector == 0 && layout.inlet == 1, c.name);
        QVERIFY2(layout.throat == c.throat, c.name);
        QVERIFY2(layout.exit == c.exit, c.name);
    }
}

// As the class with Q_OBJECT is declared in this source file, moc's output has to be included
// after it; otherwise its meta-object would be missing at link time.
ZORVAN_GUI_TEST_MAIN(ResultsModelTest)
#include "ResultsModelTest.moc"
