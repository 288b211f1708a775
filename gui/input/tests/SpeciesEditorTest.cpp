// The species editor against NASA's data: loading, storing unchanged,
// building new species from the form, and the refusals that leave the
// database as it was.

#include "ComponentEditor.h"
#include "GuiTest.h"
#include "SpeciesBuilder.h"
#include "SpeciesEditorTables.h"

#include "math/interpolation/Interpolation2D.h"
#include "thermo/Database.h"
#include "thermo/Species.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <memory>

namespace {

thermo::Database& db() { return *thermo::Database::getInstance(); }

struct Snapshot {
    std::vector<std::pair<int, double>> formula;
    double M, hf;
    std::vector<std::array<double, 11>> intervals;
    std::vector<double> cp, rho;
    int condensed;
    std::string descr;
};

Snapshot snapshot(const thermo::Species& s)
{
    Snapshot r;
    for (std::size_t i = 0; i < s.getFormula().size(); ++i) {
        r.formula.emplace_back(int(s.getFormula()[i].getType()), s.getFormula()[i].getNumber());
    }
    r.M = s.getM();
    r.hf = s.getDHf298_15();
    for (unsigned i = 0; i < s.getIntervalSize(); ++i) {
        const thermo::Polynomial* p = s.getInterval(i);
        std::array<double, 11> v{p->getT1(), p->getT2()};
        for (int a = 0; a < 7; ++a) v[2 + a] = p->getA(a);
        v[9] = p->getB(0);
        v[10] = p->getB(1);
        r.intervals.push_back(v);
    }
    if (s.getCpTable()) r.cp = s.getCpTable()->getZData();
    if (s.getRhoTable()) r.rho = s.getRhoTable()->getZData();
    r.condensed = s.getCondensed();
    r.descr = s.getDescr();
    return r;
}

bool sameTables(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 1e-13 * std::abs(b[i])) return false;
    }
    return true;
}

template <class W>
W* field(ComponentEditor& e, const char* name)
{
    W* w = e.findChild<W*>(name);
    if (!w) qFatal("no field %s", name);
    return w;
}

// A new species "name" of the given formula entries (element index, number).
void fillNew(ComponentEditor& e, const QString& name, std::initializer_list<std::pair<int, QString>> formula)
{
    e.speciesName.clear();
    e.clearForm();
    field<QLineEdit>(e, "name")->setText(name);
    int slot = 1;
    for (const auto& entry : formula) {
        field<QComboBox>(e, qPrintable(QString("element%1").arg(slot)))->setCurrentIndex(entry.first + 1);
        field<QLineEdit>(e, qPrintable(QString("number%1").arg(slot)))->setText(entry.second);
        ++slot;
    }
}

constexpr int H = 1, C = 7, O = 9; // element table indexes: E, H, D, HE, LI, BE, B, C, N, O

// Update's outcome for a new species: stored without a word where refusal is
// empty, else the one warning of that text and nothing made.
void checkNewSpeciesUpdate(const QString& name, const QSignalSpy& created, const QString& refusal)
{
    const auto prompts = guitest::recorder().prompts;
    const thermo::Species* stored = db().find(name.toStdString());
    if (refusal.isEmpty()) {
        QVERIFY2(prompts.isEmpty(), qPrintable(prompts.value(0).text));
        QVERIFY(stored);
        QCOMPARE(created.count(), 1);
        return;
    }
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.at(0).kind, QString("warning"));
    QCOMPARE(prompts.at(0).title, QString("Component editor"));
    QCOMPARE(prompts.at(0).text, refusal);
    QVERIFY(!stored);
    QCOMPARE(created.count(), 0);
}

} // namespace

class SpeciesEditorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { guitest::recorder().clear(); }

    void loadsWaterFromNasaData();
    void unchangedUpdateKeepsTheSpecies();
    void heatOfFormationUnits_data();
    void heatOfFormationUnits();
    void assignedTemperature();
    void badIntervalChangesNothing();
    void coefficientTypedInTheTableIsStored_data();
    void coefficientTypedInTheTableIsStored();
    void refusedForms();
    void molarMassOutsideWhatASpeciesCanHave_data();
    void molarMassOutsideWhatASpeciesCanHave();
    void heatOfFormationBeyondWhatASpeciesCanHave_data();
    void heatOfFormationBeyondWhatASpeciesCanHave();
    void intervalStartingWhereNoRecordCan_data();
    void intervalStartingWhereNoRecordCan();
    void replacingAnotherSpeciesAsksFirst();
    void liquidWithPropertyGrid();
    void formulaBeyondFiveElements();
    void quantityDialogsThroughThePrompter();
    void screenshots();
};

void SpeciesEditorTest::initTestCase()
{
    thermo::Database::setUsrLocation(qPrintable(guitest::homeDirectory()));
    thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
    QVERIFY(db().find("H2O"));
}

void SpeciesEditorTest::loadsWaterFromNasaData()
{
    ComponentEditor editor(nullptr, QString(), nullptr);
    editor.speciesName = "H2O";
    editor.resetSpecies();
    const thermo::Species* water = db().find("H2O");
    QCOMPARE(field<QLineEdit>(editor, "name")->text(), QString("H2O"));
    QCOMPARE(field<QLineEdit>(editor, "heatOfFormation")->text(), QString("-241826.00000"));
    QCOMPARE(field<QLineEdit>(editor, "molecularWeight")->text(), QString("18.0152800"));
    QVERIFY(field<QCheckBox>(editor, "molecularWeightSwitch")->isChecked());
    QCOMPARE(field<QComboBox>(editor, "element1")->currentText(), QString("H"));
    QCOMPARE(field<QLineEdit>(editor, "number1")->text(), QString("2"));
    QCOMPARE(field<QComboBox>(editor, "element2")->currentText(), QString("O"));
    QVERIFY(!field<QLineEdit>(editor, "assignedTemperature")->isEnabled());

    IntervalsModel* intervals = editor.intervals();
    QCOMPARE(intervals->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        const thermo::Polynomial* p = water->getInterval(unsigned(r));
        QCOMPARE(intervals->value(r, 0), p->getT1());
        QCOMPARE(intervals->value(r, 1), p->getT2());
        for (int a = 0; a < 7; ++a) {
            // The stored coefficient is the file's; the cell shows it to 10
            // significant digits.
            QCOMPARE(intervals->value(r, 2 + a), p->getA(a));
            const double shown = intervals->data(intervals->index(r, 2 + a)).toString().toDouble();
            QVERIFY(std::abs(shown - p->getA(a)) <= 5e-10 * std::abs(p->getA(a)));
        }
        QCOMPARE(intervals->value(r, 9), p->getB(0));
        QCOMPARE(intervals->value(r, 10), p->getB(1));
    }
    QCOMPARE(intervals->data(intervals->index(0, 0)).toString(), QString("200"));
    QCOMPARE(intervals->data(intervals->index(1, 1)).toString(), QString("6000"));
}

void SpeciesEditorTest::unchangedUpdateKeepsTheSpecies()
{
    for (const char* name : {"H2O", "CO2", "AL(cr)", "O2"}) {
        const thermo::Species* before = db().find(name);
        QVERIFY2(before, name);
        const Snapshot old = snapshot(*before);
        ComponentEditor editor(nullptr, QString(), nullptr);
        QSignalSpy updated(&editor, &ComponentEditor::speciesUpdated);
        QSignalSpy created(&editor, &ComponentEditor::speciesCreated);
        editor.speciesName = name;
        editor.resetSpecies();
        editor.updateSpecies();
        QVERIFY2(guitest::recorder().prompts.isEmpty(), name);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(created.count(), 0);
        const thermo::Species* after = db().find(name);
        QVERIFY(after);
        const Snapshot now = snapshot(*after);
        QVERIFY2(now.formula == old.formula, name);
        QCOMPARE(now.M, old.M);
        QCOMPARE(now.hf, old.hf);
        QVERIFY2(now.intervals == old.intervals, name);
        QCOMPARE(now.condensed, old.condensed);
        QCOMPARE(now.descr, old.descr);
        QVERIFY(db().isUserDefinedSpecies(after));
        QCOMPARE(editor.getSpeciesName(), QString(name));
    }
}

