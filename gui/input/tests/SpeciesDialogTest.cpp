// The species selection dialog and its table and proxy, and the new-species
// dialog, over a small fixture database.

#include "ComponentEditor.h"
#include "ComponentTableModel.h"
#include "GuiTest.h"
#include "SpeciesDialog.h"
#include "SpeciesFixture.h"

#include "thermo/Database.h"
#include "thermo/Species.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeView>

#include <memory>

namespace {

// The one database instance the whole program shares, dereferenced unchecked, so it has to exist
// before the first call. What a test changes through it stays changed for the tests that run
// later.
thermo::Database& db() { return *thermo::Database::getInstance(); }

// The names the view shows, top to bottom.
QStringList shown(const SpeciesDialog& d)
{
    // Read through the view's model, so the names come after filtering and sorting.
    QStringList names;
    const QAbstractItemModel* m = d.view()->model();
    for (int r = 0; r < m->rowCount(); ++r) names << m->index(r, 0).data().toString();
    return names;
}

// Every name of the dialog's table, in database order.
QStringList listed(const SpeciesDialog& d)
{
    // Read from the model beneath the proxy, so radio buttons, text filter and sorting have no
    // effect on it.
    QStringList names;
    const QAbstractItemModel* m = d.proxy()->sourceModel();
    for (int r = 0; r < m->rowCount(); ++r) names << m->index(r, 0).data().toString();
    return names;
}

// Finds the row by name because filtering and sorting move rows. A name that is not shown gives an
// invalid colour, which differs from each colour the tests compare with.
QColor colourOf(const SpeciesDialog& d, const QString& name)
{
    const QAbstractItemModel* m = d.view()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data().toString() == name) return m->index(r, 0).data(Qt::ForegroundRole).value<QColor>();
    }
    return QColor();
}

// Presses a radio button found by its object name. QVERIFY returns only from this helper: with an
// unknown name the test is marked failed, but the caller carries on.
void check(SpeciesDialog& d, const char* button)
{
    QRadioButton* radio = d.findChild<QRadioButton*>(button);
    QVERIFY(radio);
    radio->setChecked(true);
}

// Types the text and then clicks "apply", as a user would. An empty text lifts the filter again.
void filter(SpeciesDialog& d, const QString& text)
{
    d.findChild<QLineEdit*>("filter")->setText(text);
    d.findChild<QPushButton*>("apply")->click();
}

// Latin-1 turns each byte into one character, so comparing two results compares the files byte for
// byte. A file that cannot be opened reads as empty text.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

constexpr int H = 1, O = 9; // element table indexes

} // namespace

// The fixture database is loaded once and shared by all test functions, while recorded prompts and
// stored settings are cleared before each one. Qt Test runs the slots in declaration order, and
// this order matters: the tests that compare complete species lists come before those that remove
// CO2 and add new species. Most tests drive the real dialogs through child widgets found by object
// name, then read the result from the view, the proxy or the files written.
class SpeciesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { standardFile = fixture::load(); }
    void init()
    {
        // Runs before every test function and data row. Without it, prompts of an earlier test
        // would be counted again, and a geometry stored by an earlier dialog would replace the
        // default one.
        guitest::recorder().clear();
        guitest::clearSettingsStore();
    }

    void kinds_data();
    void kinds();
    void radioFilters();
    void textFilters_data();
    void textFilters();
    void userDefinedRoleMask();
    void selectionGivesNames();
    void doubleClickAccepts();
    void defaultGeometry();
    void geometryKeptByClose();
    void tableRemovesOnlyExistingRows();
    void newSpeciesWritesOnlyItsUserFiles();
    void newSpeciesFailedSaveIsShown();
    void speciesWithoutIntervalsLoadsAgain();
    void screenshots();

private:
    // Path of the standard species file given by the fixture; tests load it a second time and
    // check that saving leaves it untouched.
    QString standardFile;
};