void SpeciesEditorTest::heatOfFormationUnits_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("joulePerMole");
    QTest::newRow("100 kJ/kg") << 2 << "100" << 3200.0;
    QTest::newRow("1 Btu/lbm") << 4 << "1" << 74.432;
    QTest::newRow("1 kcal/kg") << 3 << "1" << 133.9776;
    QTest::newRow("1000 cal/mol") << 1 << "1000" << 4186.8;
    QTest::newRow("-5 J/mol") << 0 << "-5" << -5.0;
    QTest::newRow("1 kcal/lbm") << 5 << "1" << 4.1868 * 32 / 0.45359237;
}

void SpeciesEditorTest::heatOfFormationUnits()
{
    QFETCH(int, unit);
    QFETCH(QString, value);
    QFETCH(double, joulePerMole);
    ComponentEditor editor(nullptr, QString(), nullptr);
    fillNew(editor, "HFTEST", {{O, "2"}});
    field<QCheckBox>(editor, "molecularWeightSwitch")->setChecked(true);
    field<QLineEdit>(editor, "molecularWeight")->setText("32");
    field<QLineEdit>(editor, "heatOfFormation")->setText(value);
    field<QComboBox>(editor, "heatOfFormationUnit")->setCurrentIndex(unit);
    if (db().find("HFTEST")) db().remove("HFTEST", true);
    QSignalSpy created(&editor, &ComponentEditor::speciesCreated);
    editor.updateSpecies();
    QCOMPARE(created.count(), 1);
    const thermo::Species* s = db().find("HFTEST");
    QVERIFY(s);
    QCOMPARE(s->getM(), 32.0);
    QVERIFY(std::abs(s->getDHf298_15() - joulePerMole) < 1e-9 * std::abs(joulePerMole));
}

void SpeciesEditorTest::assignedTemperature()
{
    ComponentEditor editor(nullptr, QString(), nullptr);
    fillNew(editor, "ATTEST", {{C, "1"}, {O, "1"}});
    field<QLineEdit>(editor, "heatOfFormation")->setText("-110530");
    field<QLineEdit>(editor, "assignedTemperature")->setText("500");
    field<QComboBox>(editor, "assignedTemperatureUnit")->setCurrentText("C");
    editor.updateSpecies();
    const thermo::Species* s = db().find("ATTEST");
    QVERIFY(s);
    QCOMPARE(s->getIntervalSize(), 1u);
    QVERIFY(std::abs(s->getInterval(0)->getT1() - 773.15) < 1e-9);
    QCOMPARE(s->getInterval(0)->getT2(), 0.0);
    QVERIFY(std::abs(s->getM() - 28.0101) < 1e-3); // computed from the formula

    // An assigned temperature of 0 stores no interval.
    editor.speciesName = "ATTEST";
    editor.resetSpecies();
    field<QLineEdit>(editor, "assignedTemperature")->setText("0");
    editor.updateSpecies();
    QCOMPARE(db().find("ATTEST")->getIntervalSize(), 0u);

    // One the database would refuse at its next start is refused here; its
    // bound is taken.
    const struct {
        const char* name;
        const char* kelvin;
        const char* refusal;
    } rows[] = {{"ATBOUND", "20000", ""}, {"ATHOT", "25000", "Please check assigned temperature: 25000 K lies above 20000 K!"}};
    for (const auto& r : rows) {
        QSignalSpy created(&editor, &ComponentEditor::speciesCreated);
        fillNew(editor, r.name, {{C, "1"}});
        field<QLineEdit>(editor, "assignedTemperature")->setText(r.kelvin);
        editor.updateSpecies();
        checkNewSpeciesUpdate(r.name, created, r.refusal);
        guitest::recorder().clear();
    }
}

void SpeciesEditorTest::badIntervalChangesNothing()
{
    // An existing species stays as it was, the very same object.
    const thermo::Species* before = db().find("CO");
    const Snapshot old = snapshot(*before);
    ComponentEditor editor(nullptr, QString(), nullptr);
    QSignalSpy updated(&editor, &ComponentEditor::speciesUpdated);
    editor.speciesName = "CO";
    editor.resetSpecies();
    field<QLineEdit>(editor, "description")->setText("changed");
    editor.intervals()->setData(editor.intervals()->index(1, 0), 1000.0);
    editor.intervals()->setData(editor.intervals()->index(1, 1), 1000.0);
    editor.updateSpecies();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts.at(0).kind, QString("warning"));
    QCOMPARE(guitest::recorder().prompts.at(0).title, QString("Component editor"));
    QCOMPARE(guitest::recorder().prompts.at(0).text, QString("Please check temperature interval 2!"));
    QCOMPARE(updated.count(), 0);
    QCOMPARE(db().find("CO"), before);
    QCOMPARE(snapshot(*before).descr, old.descr);
    QVERIFY(snapshot(*before).intervals == old.intervals);

    // A new species is discarded.
    fillNew(editor, "BADNEW", {{H, "2"}});
    editor.newInterval();
    editor.intervals()->setData(editor.intervals()->index(0, 1), 100.0);
    editor.updateSpecies();
    QCOMPARE(guitest::recorder().prompts.last().text, QString("Please check temperature interval 1!"));
    QVERIFY(!db().find("BADNEW"));
}

void SpeciesEditorTest::coefficientTypedInTheTableIsStored_data()
{
    QTest::addColumn<QString>("interval"); // column header
    QTest::addColumn<QString>("row");      // row header
    QTest::addColumn<int>("index");        // the value's place in an interval: T1, T2, a1..a7, b1, b2
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("a1 of the first") << "Interval 1" << "a1" << 2 << "-1.234567891E+04" << -1.234567891e4;
    QTest::newRow("a5 of the third") << "Interval 3" << "a5" << 6 << "3.3e-12" << 3.3e-12;
    QTest::newRow("b2 of the second") << "Interval 2" << "b2" << 10 << "-7.25" << -7.25;
    QTest::newRow("T2 of the third") << "Interval 3" << "T2, K" << 1 << "21000" << 21000.0;
}

// The user's road: the cell found by its headers, typed into, and Update;
// the stored species differs from the loaded one in that number alone.
void SpeciesEditorTest::coefficientTypedInTheTableIsStored()
{
    QFETCH(QString, interval);
    QFETCH(QString, row);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    const char* const name = "Ag"; // three intervals
    const thermo::Species* before = db().find(name);
    QVERIFY(before);
    QCOMPARE(before->getIntervalSize(), 3u);
    Snapshot expected = snapshot(*before);

    ComponentEditor editor(nullptr, QString(), nullptr);
    editor.resize(1000, 420);
    editor.speciesName = name;
    editor.resetSpecies();
    editor.show();
    editor.tabs()->setCurrentIndex(1);
    QTableView* view = editor.intervalsView();
    const QAbstractItemModel* shown = view->model();
    QCOMPARE(shown->columnCount(), 3);
    QCOMPARE(shown->rowCount(), 11);
    int r = -1, c = -1;
    for (int i = 0; i < shown->rowCount(); ++i)
        if (shown->headerData(i, Qt::Vertical).toString() == row) r = i;
    for (int i = 0; i < shown->columnCount(); ++i)
        if (shown->headerData(i, Qt::Horizontal).toString() == interval) c = i;
    QVERIFY(r >= 0 && c >= 0);

    const QModelIndex cell = shown->index(r, c);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* typing = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(typing);
    typing->selectAll();
    QTest::keyClicks(typing, typed);
    QTest::keyClick(typing, Qt::Key_Return); // the delegate commits on the next turn of the event loop
    QTRY_COMPARE(shown->data(cell).toString().toDouble(), stored);

    QPushButton* update = nullptr;
    for (QPushButton* b : editor.findChildren<QPushButton*>())
        if (b->text() == "Update") update = b;
    QVERIFY(update);
    update->click();
    QVERIFY2(guitest::recorder().prompts.isEmpty(), qPrintable(guitest::recorder().prompts.value(0).text));
    const thermo::Species* after = db().find(name);
    QVERIFY(after);
    expected.intervals[std::size_t(c)][std::size_t(index)] = stored;
    QVERIFY(snapshot(*after).intervals == expected.intervals);
}