// The expected names stand in database order, not sorted, because they are compared with the table
// beneath the proxy.
void SpeciesDialogTest::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    const QStringList all = {"H2", "O2", "N2", "H2O", "CO2", "C(gr)", "H2O(cr)", "H2O(L)",
                             "O2(L)", "N2O4(L)", "H2(L)", "RP-1", "CH6N2(L)", "XFUEL"};
    QTest::newRow("0 every species") << 0 << all;
    // Valence 0 (N2, H2O, CO2, water's phases) is listed for both sides.
    QTest::newRow("1 oxidizers") << 1
                                 << QStringList{"O2", "N2", "H2O", "CO2", "H2O(cr)", "H2O(L)", "O2(L)", "N2O4(L)"};
    QTest::newRow("2 fuels") << 2
                             << QStringList{"H2", "N2", "H2O", "CO2", "C(gr)", "H2O(cr)", "H2O(L)", "H2(L)", "RP-1",
                                            "CH6N2(L)", "XFUEL"};
}

void SpeciesDialogTest::kinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    // The constructor argument alone decides which species enter the table; the filters tested
    // further down only hide rows of it.
    SpeciesDialog d(kind);
    QCOMPARE(listed(d), expected);
    // Over a separate database the same listing.
    thermo::Database* separate = thermo::Database::preloadDatabase(qPrintable(standardFile));
    // This database is loaded from the standard file only, so the user's XFUEL is missing from it.
    // For kind 1 the expected list has no XFUEL and stays as it is.
    SpeciesDialog over(kind, separate);
    expected.removeAll("XFUEL");
    QCOMPARE(listed(over), expected);
    thermo::Database::remove(separate);
}

void SpeciesDialogTest::radioFilters()
{
    SpeciesDialog d(0);
    // Watches the proxy for the whole test and reports inconsistent model signals or indexes as
    // test failures while the filters change.
    QAbstractItemModelTester tester(d.proxy(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(d.findChild<QRadioButton*>("all")->isChecked());
    // On opening: no gaseous products; reactants and condensed species in byte order.
    const QStringList opening = {"C(gr)", "CH6N2(L)", "H2(L)", "H2O(L)", "H2O(cr)", "N2O4(L)", "O2(L)", "RP-1", "XFUEL"};
    QCOMPARE(shown(d), opening);
    QCOMPARE(colourOf(d, "O2(L)"), QColor(Qt::black));

    // The complete list adds the five gaseous products to the nine opening rows, giving 14. Byte
    // order puts "(" before digits and letters, and capitals before small letters: H2, H2(L), H2O,
    // then H2O(L) before H2O(cr).
    check(d, "complete");
    QCOMPARE(shown(d), QStringList({"C(gr)", "CH6N2(L)", "CO2", "H2", "H2(L)", "H2O", "H2O(L)", "H2O(cr)", "N2",
                                    "N2O4(L)", "O2", "O2(L)", "RP-1", "XFUEL"}));
    for (const char* gas : {"H2", "O2", "N2", "H2O", "CO2"}) QCOMPARE(colourOf(d, gas), QColor(Qt::red));
    QCOMPARE(colourOf(d, "H2O(L)"), QColor(Qt::black));

    // Leaving the complete list hides the products again.
    check(d, "liquid");
    QCOMPARE(shown(d), QStringList({"CH6N2(L)", "H2(L)", "H2O(L)", "N2O4(L)", "O2(L)"}));
    // RP-1's record says neither "(l)" nor "liquid": a condensed species taken as solid.
    check(d, "solid");
    // XFUEL is in neither the liquid nor the solid list, though it is on the opening one: 5
    // liquids, 3 solids and XFUEL make up its 9 rows.
    QCOMPARE(shown(d), QStringList({"C(gr)", "H2O(cr)", "RP-1"}));
    check(d, "all");
    QCOMPARE(shown(d), opening);
    // Column 1 holds the phase. Rows 0 and 1 of the opening list are C(gr) and CH6N2(L).
    QCOMPARE(d.view()->model()->index(0, 1).data().toString(), QString("solid"));
    QCOMPARE(d.view()->model()->index(1, 1).data().toString(), QString("liquid"));
}

void SpeciesDialogTest::textFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("expected");
    // Names and descriptions, any case ("Hydrogen" of H2(L)).
    QTest::newRow("h2") << "h2" << true << QStringList{"H2", "H2(L)", "H2O", "H2O(L)", "H2O(cr)"};
    // Taken as a regular expression, "(l)" would be a group matching any l and, ignoring case,
    // would let XFUEL through. Its absence here shows that the brackets count.
    QTest::newRow("(l) taken literally") << "(l)" << false
                                         << QStringList{"CH6N2(L)", "H2(L)", "H2O(L)", "N2O4(L)", "O2(L)"};
    QTest::newRow("no match") << "zz" << true << QStringList{};
}

void SpeciesDialogTest::textFilters()
{
    QFETCH(QString, text);
    QFETCH(bool, complete);
    QFETCH(QStringList, expected);
    SpeciesDialog d(0);
    // The list is chosen before the text is applied, so this also checks that both filters work
    // together.
    if (complete) check(d, "complete");
    filter(d, text);
    QCOMPARE(shown(d), expected);
    filter(d, QString());
    // Clearing the text must bring rows back: "(l)" goes from 5 to 9, "h2" from 5 to 14.
    QVERIFY(shown(d).size() > expected.size());
}

void SpeciesDialogTest::userDefinedRoleMask()
{
    SpeciesDialog d(0);
    QCOMPARE(colourOf(d, "XFUEL"), QColor(Qt::blue));
    const QAbstractItemModel* m = d.view()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const bool user = m->index(r, 0).data().toString() == "XFUEL";
        // Only the description column of a user-defined species carries the tooltip; for other
        // rows the role gives an empty string.
        QCOMPARE(m->index(r, 2).data(Qt::ToolTipRole).toString(), user ? QString("User-defined species") : QString());
        QCOMPARE(m->index(r, 0).data(Qt::TextAlignmentRole).toInt(), 129);
    }
    // The database editor's role filters.
    d.proxy()->setRoleFilter(true, 3);
    QCOMPARE(shown(d), QStringList{"XFUEL"});
    // Roles 1 and 2 split the nine opening rows into 2 and 7 with no overlap. This differs from
    // the dialog's kinds: H2O(L) is listed for kind 1 as well as kind 2, but passes only role 2.
    // XFUEL passes both 2 and 3.
    d.proxy()->setRoleFilter(true, 1);
    QCOMPARE(shown(d), QStringList({"N2O4(L)", "O2(L)"}));
    d.proxy()->setRoleFilter(true, 2);
    QCOMPARE(shown(d), QStringList({"C(gr)", "CH6N2(L)", "H2(L)", "H2O(L)", "H2O(cr)", "RP-1", "XFUEL"}));
    d.proxy()->setRoleFilter(false, 0);
    QCOMPARE(shown(d).size(), 9);
}

void SpeciesDialogTest::selectionGivesNames()
{
    SpeciesDialog d(0);
    QCOMPARE(d.view()->selectionMode(), QAbstractItemView::ExtendedSelection);
    const QAbstractItemModel* m = d.view()->model();
    // In the opening order these rows are CH6N2(L), H2O(L) and N2O4(L).
    for (int r : {1, 3, 5}) {
        d.view()->selectionModel()->select(m->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Three rows of three columns give nine indexes, yet the dialog must return each name once.
    QCOMPARE(d.view()->selectionModel()->selectedIndexes().size(), 9);
    d.findChild<QPushButton*>("ok")->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(*d.selectedComponents(), QStringList({"CH6N2(L)", "H2O(L)", "N2O4(L)"}));

    // Ok without a selection gives no names.
    SpeciesDialog none(0);
    // Calls the slot by name through the meta-object, without going through the button.
    QMetaObject::invokeMethod(&none, "ok");
    QCOMPARE(none.result(), int(QDialog::Accepted));
    QVERIFY(none.selectedComponents()->isEmpty());
}

void SpeciesDialogTest::doubleClickAccepts()
{
    SpeciesDialog d(0);
    d.show();
    // The row's rectangle is only dependable once the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Row 6 of the opening list is O2(L), the name expected at the end.
    const QModelIndex index = d.view()->model()->index(6, 0);
    // visualRect() gives viewport coordinates, so the clicks are sent to the viewport and not to
    // the view.
    const QPoint at = d.view()->visualRect(index).center();
    // The first click selects the row, the second one is the double click.
    QTest::mouseClick(d.view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d.view()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.selectedComponents()->first(), QString("O2(L)"));
}

void SpeciesDialogTest::defaultGeometry()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SpeciesDialog d(0);
    QCOMPARE(d.size(), QSize(500, 500));
    // Centred, then raised by 50 pixels. On a 1920 x 1080 screen this gives x = 710 and y = 290 -
    // 50 = 240.
    QCOMPARE(d.pos(), QPoint((screen.width() - 500) / 2, (screen.height() - 500) / 2 - 50));
    NewSpeciesDialog n;
    QCOMPARE(n.pos(), QPoint((screen.width() - n.width()) / 2, (screen.height() - n.height()) / 2 - 50));
}

void SpeciesDialogTest::geometryKeptByClose()
{
    {
        // The inner block destroys the first dialog before the second is built, so the size can
        // only come from the stored settings.
        SpeciesDialog d(0);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.setGeometry(40, 60, 760, 530);
        d.close(); // as "&Cancel" does
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    SpeciesDialog again(0);
    // Only the size is compared, not the position.
    QCOMPARE(again.size(), QSize(760, 530));
}

void SpeciesDialogTest::tableRemovesOnlyExistingRows()
{
    // Rows are appended before they are announced, which the model tester
    // would refuse; the proxy tests run it over the same model.
    ComponentTableModel model(nullptr);
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        // addComponent() already raises rowCount(); insertRows() then announces the row just
        // appended, hence rowCount() - 1.
        model.addComponent(0, true, 2, name, "", 0, false);
        QVERIFY(model.insertRows(model.rowCount() - 1, 1));
    }
    // Five rows end at index 4, so a range covering 4 and 5 reaches past the data and is refused.
    QVERIFY(!model.insertRows(4, 2)); // only rows that were appended are announced
    // Takes C, D and E, which leaves A and B.
    QVERIFY(model.removeRows(2, 3));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(QString(model.getComponent(1)->getName()), QString("B"));
    // More rows than the table holds: only the existing ones go.
    QVERIFY(model.removeRows(1, 5));
    QCOMPARE(model.rowCount(), 1);
    // A start beyond the last row or below zero is refused outright, unlike a count that is too
    // large, which is cut to the rows present.
    QVERIFY(!model.removeRows(3, 1));
    QVERIFY(!model.removeRows(-1, 1));
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!model.getComponent(1));
    QVERIFY(!model.getComponent(-1));
    // Column 3 lies past the last of the three columns, so the index is invalid and no data may
    // come back.
    QVERIFY(!model.data(model.index(0, 0).sibling(0, 3)).isValid());
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(),
             QString("Component description and source data references"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
}

void SpeciesDialogTest::newSpeciesWritesOnlyItsUserFiles()
{
    // An edit waiting in the database editor: a species removed from the standard file.
    const QString standardBefore = fileText(standardFile);
    // remove() hands the species over to the caller, who deletes it. The database in memory now
    // differs from the standard file, so a save that rewrote this file would show up in the
    // comparison below. CO2 stays missing for the tests that follow.
    delete db().remove("CO2", false);

    NewSpeciesDialog d;
    ComponentEditor* e = d.editor();
    e->findChild<QLineEdit*>("name")->setText("NEWOX");
    // The combo box entries are shifted by one against the element table: O = 9 is chosen with
    // index 10, H = 1 with index 2.
    e->findChild<QComboBox*>("element1")->setCurrentIndex(O + 1);
    e->findChild<QLineEdit*>("number1")->setText("2");
    e->findChild<QComboBox*>("element2")->setCurrentIndex(H + 1);
    e->findChild<QLineEdit*>("number2")->setText("2");
    e->findChild<QLineEdit*>("heatOfFormation")->setText("-187780");
    // Stores the species, saves the user's file and accepts the dialog in one step.
    e->updateSpecies();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.getSpeciesName(), QString("NEWOX"));
    QVERIFY(guitest::recorder().prompts.isEmpty());
    QVERIFY(db().find("NEWOX"));

    const QString user = fileText(guitest::homeDirectory() + "/resources/usr_thermo.inp");
    QVERIFY(user.contains("NEWOX"));
    // Saving must keep the user species that were there before, not just write the new one.
    QVERIFY(user.contains("XFUEL"));
    QCOMPARE(fileText(standardFile), standardBefore);

    // The new species is listed, in blue, by the next dialog.
    SpeciesDialog list(1);
    QVERIFY(listed(list).contains("NEWOX"));
}