void SpeciesEditorTest::refusedForms()
{
    ComponentEditor editor(nullptr, QString(), nullptr);
    const unsigned size = db().size();
    fillNew(editor, "", {{H, "2"}});
    editor.updateSpecies();
    fillNew(editor, "NOFORM", {{H, "0"}, {O, "-1"}, {C, "x"}});
    editor.updateSpecies();
    fillNew(editor, "NOHF", {{H, "2"}, {O, "1"}});
    editor.updateSpecies();
    const auto prompts = guitest::recorder().prompts;
    QCOMPARE(prompts.size(), 3);
    QCOMPARE(prompts.at(0).text, QString("Please specify component name!"));
    QCOMPARE(prompts.at(1).text, QString("Please specify component formula!"));
    QCOMPARE(prompts.at(2).text, QString("Please specify heat of formation!"));
    for (const auto& p : prompts) QCOMPARE(p.buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    QCOMPARE(db().size(), size);

    // H in two slots is one entry; a single element may have no heat of formation.
    fillNew(editor, "HTWICE", {{H, "1"}, {O, "0"}, {H, "1.5"}});
    editor.updateSpecies();
    const thermo::Species* s = db().find("HTWICE");
    QVERIFY(s);
    QCOMPARE(int(s->getFormula().size()), 1);
    QCOMPARE(s->getFormula()[0].getNumber(), 2.5);
}

// A molar mass the database refuses when it loads (a typed one, or one of
// a formula of thousands of atoms) is refused on the form with the range,
// so no such species is made, saved with the database and dropped at the
// next start; the ends of the range are taken.
void SpeciesEditorTest::molarMassOutsideWhatASpeciesCanHave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("carbon"); // atoms of the formula
    QTest::addColumn<QString>("typed");  // molecular weight typed; empty: of the formula
    QTest::addColumn<QString>("shown");  // the molar mass the refusal names; empty: taken
    const char* const rows[][5] = {
        // row, name, carbon, typed, shown
        {"1e-300 typed", "MTINY", "1", "1e-300", "1e-300"},
        {"below the electron", "MLIGHT", "1", "0.0004", "0.0004"},
        {"negative", "MNEG", "1", "-12", "-12"},
        {"above 10000", "MHEAVY", "1", "20000", "20000"},
        {"of 1000 carbon atoms", "MC1000", "1000", "", "12010.7"},
        {"the electron's bound", "MLOW", "1", "0.0005", ""},
        {"the upper bound", "MHIGH", "1", "10000", ""},
        {"of 800 carbon atoms", "MC800", "800", "", ""},
    };
    for (const auto& r : rows) QTest::newRow(r[0]) << QString(r[1]) << QString(r[2]) << QString(r[3]) << QString(r[4]);
}

void SpeciesEditorTest::molarMassOutsideWhatASpeciesCanHave()
{
    QFETCH(QString, name);
    QFETCH(QString, carbon);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ComponentEditor editor(nullptr, QString(), nullptr);
    QSignalSpy created(&editor, &ComponentEditor::speciesCreated);
    fillNew(editor, name, {{C, carbon}});
    field<QCheckBox>(editor, "molecularWeightSwitch")->setChecked(!typed.isEmpty());
    field<QLineEdit>(editor, "molecularWeight")->setText(typed);
    editor.updateSpecies();
    checkNewSpeciesUpdate(name, created,
                          shown.isEmpty() ? QString()
                                          : "Please check molecular weight: " + shown +
                                                " g/mol does not lie from 0.0005 (the electron) to 10000 g/mol!");
}

// A heat of formation the database refuses when it loads (beyond 1e9 J/mol
// either way, or not a number) is refused on the form in J/mol, also where
// the value typed in a mass unit lies within the field's own range; the
// bounds are taken.
void SpeciesEditorTest::heatOfFormationBeyondWhatASpeciesCanHave_data()
{
    // The species' name, the heat of formation typed in a unit the selector
    // shows, and the J/mol the refusal names (empty: taken).
    QTest::addColumn<QStringList>("made"); // name, typed, unit
    QTest::addColumn<QString>("shown");
    QTest::newRow("water's") << QStringList{"HFIN", "-241826", "J/mol"} << "";
    QTest::newRow("the upper bound") << QStringList{"HFTOP", "1000000000", "J/mol"} << "";
    QTest::newRow("the lower bound") << QStringList{"HFBOTTOM", "-1e9", "J/mol"} << "";
    QTest::newRow("beyond") << QStringList{"HFOVER", "1.5e9", "J/mol"} << "1.5e+09";
    QTest::newRow("negative beyond") << QStringList{"HFUNDER", "-2e9", "J/mol"} << "-2e+09";
    QTest::newRow("kJ/kg within the field") << QStringList{"HFMASS", "100000000", "kJ/kg"} << "3.19988e+09";
    QTest::newRow("not a number") << QStringList{"HFNAN", "nan", "J/mol"} << "nan";
}

void SpeciesEditorTest::heatOfFormationBeyondWhatASpeciesCanHave()
{
    QFETCH(QStringList, made);
    QFETCH(QString, shown);
    const QString &name = made[0], &typed = made[1], &unit = made[2];
    ComponentEditor editor(nullptr, QString(), nullptr);
    QSignalSpy created(&editor, &ComponentEditor::speciesCreated);
    fillNew(editor, name, {{O, "2"}});
    field<QLineEdit>(editor, "heatOfFormation")->setText(typed);
    auto* units = field<QComboBox>(editor, "heatOfFormationUnit");
    units->setCurrentIndex(units->findText(unit));
    QCOMPARE(units->currentText(), unit);
    editor.updateSpecies();
    checkNewSpeciesUpdate(name, created,
                          shown.isEmpty() ? QString()
                                          : "Please check heat of formation: " + shown +
                                                " J/mol does not lie from -1e9 to 1e9 J/mol!");
    if (shown.isEmpty() && !QTest::currentTestFailed())
        QCOMPARE(db().find(name.toStdString())->getDHf298_15(), typed.toDouble());
}

// An interval the database refuses when it loads, one starting at or below
// 0 K or above 20000 K, is refused on the form; one starting at 20000 K is
// taken.
void SpeciesEditorTest::intervalStartingWhereNoRecordCan_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("T1");
    QTest::addColumn<double>("T2");
    QTest::addColumn<bool>("taken");
    QTest::newRow("from 20000 K") << "TSTART" << 20000.0 << 30000.0 << true;
    QTest::newRow("below 0 K") << "TNEG" << -100.0 << 1000.0 << false;
    QTest::newRow("above 20000 K") << "THOT" << 25000.0 << 30000.0 << false;
}

void SpeciesEditorTest::intervalStartingWhereNoRecordCan()
{
    ComponentEditor editor(nullptr, QString(), nullptr);
    IntervalsModel* intervals = editor.intervals();
    QSignalSpy created(&editor, &ComponentEditor::speciesCreated);
    QFETCH(QString, name);
    fillNew(editor, name, {{H, "2"}});
    editor.newInterval();
    QFETCH(double, T1);
    QFETCH(double, T2);
    QFETCH(bool, taken);
    intervals->setData(intervals->index(0, 1), T2);
    intervals->setData(intervals->index(0, 0), T1);
    QCOMPARE(intervals->value(0, 0), T1);
    QCOMPARE(intervals->value(0, 1), T2);
    editor.updateSpecies();
    checkNewSpeciesUpdate(name, created, taken ? QString() : QString("Please check temperature interval 1!"));
}