// A species stored with an assigned temperature of 0 has no interval; the
// user's file it is saved to loads again with it and with the species saved
// after it, as the next start reads the file.
void SpeciesDialogTest::speciesWithoutIntervalsLoadsAgain()
{
    // The order matters: AFTERIT is saved second, so it is lost on loading if the reader loses its
    // place at the record without intervals.
    const struct {
        const char* name;
        const char* assigned;
    } made[] = {{"NOINTERVAL", "0"}, {"AFTERIT", "298.15"}};
    for (const auto& m : made) {
        NewSpeciesDialog d;
        ComponentEditor* e = d.editor();
        e->findChild<QLineEdit*>("name")->setText(m.name);
        e->findChild<QComboBox*>("element1")->setCurrentIndex(O + 1);
        e->findChild<QLineEdit*>("number1")->setText("1");
        e->findChild<QComboBox*>("element2")->setCurrentIndex(H + 1);
        e->findChild<QLineEdit*>("number2")->setText("1");
        e->findChild<QLineEdit*>("heatOfFormation")->setText("39349");
        e->findChild<QLineEdit*>("assignedTemperature")->setText(m.assigned);
        e->updateSpecies();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QVERIFY(guitest::recorder().prompts.isEmpty());
    QCOMPARE(db().find("NOINTERVAL")->getIntervalSize(), 0u);

    const QString user = guitest::homeDirectory() + "/resources/usr_thermo.inp";
    // A separate database read back from the saved file, so the checks below see what was written
    // and not the copy in memory.
    std::unique_ptr<thermo::Database> next(thermo::Database::preloadDatabase(qPrintable(user)));
    QVERIFY(next);
    for (const auto& m : made) {
        const thermo::Species* s = next->find(m.name);
        QVERIFY2(s, m.name);
        QCOMPARE(s->getDHf298_15(), 39349.0);
        // Both species report 298.15, including NOINTERVAL, which was entered with 0.
        QCOMPARE(s->getT0(), 298.15);
    }
}

void SpeciesDialogTest::newSpeciesFailedSaveIsShown()
{
    // A user location whose "resources" is a file: nothing can be written there.
    const QString blocked = guitest::homeDirectory() + "/blocked";
    // With a plain file in place of the directory, the save fails without any need to change
    // permissions.
    fixture::write(blocked + "/resources", "not a directory");
    thermo::Database::setUsrLocation(qPrintable(blocked));

    NewSpeciesDialog d;
    ComponentEditor* e = d.editor();
    e->findChild<QLineEdit*>("name")->setText("NEWFUEL");
    e->findChild<QComboBox*>("element1")->setCurrentIndex(H + 1);
    e->findChild<QLineEdit*>("number1")->setText("2");
    e->updateSpecies();
    // Restored before the first check, because a failing check returns from the function and would
    // leave later tests with the blocked location.
    thermo::Database::setUsrLocation(qPrintable(guitest::homeDirectory()));

    const auto prompts = guitest::recorder().promptsOf("warning");
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.at(0).title, QString("Save database"));
    QCOMPARE(prompts.at(0).text, QString("Could not save database!"));
    // The species stays in the working copy and is handed to the caller.
    QVERIFY(db().find("NEWFUEL"));
    // A failed save warns once but does not reject the dialog.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.getSpeciesName(), QString("NEWFUEL"));
}

// Checks only that the pictures can be saved, not what they show. It runs last, so the list also
// reflects the species removed and added by the tests before it.
void SpeciesDialogTest::screenshots()
{
    SpeciesDialog d(0);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    check(d, "complete");
    d.view()->selectionModel()->select(d.view()->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(guitest::saveScreenshot(&d, "species-dialog"));
    NewSpeciesDialog n;
    n.resize(640, 520);
    n.show();
    QVERIFY(QTest::qWaitForWindowExposed(&n));
    QVERIFY(guitest::saveScreenshot(&n, "new-species-dialog"));
}

ZORVAN_GUI_TEST_MAIN(SpeciesDialogTest)
#include "SpeciesDialogTest.moc"