void SpeciesEditorTest::replacingAnotherSpeciesAsksFirst()
{
    const QString question =
        "Species with given name already exists in active database \nand will be replaced with new one.\n "
        "\nAre you sure you want to proceed?";
    const thermo::Species* co2 = db().find("CO2");
    const Snapshot old = snapshot(*co2);

    // The name of another species typed over a loaded one: asked; No keeps both.
    ComponentEditor editor(nullptr, QString(), nullptr);
    editor.speciesName = "H2O";
    editor.resetSpecies();
    const thermo::Species* water = db().find("H2O");
    field<QLineEdit>(editor, "name")->setText("CO2");
    guitest::recorder().answerButton(QMessageBox::No);
    editor.updateSpecies();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts.at(0).kind, QString("question"));
    QCOMPARE(guitest::recorder().prompts.at(0).title, QString("Component editor"));
    QCOMPARE(guitest::recorder().prompts.at(0).text, question);
    QCOMPARE(db().find("CO2"), co2);
    QVERIFY(snapshot(*co2).formula == old.formula);
    QCOMPARE(db().find("H2O"), water);

    // A new form under a taken name: asked; Yes replaces it in place.
    guitest::recorder().clear();
    fillNew(editor, "CO2", {{C, "1"}, {O, "2"}});
    field<QLineEdit>(editor, "heatOfFormation")->setText("-393510");
    guitest::recorder().answerButton(QMessageBox::Yes);
    QSignalSpy updated(&editor, &ComponentEditor::speciesUpdated);
    editor.updateSpecies();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(db().find("CO2")->getDHf298_15(), -393510.0);
    QCOMPARE(db().find("CO2")->getIntervalSize(), 1u);
    // A second update of the same form asks nothing.
    guitest::recorder().clear();
    editor.updateSpecies();
    QVERIFY(guitest::recorder().prompts.isEmpty());
}

void SpeciesEditorTest::liquidWithPropertyGrid()
{
    ComponentEditor editor(nullptr, QString(), nullptr);
    fillNew(editor, "ZX(L)", {{C, "12"}, {H, "24"}});
    field<QComboBox>(editor, "aggregateState")->setCurrentIndex(1);
    field<QLineEdit>(editor, "heatOfFormation")->setText("-1900");
    field<QComboBox>(editor, "heatOfFormationUnit")->setCurrentIndex(2); // kJ/kg
    PropertiesTableModel* grid = editor.properties();
    grid->addTemperature(300);
    grid->addPressure(1);
    grid->addTemperature(400);
    QCOMPARE(grid->rowCount(), 4);
    const double rho[4] = {800, 780, 805, 785.5}; // (0.101325, 300), (0.101325, 400), (1, 300), (1, 400)
    for (int r = 0; r < 4; ++r) {
        grid->setData(grid->index(r, PropertiesTableModel::Cp), 2.0 + 0.1 * r);
        grid->setData(grid->index(r, PropertiesTableModel::Rho), rho[r]);
    }
    grid->setData(grid->index(0, PropertiesTableModel::Ts), 480.0);
    grid->setData(grid->index(0, PropertiesTableModel::Qs), 360.0);
    grid->setData(grid->index(2, PropertiesTableModel::Ts), 480.0); // repeated saturation temperature
    grid->setData(grid->index(2, PropertiesTableModel::Qs), 300.0);
    editor.updateSpecies();
    QVERIFY(guitest::recorder().prompts.isEmpty());
    const thermo::Species* s = db().find("ZX(L)");
    QVERIFY(s);
    QVERIFY(s->isLiquid());
    QCOMPARE(s->getCondensed(), 1);
    QCOMPARE(s->getInterpolatedRho(400, 1e6, false), 785.5);
    QCOMPARE(s->getInterpolatedRho(300, 101325, false), 800.0);
    QVERIFY(std::abs(s->getInterpolatedCp(400, 1e6, false) - 2.3 * s->getM()) < 1e-9);
    // Empty columns and repeated saturation temperatures build no table.
    QVERIFY(!s->hasMuTable());
    QVERIFY(!s->hasLambdaTable());
    QVERIFY(s->hasTsTable());
    QVERIFY(!s->hasQsTable());

    // Loaded and stored unchanged, the tables come back.
    const Snapshot old = snapshot(*s);
    editor.speciesName = "ZX(L)";
    editor.resetSpecies();
    QCOMPARE(editor.properties()->rowCount(), 4);
    QCOMPARE(editor.properties()->data(editor.properties()->index(3, PropertiesTableModel::Rho)).toString(),
             QString("785.5"));
    editor.updateSpecies();
    const Snapshot now = snapshot(*db().find("ZX(L)"));
    QVERIFY(sameTables(now.rho, old.rho));
    QVERIFY(sameTables(now.cp, old.cp));
    QCOMPARE(now.hf, old.hf);
    QVERIFY(std::abs(old.hf - (-1900 * old.M)) < 1e-6);
}

void SpeciesEditorTest::formulaBeyondFiveElements()
{
    SpeciesForm form;
    form.name = "SIXEL";
    form.elements = {{1, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {16, 1}};
    form.heatOfFormation = -1000;
    SpeciesBuild build = buildSpecies(form, nullptr);
    QVERIFY(build.species);
    db().addNewSpecies(build.species.release());
    const Snapshot old = snapshot(*db().find("SIXEL"));
    QCOMPARE(int(old.formula.size()), 6);

    ComponentEditor editor(nullptr, QString(), nullptr);
    editor.speciesName = "SIXEL";
    editor.resetSpecies();
    editor.updateSpecies();
    const Snapshot now = snapshot(*db().find("SIXEL"));
    QVERIFY(now.formula == old.formula);
    QCOMPARE(now.M, old.M);
}

void SpeciesEditorTest::quantityDialogsThroughThePrompter()
{
    ComponentEditor editor(nullptr, QString(), nullptr);
    guitest::recorder().answerDialog([](QDialog* d) {
        d->findChild<QLineEdit*>()->setText("2");
        d->findChild<QComboBox*>()->setCurrentIndex(3); // bar
        QMetaObject::invokeMethod(d, "ok");
        return d->result();
    });
    editor.addPropPressure();
    guitest::recorder().answerDialog([](QDialog* d) {
        d->findChild<QLineEdit*>()->setText("100");
        d->findChild<QComboBox*>()->setCurrentIndex(1); // C
        QMetaObject::invokeMethod(d, "ok");
        return d->result();
    });
    editor.addPropTemperature();
    editor.addPropTemperature(); // not answered: rejected, nothing added
    PropertiesTableModel* grid = editor.properties();
    QCOMPARE(guitest::recorder().promptsOf("dialog").size(), 3);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->value(0, 0), 0.2);
    QCOMPARE(grid->value(0, 1), 298.15);
    QVERIFY(std::abs(grid->value(1, 1) - 373.15) < 1e-9);

    // Removing the selected temperature, then the selected pressure.
    editor.propertiesView()->selectionModel()->select(grid->index(1, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    editor.removePropTemperature();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->value(0, 1), 298.15);
    editor.propertiesView()->selectionModel()->select(grid->index(0, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    editor.removePropPressure();
    QCOMPARE(grid->rowCount(), 0);

    // Intervals: the assigned temperature is enabled only without them.
    editor.newInterval();
    QVERIFY(!field<QLineEdit>(editor, "assignedTemperature")->isEnabled());
    editor.intervalsView()->selectColumn(0);
    editor.removeInterval();
    QCOMPARE(editor.intervals()->rowCount(), 0);
    QVERIFY(field<QLineEdit>(editor, "assignedTemperature")->isEnabled());
}

void SpeciesEditorTest::screenshots()
{
    QWidget dialog;
    ComponentEditor editor(&dialog, "Add", &dialog);
    editor.resize(1000, 420);
    editor.speciesName = "H2O";
    editor.resetSpecies();
    editor.show();
    editor.tabs()->setCurrentIndex(0);
    QVERIFY(guitest::saveScreenshot(&editor, "species-editor-component"));
    editor.tabs()->setCurrentIndex(1);
    QVERIFY(guitest::saveScreenshot(&editor, "species-editor-polynomials"));
    editor.speciesName = "ZX(L)";
    editor.resetSpecies();
    editor.tabs()->setCurrentIndex(2);
    QVERIFY(guitest::saveScreenshot(&editor, "species-editor-tables"));
}

ZORVAN_GUI_TEST_MAIN(SpeciesEditorTest)
#include "SpeciesEditorTest.moc"
