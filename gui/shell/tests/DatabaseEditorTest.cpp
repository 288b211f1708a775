// The thermodynamic database editor over a small copy of NASA's data in the
// test's home: what its edits do to the working copy and the files (driven
// without widgets), the page through the prompter, and the main window's
// results released before species go.

#include "ComponentEditor.h"
#include "ComponentTableModel.h"
#include "DatabaseEditor.h"
#include "DatabaseEdits.h"
#include "GuiTest.h"
#include "InputExpressAnalysis.h"
#include "InputPropellant.h"
#include "LibInterface.h"
#include "MainWindow.h"
#include "SettingsStore.h"
#include "SpeciesDialog.h"
#include "SpeciesFixture.h"
#include "ThermoPerformance.h"

#include "thermo/Database.h"
#include "thermo/Exception.h"
#include "thermo/Species.h"
#include "util/Log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

namespace {

// Fetched at every call, not kept in a reference, so each check looks at the instance in force
// after a load or reload.
thermo::Database& db() { return *thermo::Database::getInstance(); }

// The raw bytes, for comparing a file before and after an action. A file that cannot be opened
// reads as empty, so a missing file and an empty one look alike here.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Latin-1 turns each byte into exactly one character, so the fixed columns of the records keep
// their positions. Without the file no test input can be built, hence the abort.
QStringList nasaLines()
{
    QFile nasa(QStringLiteral(ZORVAN_RESOURCES_DIR "/thermo.inp"));
    if (!nasa.open(QIODevice::ReadOnly)) qFatal("no thermo.inp");
    return QString::fromLatin1(nasa.readAll()).split('\n');
}

// A thermodynamic file of NASA's records for the named products and reactants.
QString thermoFile(const QString& path, const QStringList& products, const QStringList& reactants)
{
    // The section a name is passed in decides its role: records before END PRODUCTS load as
    // products, those between the two END lines as reactants only. An empty list leaves its
    // section empty but still closed.
    const QStringList lines = nasaLines();
    fixture::write(path, "thermo\n    200.00   1000.00   6000.00  20000.     9/09/04\n" +
                             fixture::records(lines, products) + "END PRODUCTS\n" +
                             fixture::records(lines, reactants) + "END REACTANTS\n");
    return path;
}

// The names in database order. The page's model keeps the same order, so tests use an index into
// this list as a row of page.model().
QStringList names(const thermo::Database& d)
{
    QStringList out;
    for (unsigned i = 0; i < d.size(); ++i) out << QString::fromStdString(d[i]->getName());
    return out;
}

// The names the page's list shows, top to bottom.
QStringList shown(const DatabaseEditor& page)
{
    QStringList out;
    // The view's own model, with filters and sorting applied, unlike page.model(), which holds
    // every species whatever the filters say.
    const QAbstractItemModel* m = page.view()->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
    return out;
}

// For comparisons where only the set of names matters, not the order of the rows.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Selects the row of a species as a user would, dropping the earlier selection. The lookup goes
// through the view's model, so the species must pass the filters in force; a hidden one ends the
// run just as an unknown one does.
void select(QTreeView* view, const QString& name)
{
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data().toString() != name) continue;
        view->selectionModel()->select(m->index(r, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    qFatal("no row %s", qPrintable(name));
}

// The one database file that a plain save may rewrite; it lies in the test's home, not in the
// user's.
QString userFile() { return guitest::homeDirectory() + "/resources/usr_thermo.inp"; }

// The import dialog's answer: the complete list, these rows chosen, Ok.
void choose(const QStringList& chosen)
{
    // The answer is only queued here and runs later, when the page opens its dialog. The names are
    // therefore captured by value: the caller's list, often a temporary, is gone by then.
    guitest::recorder().answerDialog([chosen](QDialog* d) {
        auto* dialog = qobject_cast<SpeciesDialog*>(d);
        // Another kind of dialog is turned down, so the test fails on its checks and not on a null
        // pointer.
        if (!dialog) return int(QDialog::Rejected);
        // Switched before the rows are searched, since only rows the view shows can be selected.
        dialog->findChild<QRadioButton*>("complete")->setChecked(true);
        // With an empty list of names this leaves nothing selected, which is the "accepted with
        // nothing chosen" case.
        dialog->view()->selectionModel()->clearSelection();
        for (const QString& name : chosen) {
            const QAbstractItemModel* m = dialog->view()->model();
            // A name without a row is passed over silently; the caller notices it by what the
            // import did.
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == name)
                    dialog->view()->selectionModel()->select(
                        m->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Called by name through the meta-object, so the test needs no public access to the slot.
        // It sets the result that is returned next.
        QMetaObject::invokeMethod(dialog, "ok");
        return dialog->result();
    });
}

// Compared word for word with the prompt in removeAndEdit().
const char* const removeQuestion =
    "Selected species will be removed from the in-memory working copy of the database.\n\nNote that the persistent "
    "copy of the database will still contain the removed species until you save all changes.\n\nAre you sure you "
    "want to proceed?";

} // namespace

// Runs the editor at three levels: DatabaseEdits alone, the DatabaseEditor page with its prompts
// answered by the recorder, and the page inside a MainWindow. The tests share the global database,
// the files in the test's home and the prompt recorder, so init() sets these up anew each time.
// Answers have to be queued before the call that asks for them. Two rules recur in the checks: the
// standard file keeps its bytes, and computed results are released before a species they could
// point at goes.
class DatabaseEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row. The fixture
    // gives 14 species: 13 standard ones and the user-defined XFUEL, last in order. Recorder and
    // settings are cleared so that prompts, leftover answers or filters of one test cannot reach
    // the next.
    void init()
    {
        standardFile = fixture::load();
        standardBytes = fileBytes(standardFile);
        guitest::recorder().clear();
        guitest::clearSettingsStore();
    }

    // Without widgets.
    void importFormats_data();
    void importFormats();
    void badImportFilesReadAsNothing_data();
    void badImportFilesReadAsNothing();
    void importReplacesInPlaceAsUserDefined();
    void saveWritesOnlyTheUserFile();
    void failedSaveKeepsTheChanges();
    void saveAsWritesAFileThatLoadsAgain();
    void reloadForgetsTheChanges();
    void roleSettings();

    // The page.
    void listAndFilters();
    void settingsRestoredAtStart();
    void importThroughThePage();
    void importFailuresAreShown_data();
    void importFailuresAreShown();
    void removeAndEdit();
    void updateInTheEditorReleasesFirst();
    void saveReloadAndClosing();
    void saveAsNeverReplacesAStandardFile_data();
    void saveAsNeverReplacesAStandardFile();
    void nothingChangesWhileABatchRuns();

    // The main window.
    void resultsReleasedBeforeSpeciesGo();

private:
    // The path of the standard database file the fixture loaded, set by init().
    QString standardFile;
    // The content of that file at the start of the test, the reference for the checks that nothing
    // rewrote it.
    QByteArray standardBytes;
    // One directory for the whole run, since the test object lives that long. Files written by one
    // test or row are still there for the next.
    QTemporaryDir dir;
};

// The ending alone decides, in any case. The last two rows hold "inp" where it is not an ending:
// as a whole file name without a dot, and in the name of a directory.
void DatabaseEditorTest::importFormats_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");
    QTest::newRow("inp") << "/d/a.inp" << int(DatabaseEdits::ThermoFormat);
    QTest::newRow("INP") << "/d/A.INP" << int(DatabaseEdits::ThermoFormat);
    QTest::newRow("Daf") << "/d/x.Daf" << int(DatabaseEdits::PropepFormat);
    QTest::newRow("txt") << "/d/x.txt" << int(DatabaseEdits::UnknownFormat);
    QTest::newRow("no dot") << "/d/inp" << int(DatabaseEdits::UnknownFormat);
    QTest::newRow("inp directory") << "/d.inp/x" << int(DatabaseEdits::UnknownFormat);
}

// The enum travels as an int, which the data table can store without registering a new type.
void DatabaseEditorTest::importFormats()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    QCOMPARE(int(DatabaseEdits::importFormat(path)), format);
}

// Each row breaks the reading at another stage: no file, no content, no header, a record that ends
// amid its coefficients, bytes that are not text, and an ending no reader takes.
void DatabaseEditorTest::badImportFilesReadAsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << "missing.inp" << QByteArray();
    QTest::newRow("empty") << "empty.inp" << QByteArray("");
    QTest::newRow("text") << "words.inp" << QByteArray("not a thermodynamic file\nat all\n");
    QTest::newRow("cut record") << "cut.inp"
                                << QByteArray("thermo\n    200.00   1000.00   6000.00  20000.     9/09/04\n"
                                              "CH4               Gurvich,1991 pt1 p44 pt2 p36.\n"
                                              " 2 g 8/99 C   1.00H   4.00    0.00    0.00    0.00 0   16.04246\n"
                                              "    200.000   1000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0\n");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. The 14 bytes are 13 characters and the literal's closing zero.
    QTest::newRow("binary daf") << "junk.daf" << QByteArray("\x00\x01\x02\xff\xfe garbage", 14);
    QTest::newRow("other ending") << "species.txt" << QByteArray("anything");
}

void DatabaseEditorTest::badImportFilesReadAsNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = dir.filePath(name);
    // The directory is shared by the rows and tests, so a file left there earlier would spoil the
    // "missing" case.
    QFile::remove(path);
    if (name != "missing.inp") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A failure comes back as an empty pointer, not as an exception, for every kind of bad
    // content.
    QVERIFY(!DatabaseEdits::readImportFile(path));
    // The working copy is untouched.
    QCOMPARE(db().size(), 14u);
}

void DatabaseEditorTest::importReplacesInPlaceAsUserDefined()
{
    // CH4 is new to the working copy while O2(L) is already in it, so a single import covers both
    // appending and replacing. N2H4(L) is there to stay unchosen.
    const QString file = thermoFile(dir.filePath("import.inp"), {"CH4"}, {"O2(L)", "N2H4(L)"});
    DatabaseEdits::ImportedDatabase imported = DatabaseEdits::readImportFile(file);
    QVERIFY(imported);
    QCOMPARE(names(*imported), QStringList({"CH4", "O2(L)", "N2H4(L)"}));

    int released = 0;
    // Stands in for the owner of computed results and counts how often it is told to let go of
    // them.
    DatabaseEdits edits([&released]() { ++released; });
    // Nothing chosen: nothing happens, nothing is released.
    QCOMPARE(edits.importSpecies(*imported, {}), 0);
    QCOMPARE(released, 0);
    QVERIFY(!edits.isModified());

    const QStringList before = names(db());
    const int at = before.indexOf("O2(L)");
    // The result counts species actually taken: three names are given, NOT-THERE is not in the
    // import, so 2 comes back.
    QCOMPARE(edits.importSpecies(*imported, {"O2(L)", "NOT-THERE", "CH4"}), 2);
    // One release covers the whole import, however many species it replaces.
    QCOMPARE(released, 1);
    QVERIFY(edits.isModified());
    // O2(L) replaced where it stood; CH4 appended; both from the user file now.
    QCOMPARE(names(db()), before + QStringList{"CH4"});
    QCOMPARE(names(db()).indexOf("O2(L)"), at);
    QVERIFY(db().isUserDefinedSpecies(db().find("O2(L)")));
    QVERIFY(db().isUserDefinedSpecies(db().find("CH4")));
    // Taken out of the import, which keeps the rest.
    QCOMPARE(names(*imported), QStringList({"N2H4(L)"}));
}

void DatabaseEditorTest::saveWritesOnlyTheUserFile()
{
    const QByteArray userBefore = fileBytes(userFile());
    int released = 0;
    DatabaseEdits edits([&released]() { ++released; });
    // A standard species goes from the working copy alone.
    QVERIFY(!edits.removeSpecies("RP-1"));
    QCOMPARE(released, 1);
    QVERIFY(!db().find("RP-1"));
    // An unknown name also gives false, and as nothing goes, the release count stays at 1.
    QVERIFY(!edits.removeSpecies("NOT-THERE"));
    QCOMPARE(released, 1);
    edits.save();
    QVERIFY(!edits.isModified());
    QCOMPARE(fileBytes(standardFile), standardBytes);
    // The only change was to a standard species, so the user file comes out of the save byte for
    // byte as before.
    QCOMPARE(fileBytes(userFile()), userBefore);

    // The user's species goes from the user file too, which loads again.
    const QString file = thermoFile(dir.filePath("ch4.inp"), {"CH4"}, {});
    DatabaseEdits::ImportedDatabase imported = DatabaseEdits::readImportFile(file);
    edits.importSpecies(*imported, {"CH4"});
    QVERIFY(edits.removeSpecies("XFUEL"));
    edits.save();
    QCOMPARE(fileBytes(standardFile), standardBytes);
    // Reads the file into a separate database that the test owns, leaving the working copy alone.
    // Only CH4 is expected: XFUEL was removed and CH4 imported before the save.
    std::unique_ptr<thermo::Database> user(thermo::Database::preloadDatabase(qPrintable(userFile())));
    QCOMPARE(names(*user), QStringList{"CH4"});
}

void DatabaseEditorTest::failedSaveKeepsTheChanges()
{
    // Built without a release callback, which the removal below must cope with.
    DatabaseEdits edits;
    QVERIFY(edits.removeSpecies("XFUEL"));
    // The user file cannot be replaced: a directory stands in its place.
    QVERIFY(QFile::remove(userFile()));
    QVERIFY(QDir().mkpath(userFile()));
    // The change must still count as unsaved after the exception; otherwise a later close would
    // drop it without asking.
    QVERIFY_EXCEPTION_THROWN(edits.save(), thermo::Exception);
    QVERIFY(edits.isModified());
    QCOMPARE(fileBytes(standardFile), standardBytes);
    // A directory left at this path would also stand in the way of the user file in the tests that
    // follow.
    QVERIFY(QDir(userFile()).removeRecursively());
}

// The export holds the whole working copy, standard and user-defined species alike, unlike save(),
// which writes the user's alone.
void DatabaseEditorTest::saveAsWritesAFileThatLoadsAgain()
{
    const QString path = dir.filePath("export.inp");
    DatabaseEdits::saveAs(path);
    std::unique_ptr<thermo::Database> copy(thermo::Database::preloadDatabase(qPrintable(path)));
    QCOMPARE(copy->size(), db().size());
    for (const QString& name : names(db())) {
        const thermo::Species* a = db().find(name.toStdString());
        const thermo::Species* b = copy->find(name.toStdString());
        QVERIFY2(b, qPrintable(name));
        QCOMPARE(b->isReactantOnly(), a->isReactantOnly());
        QCOMPARE(b->getIntervalSize(), a->getIntervalSize());
        // The tolerance has a relative and an absolute part. For a heat of formation of 0 the
        // relative part vanishes and 1e-9 remains; for -100000 it is about 1e-4, room for the
        // rounding of the printed number.
        QVERIFY(qAbs(b->getDHf298_15() - a->getDHf298_15()) <= 1e-9 * qAbs(a->getDHf298_15()) + 1e-9);
    }
    QCOMPARE(fileBytes(standardFile), standardBytes);
    // Nowhere to write: an error, and no file.
    const QString nowhere = dir.filePath("no/such/dir/export.inp");
    QVERIFY_EXCEPTION_THROWN(DatabaseEdits::saveAs(nowhere), thermo::Exception);
    QVERIFY(!QFile::exists(nowhere));
}

void DatabaseEditorTest::reloadForgetsTheChanges()
{
    int released = 0;
    DatabaseEdits edits([&released]() { ++released; });
    edits.removeSpecies("RP-1");
    edits.reload();
    // One release for the removal and one for the reload, which replaces every species and so
    // needs its own.
    QCOMPARE(released, 2);
    QVERIFY(!edits.isModified());
    QVERIFY(db().find("RP-1"));
    QVERIFY(db().isUserDefinedSpecies(db().find("XFUEL")));
    // Back to the full 14: both the standard and the user file were read again.
    QCOMPARE(db().size(), 14u);
}

// Each choice must survive the way to its stored text and back. The stored text is matched by
// exact case, and anything unknown, the empty string included, falls back to Both.
void DatabaseEditorTest::roleSettings()
{
    for (RoleChoice c : {RoleChoice::Fuels, RoleChoice::Oxidizers, RoleChoice::Both, RoleChoice::UserDefined})
        QVERIFY(roleChoiceFromSetting(roleChoiceSetting(c)) == c);
    QCOMPARE(roleChoiceSetting(RoleChoice::Oxidizers), QString("oxidizersOnly"));
    QVERIFY(roleChoiceFromSetting("OXIDIZERSONLY") == RoleChoice::Both);
    QVERIFY(roleChoiceFromSetting("") == RoleChoice::Both);
}

void DatabaseEditorTest::listAndFilters()
{
    // The database rows and the visible rows are checked apart: filters change what the view
    // shows, while page.model() keeps all 14 species.
    DatabaseEditor page(nullptr);
    // Every species in database order; products hidden, "both" in force.
    QCOMPARE(page.model()->rowCount(), 14);
    QCOMPARE(page.model()->getComponent(13)->getName(), "XFUEL");
    QVERIFY(page.findChild<QRadioButton*>("both")->isChecked());
    QVERIFY(!page.findChild<QCheckBox*>("products")->isChecked());
    QVERIFY(!page.findChild<QPushButton*>("save")->isEnabled());
    // Nine of the 14: CO2, H2, H2O, N2 and O2 are products and stay hidden. The view sorts by name
    // with upper case first, so H2O(L) comes before H2O(cr).
    const QStringList opening = {"C(gr)", "CH6N2(L)", "H2(L)", "H2O(L)", "H2O(cr)", "N2O4(L)", "O2(L)", "RP-1", "XFUEL"};
    QCOMPARE(shown(page), opening);

    // "(l)" is plain text, in any case.
    page.findChild<QLineEdit*>("filter")->setText("(l)");
    page.applyFilter();
    QCOMPARE(shown(page), QStringList({"CH6N2(L)", "H2(L)", "H2O(L)", "N2O4(L)", "O2(L)"}));
    // A valence of 0 (water) counts as fuel.
    page.findChild<QRadioButton*>("oxidizers")->click();
    // The text filter still holds, so both filters have to pass: of the five "(L)" names only two
    // are oxidizers.
    QCOMPARE(shown(page), QStringList({"N2O4(L)", "O2(L)"}));
    page.findChild<QLineEdit*>("filter")->clear();
    page.applyFilter();
    page.findChild<QCheckBox*>("products")->setChecked(true);
    // O2 is a product and appears only once products are allowed; N2O4(L) and O2(L) were visible
    // without it.
    QCOMPARE(shown(page), QStringList({"N2O4(L)", "O2", "O2(L)"}));

    // Clicking "fuels" while "User-defined" is checked leaves the fuel filter.
    page.findChild<QRadioButton*>("userDefined")->click();
    QCOMPARE(shown(page), QStringList{"XFUEL"});
    page.findChild<QRadioButton*>("fuels")->click();
    // Eleven names, all but the three oxidizers. Had the user-defined filter stayed on, XFUEL
    // would stand alone.
    QCOMPARE(shown(page), QStringList({"C(gr)", "CH6N2(L)", "CO2", "H2", "H2(L)", "H2O", "H2O(L)", "H2O(cr)", "N2",
                                       "RP-1", "XFUEL"}));
    page.saveSettings();
    SettingsStore store;
    store.beginGroup("DatabaseEditor");
    QCOMPARE(store.value("filter2").toString(), QString("fuelsOnly"));
    QCOMPARE(store.value("products").toString(), QString("true"));
    QCOMPARE(store.value("filter").toString(), QString());
}

void DatabaseEditorTest::settingsRestoredAtStart()
{
    {
        // The inner block ends this store's life before the page opens its own on the same
        // settings.
        SettingsStore store;
        store.beginGroup("DatabaseEditor");
        store.setValue("filter", "O2");
        store.setValue("filter2", "oxidizersOnly");
        store.setValue("products", "true");
    }
    DatabaseEditor page(nullptr);
    page.loadSettings();
    QVERIFY(page.findChild<QRadioButton*>("oxidizers")->isChecked());
    QVERIFY(page.findChild<QCheckBox*>("products")->isChecked());
    QCOMPARE(page.findChild<QLineEdit*>("filter")->text(), QString("O2"));
    // Loading also applies the filters, without a call to applyFilter(). N2O4(L) is an oxidizer
    // too but does not contain the text "O2".
    QCOMPARE(shown(page), QStringList({"O2", "O2(L)"}));

    // Without this the "O2" text of the first case would still be stored and would hide XFUEL in
    // the second.
    guitest::clearSettingsStore();
    {
        SettingsStore store;
        store.beginGroup("DatabaseEditor");
        store.setValue("filter2", "userDefined");
    }
    DatabaseEditor user(nullptr);
    user.loadSettings();
    QVERIFY(user.findChild<QRadioButton*>("userDefined")->isChecked());
    QCOMPARE(shown(user), QStringList{"XFUEL"});

    guitest::clearSettingsStore();
    {
        SettingsStore store;
        store.beginGroup("DatabaseEditor");
        store.setValue("filter2", "nonsense");
    }
    DatabaseEditor other(nullptr);
    other.loadSettings();
    QVERIFY(other.findChild<QRadioButton*>("both")->isChecked());
    // An unknown setting gives the same nine rows as a first start.
    QCOMPARE(shown(other).size(), 9);
}

void DatabaseEditorTest::importThroughThePage()
{
    DatabaseEditor page(nullptr);
    page.resize(1000, 700);
    int released = 0;
    page.setResultsRelease([&released]() { ++released; });
    // The ending is in capitals, so the page's whole import path is run with it and not just
    // importFormat().
    const QString file = thermoFile(dir.filePath("IMPORT.INP"), {"CH4"}, {"O2(L)", "N2H4(L)"});

    // Accepted with nothing chosen: nothing changes.
    guitest::recorder().answerFile(file);
    // The second of two queued answers: importDatabase() first asks for the file and then opens
    // the species dialog.
    choose({});
    page.importDatabase();
    // value(0) gives an empty prompt if none was recorded, so a missing prompt fails the
    // comparison and does not read past the list.
    QCOMPARE(guitest::recorder().promptsOf("open file").value(0).title, QString("Import"));
    QCOMPARE(guitest::recorder().promptsOf("open file").value(0).text,
             QString("\nCEA/Zorvan Database Files (*.inp);;PROPEP Database Files (*.daf);;All files (*.*)"));
    QCOMPARE(released, 0);
    QVERIFY(!page.findChild<QPushButton*>("save")->isEnabled());
    QCOMPARE(db().size(), 14u);

    guitest::recorder().answerFile(file);
    choose({"O2(L)", "CH4"});
    page.importDatabase();
    // Two species taken, one release.
    QCOMPARE(released, 1);
    QVERIFY(page.findChild<QPushButton*>("save")->isEnabled());
    // O2(L) is replaced in its row and CH4 adds one: 14 + 1 = 15.
    QCOMPARE(page.model()->rowCount(), 15);
    QVERIFY(page.model()->getComponent(names(db()).indexOf("O2(L)"))->isUserDefined());
    page.findChild<QRadioButton*>("userDefined")->click();
    // CH4 is user-defined as well, but it came from the products section and stays hidden until
    // products are shown.
    QCOMPARE(sorted(shown(page)), QStringList({"O2(L)", "XFUEL"}));
    page.findChild<QCheckBox*>("products")->setChecked(true);
    QCOMPARE(sorted(shown(page)), QStringList({"CH4", "O2(L)", "XFUEL"}));

    // A PROPEP file.
    guitest::recorder().answerFile(guitest::sourcePath("core/thermo/testing/data/ingredients.daf"));
    choose({"HYDRAZINE (LIQUID) PROPEP"});
    page.importDatabase();
    QVERIFY(db().isUserDefinedSpecies(db().find("HYDRAZINE (LIQUID) PROPEP")));
    // A name the database did not have, so it is appended: 15 + 1 = 16.
    QCOMPARE(page.model()->rowCount(), 16);
    guitest::saveScreenshot(&page, "database-editor-user-defined");
}

void DatabaseEditorTest::importFailuresAreShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("x.txt") << "x.txt" << QByteArray("O2(L)");
    QTest::newRow("malformed") << "bad.inp" << QByteArray("thermo\nthis is not a record\n");
    QTest::newRow("missing") << "gone.daf" << QByteArray();
}

void DatabaseEditorTest::importFailuresAreShown()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = dir.filePath(name);
    // Empty content stands for a file that is not to exist, as in the "missing" row.
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    DatabaseEditor page(nullptr);
    int released = 0;
    page.setResultsRelease([&released]() { ++released; });
    guitest::recorder().answerFile(path);
    page.importDatabase();
    const QList<RecordingPrompter::Prompt> warnings = guitest::recorder().promptsOf("warning");
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].title, QString("Database import"));
    QCOMPARE(warnings[0].text, QString("Could not import database %1!").arg(path));
    QCOMPARE(warnings[0].buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    // The import stops before the species dialog; the warning is the one thing the user sees after
    // choosing the file.
    QVERIFY(guitest::recorder().promptsOf("dialog").isEmpty());
    // Results stay valid as long as the database does, so a failed import must not throw them
    // away.
    QCOMPARE(released, 0);
    QCOMPARE(db().size(), 14u);
    QVERIFY(!page.findChild<QPushButton*>("save")->isEnabled());
}

void DatabaseEditorTest::removeAndEdit()
{
    DatabaseEditor page(nullptr);
    page.findChild<QCheckBox*>("products")->setChecked(true);
    QLineEdit* editorName = page.editor()->findChild<QLineEdit*>("name");

    // Nothing selected: Edit clears the editor; Remove asks, removes nothing, enables Save.
    page.editor()->speciesName = "O2";
    page.editor()->resetSpecies();
    QCOMPARE(editorName->text(), QString("O2"));
    page.editSpecies();
    QVERIFY(editorName->text().isEmpty());
    guitest::recorder().answerButton(QMessageBox::Yes);
    page.removeSpecies();
    QCOMPARE(guitest::recorder().prompts.size(), 1);
    QCOMPARE(guitest::recorder().prompts[0].title, QString("Remove species"));
    QCOMPARE(guitest::recorder().prompts[0].text, QString(removeQuestion));
    QCOMPARE(db().size(), 14u);
    QVERIFY(page.findChild<QPushButton*>("save")->isEnabled());

    // The species open in the editor, removed: the editor empties.
    select(page.view(), "RP-1");
    // The invalid index shows that the double click opens the selected species and takes nothing
    // from the index it is given.
    page.doubleClick(QModelIndex());
    QCOMPARE(editorName->text(), QString("RP-1"));
    // Drops the prompts so far, so the later counts of notes cover only the two removals that
    // follow.
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::No);
    page.removeSpecies();
    // The selection outlives the refusal, so the second attempt needs no new select().
    QVERIFY(db().find("RP-1"));
    guitest::recorder().answerButton(QMessageBox::Yes);
    page.removeSpecies();
    QVERIFY(!db().find("RP-1"));
    QVERIFY(editorName->text().isEmpty());
    QVERIFY(page.editor()->getSpeciesName().isEmpty());
    QVERIFY(!shown(page).contains("RP-1"));
    // A standard species: no note.
    QVERIFY(guitest::recorder().promptsOf("information").isEmpty());

    // A user-defined one: the note, with its name.
    select(page.view(), "XFUEL");
    guitest::recorder().answerButton(QMessageBox::Yes);
    page.removeSpecies();
    const QList<RecordingPrompter::Prompt> notes = guitest::recorder().promptsOf("information");
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes[0].text, QString("User-defined species XFUEL has been removed from database.\n\nNote that the "
                                    "standard database may still contain the species with the same name which will "
                                    "be available after database reload or restart of the application."));
    // RP-1 and XFUEL are gone, the removal without a selection took nothing: 14 - 2 = 12.
    QCOMPARE(page.model()->rowCount(), 12);
}

void DatabaseEditorTest::updateInTheEditorReleasesFirst()
{
    DatabaseEditor page(nullptr);
    QStringList order;
    // The callback looks into the database at the moment it is called. RP-1 is found only if the
    // release comes before the replacement, so the recorded text proves the order.
    page.setResultsRelease([&order]() { order << (db().find("RP-1") ? "released, RP-1 still held" : "too late"); });
    connect(page.editor(), &ComponentEditor::speciesUpdated, this, [&order]() { order << "updated"; });
    select(page.view(), "RP-1");
    page.editSpecies();
    page.editor()->findChild<QLineEdit*>("description")->setText("kerosene, edited");
    // Kept for its address alone. After the update the object may be gone, so it is compared and
    // not read.
    const thermo::Species* before = db().find("RP-1");
    page.editor()->updateSpecies();
    QVERIFY(guitest::recorder().prompts.isEmpty());
    // The old species went, after the results that could point at it.
    QVERIFY(db().find("RP-1") != before);
    QCOMPARE(order, QStringList({"released, RP-1 still held", "updated"}));
    const ComponentModel* row = page.model()->getComponent(names(db()).indexOf("RP-1"));
    QCOMPARE(QString(row->getDescription()), QString("kerosene, edited"));
    // Editing a standard species turns it into a user-defined one, which is what puts it into the
    // user file at the next save.
    QVERIFY(row->isUserDefined());
    QVERIFY(page.findChild<QPushButton*>("save")->isEnabled());

    // A new species replaces nothing: nothing to release.
    order.clear();
    page.newSpecies();
    page.editor()->findChild<QLineEdit*>("name")->setText("H2X");
    page.editor()->findChild<QLineEdit*>("description")->setText("a new one");
    page.editor()->findChild<QComboBox*>("element1")->setCurrentIndex(2); // H (after the empty entry)
    page.editor()->findChild<QLineEdit*>("number1")->setText("2");
    page.editor()->findChild<QLineEdit*>("heatOfFormation")->setText("0");
    page.editor()->updateSpecies();
    QVERIFY2(guitest::recorder().prompts.isEmpty(), qPrintable(guitest::recorder().prompts.value(0).text));
    // The list also records speciesUpdated, so its being empty shows two things: no release, and
    // no such signal for a species that is merely added.
    QVERIFY(order.isEmpty());
    QVERIFY(db().find("H2X"));
    QCOMPARE(page.model()->rowCount(), 15);
    // A new species goes to the end: row 14 of 15.
    QCOMPARE(page.model()->getComponent(14)->getName(), "H2X");
}

void DatabaseEditorTest::saveReloadAndClosing()
{
    DatabaseEditor page(nullptr);
    page.resize(1000, 700);
    int released = 0;
    page.setResultsRelease([&released]() { ++released; });
    const QByteArray userBefore = fileBytes(userFile());
    // Without changes there is nothing to ask, and closing may go on.
    QVERIFY(page.maybeSave());
    QVERIFY(guitest::recorder().prompts.isEmpty());

    // Standard and user species removed; Save asked, then the user file alone written.
    for (const char* name : {"RP-1", "XFUEL"}) {
        // Both kinds are removed because they end differently: after the save XFUEL is gone for
        // good, while RP-1 is still in the standard file.
        select(page.view(), name);
        guitest::recorder().answerButton(QMessageBox::Yes);
        page.removeSpecies();
    }
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::No);
    page.findChild<QPushButton*>("save")->click();
    QCOMPARE(guitest::recorder().prompts[0].text,
             QString("Database file will be rewritten.\nAre you sure you want to proceed?"));
    // Answering No must leave both the file and the unsaved state alone.
    QCOMPARE(fileBytes(userFile()), userBefore);
    QVERIFY(page.isModified());

    // Closing: Cancel keeps all, Discard drops, Save writes.
    guitest::recorder().answerButton(QMessageBox::Cancel);
    QVERIFY(!page.maybeSave());
    // Discard lets the closing go on but neither writes nor undoes anything: the working copy
    // stays modified, and the steps below go on to save these same changes.
    guitest::recorder().answerButton(QMessageBox::Discard);
    QVERIFY(page.maybeSave());
    QCOMPARE(fileBytes(userFile()), userBefore);

    // A failing save is shown and keeps Save enabled; closing then stays.
    QVERIFY(QFile::remove(userFile()));
    // A directory at the path of the user file makes the save fail.
    QVERIFY(QDir().mkpath(userFile()));
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::Yes);
    page.saveDatabase();
    QCOMPARE(guitest::recorder().promptsOf("warning").value(0).text, QString("Could not save database!"));
    QCOMPARE(guitest::recorder().promptsOf("warning").value(0).buttons,
             QMessageBox::StandardButtons(QMessageBox::Close));
    QVERIFY(page.findChild<QPushButton*>("save")->isEnabled());
    guitest::recorder().answerButton(QMessageBox::Save);
    // Choosing Save is not enough to close: when the save fails, false comes back and the user can
    // still rescue the changes.
    QVERIFY(!page.maybeSave());
    QVERIFY(QDir(userFile()).removeRecursively());
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::Save);
    // The same question and answer as before, now with the path free, so the save succeeds and
    // closing is allowed.
    QVERIFY(page.maybeSave());
    QCOMPARE(guitest::recorder().prompts[0].title, QString("Save database"));
    QCOMPARE(guitest::recorder().prompts[0].text,
             QString("The thermodynamic database has been modified.\nDo you want to save your changes?"));
    QVERIFY(fileBytes(userFile()) != userBefore);
    QVERIFY(!fileBytes(userFile()).contains("XFUEL"));
    // RP-1 was removed from the working copy too, yet the standard file keeps it.
    QCOMPARE(fileBytes(standardFile), standardBytes);
    QVERIFY(!page.isModified());
    QVERIFY(!page.findChild<QPushButton*>("save")->isEnabled());

    // Reload: asked; the working copy back from the files, Save disabled.
    released = 0;
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::Yes);
    page.reloadDatabase();
    QCOMPARE(guitest::recorder().prompts[0].text,
             QString("Any changes made since the database was last saved will be lost.\nAre you sure you want to "
                     "proceed?"));
    QCOMPARE(released, 1);
    QVERIFY(!page.findChild<QPushButton*>("save")->isEnabled());
    // Back because the standard file was not touched by the save.
    QVERIFY(db().find("RP-1"));
    QVERIFY(db().find("H2O(L)"));
    // Compared with the database, not with 14: XFUEL was saved as removed and does not return.
    QCOMPARE(page.model()->rowCount(), int(db().size()));

    // Save As: the file chosen gets everything; Save stays as it was.
    const QString exported = dir.filePath("all.inp");
    guitest::recorder().answerFile(exported);
    page.saveAsDatabase();
    std::unique_ptr<thermo::Database> copy(thermo::Database::preloadDatabase(qPrintable(exported)));
    QCOMPARE(copy->size(), db().size());

    select(page.view(), "O2(L)");
    page.editSpecies();
    guitest::saveScreenshot(&page, "database-editor");
}

void DatabaseEditorTest::saveAsNeverReplacesAStandardFile_data()
{
    // Beside the standard file's folder.
    QTest::addColumn<QString>("relative");
    // Three spellings of one file, so comparing the path text would let two of them through. The
    // second relies on the standard file's folder being called "fixture".
    QTest::newRow("as loaded") << "thermo.inp";
    QTest::newRow("through ..") << "../fixture/thermo.inp";
    QTest::newRow("through .") << "./thermo.inp";
}

void DatabaseEditorTest::saveAsNeverReplacesAStandardFile()
{
    QFETCH(QString, relative);
    const QString spelling = QFileInfo(standardFile).absolutePath() + "/" + relative;
    // Makes sure the spelling really leads to the standard file; otherwise the test would pass
    // without testing the refusal.
    QCOMPARE(QFileInfo(spelling).canonicalFilePath(), QFileInfo(standardFile).canonicalFilePath());
    DatabaseEditor page(nullptr);
    select(page.view(), "RP-1");
    guitest::recorder().answerButton(QMessageBox::Yes);
    // An unsaved change, so there is something to lose, and a written file would differ from
    // standardBytes.
    page.removeSpecies();
    guitest::recorder().clear();
    guitest::recorder().answerFile(spelling);
    page.saveAsDatabase();
    const QList<RecordingPrompter::Prompt> warnings = guitest::recorder().promptsOf("warning");
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].title, QString("Save database"));
    // The message quotes the path as the user chose it, not its resolved form.
    QCOMPARE(warnings[0].text,
             QString("%1 is a standard database file and is never rewritten.\nChoose another file.").arg(spelling));
    QCOMPARE(fileBytes(standardFile), standardBytes);
    // No backup either, so the refusal comes before any step of the writing.
    QVERIFY(!QFile::exists(QString::fromStdString(thermo::Database::getBackupPath(standardFile.toStdString()))));
    // The working copy keeps its change for a save elsewhere.
    QVERIFY(page.isModified());
    QVERIFY(!db().find("RP-1"));
}

void DatabaseEditorTest::nothingChangesWhileABatchRuns()
{
    DatabaseEditor page(nullptr);
    bool running = true;
    int released = 0;
    // The page asks at each action, and the flag is captured by reference, so changing it below
    // takes effect at once.
    page.setDatabaseInUse([&running]() { return running; });
    page.setResultsRelease([&released]() { ++released; });
    const QString text("The thermodynamic database cannot be changed while a batch analysis is running.\nStop the "
                       "analysis or wait until it ends.");
    const QByteArray userBefore = fileBytes(userFile());
    const QString file = thermoFile(dir.filePath("busy.inp"), {"CH4"}, {"O2(L)"});

    // Each change is refused before any question, with its own title.
    select(page.view(), "XFUEL");
    // No answer is queued for any question: a change that asked before checking would show up in
    // the loop below as a prompt of another kind.
    page.removeSpecies();
    page.reloadDatabase();
    guitest::recorder().answerFile(file);
    page.importDatabase();
    // Opening a species in the editor changes nothing and is allowed during a run; the update two
    // steps on is what must be refused.
    page.editSpecies();
    page.editor()->findChild<QLineEdit*>("description")->setText("edited while running");
    page.editor()->updateSpecies();
    page.saveDatabase();
    QStringList titles;
    for (const RecordingPrompter::Prompt& p : guitest::recorder().prompts) {
        // The import checks only after the file has been chosen, so its file prompt is expected
        // and carries no refusal.
        if (p.kind == "open file") continue;
        QCOMPARE(p.kind, QString("warning"));
        QCOMPARE(p.text, text);
        titles << p.title;
    }
    // One title for each of the five refused calls, in the order they were made.
    QCOMPARE(titles, QStringList({"Remove species", "Reload database", "Database import", "Component editor",
                                  "Save database"}));
    QCOMPARE(released, 0);
    QCOMPARE(db().size(), 14u);
    QVERIFY(QString::fromStdString(db().find("XFUEL")->getDescr()) != "edited while running");
    QVERIFY(!page.isModified());
    QCOMPARE(fileBytes(userFile()), userBefore);

    // When the run has ended, the same remove goes through.
    running = false;
    // Clears the refusals, so the queued Yes is the answer to the remove question alone.
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::Yes);
    page.removeSpecies();
    QVERIFY(!db().find("XFUEL"));
    QCOMPARE(released, 1);
}

void DatabaseEditorTest::resultsReleasedBeforeSpeciesGo()
{
    // The whole of NASA's data, copied to a data directory of the test.
    const QString data = dir.filePath("data/thermo.inp");
    QDir().mkpath(dir.filePath("data"));
    // QFile::copy does not overwrite, so a leftover file would make it fail.
    QFile::remove(data);
    QVERIFY(QFile::copy(ZORVAN_RESOURCES_DIR "/thermo.inp", data));
    const QByteArray nasaBytes = fileBytes(data);
    // This replaces the fixture's small standard data for this test, since the example project
    // needs more species than that. The user file follows as before; the flag tells the two kinds
    // apart.
    thermo::Database::loadDatabase(qPrintable(data), true);
    thermo::Database::loadDatabase(qPrintable(userFile()), false);

    // The project comes before the window, whose pages are then built on it.
    libInterface->loadProject(qPrintable(guitest::sourcePath("examples/lox-rp1.cfg")));
    auto window = std::make_unique<MainWindow>();
    window->resize(1000, 700);
    auto* page = window->findChild<DatabaseEditor*>();
    auto* results = window->findChild<ThermoPerformance*>();
    QVERIFY(page && results);

    window->runThermodynamicAnalysis();
    QVERIFY2(guitest::recorder().prompts.isEmpty(), qPrintable(guitest::recorder().prompts.value(0).text));
    // A result now exists that refers to species of the database; the rest of the test watches
    // this pointer become null whenever such a species goes.
    QVERIFY(results->performance);

    // Removing the fuel the result was computed with releases it first.
    QStringList trace;
    // The window notes its calls in this list by pointer, so the list has to be detached before it
    // goes out of scope.
    window->setCallTrace(&trace);
    select(page->view(), "RP-1");
    guitest::recorder().answerButton(QMessageBox::Yes);
    page->removeSpecies();
    QVERIFY(!results->performance);
    // Clearing the performance page alone would not do: the pages for the chamber, the thermal
    // analysis and the feed system are reset as well.
    for (const char* call : {"ThermoPerformance::clearResults", "CombustionChamber::clearResults",
                             "ThermalAnalysis::reset", "FeedSystem::reset"})
        QVERIFY2(trace.contains(call), call);

    // Reload and run again; a reload releases the new result too.
    guitest::recorder().answerButton(QMessageBox::Yes);
    page->reloadDatabase();
    QVERIFY(db().find("RP-1"));
    window->runThermodynamicAnalysis();
    QVERIFY(results->performance);
    guitest::recorder().answerButton(QMessageBox::Yes);
    page->reloadDatabase();
    // Here nothing was removed by hand: the reload by itself is reason enough for a release.
    QVERIFY(!results->performance);
    QCOMPARE(fileBytes(data), nasaBytes);

    // A species replaced through the express page's new-species dialog
    // releases the results first, as the editor does.
    window->runThermodynamicAnalysis();
    QVERIFY(results->performance);
    auto* express = window->findChild<InputExpressAnalysis*>();
    QVERIFY(express);
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::Yes);
    // This handler runs inside the click below. The update in it raises a question while the
    // dialog is still open, which the Yes queued above answers.
    guitest::recorder().answerDialog([](QDialog* d) {
        auto* dialog = qobject_cast<NewSpeciesDialog*>(d);
        if (!dialog) return int(QDialog::Rejected);
        ComponentEditor* e = dialog->editor();
        // The name of an existing species, which turns the "new" species into a replacement and
        // brings up the question.
        e->findChild<QLineEdit*>("name")->setText("RP-1");
        e->findChild<QComboBox*>("element1")->setCurrentIndex(2); // H
        e->findChild<QLineEdit*>("number1")->setText("2");
        e->updateSpecies();
        return dialog->result();
    });
    express->propellantPage()->findChild<QPushButton*>("defineFuel")->click();
    QCOMPARE(guitest::recorder().promptsOf("question").size(), 1);
    QVERIFY(!results->performance);
    QVERIFY(db().isUserDefinedSpecies(db().find("RP-1")));

    // Save As onto the standard file it was loaded from is refused.
    guitest::recorder().clear();
    guitest::recorder().answerFile(data);
    // The refusal goes by the file that was loaded as standard, here the copy in the data
    // directory and not the fixture's file.
    page->saveAsDatabase();
    QCOMPARE(guitest::recorder().promptsOf("warning").size(), 1);
    QCOMPARE(fileBytes(data), nasaBytes);
    guitest::recorder().answerButton(QMessageBox::Yes);
    // Brings back NASA's RP-1 in place of the one defined above and ends the modified state, so
    // the next removal is the only unsaved change.
    page->reloadDatabase();

    // Closing the window with unsaved database changes asks; Cancel keeps it open.
    select(page->view(), "RP-1");
    guitest::recorder().answerButton(QMessageBox::Yes);
    page->removeSpecies();
    guitest::recorder().clear();
    guitest::recorder().answerButton(QMessageBox::Cancel);
    // close() gives false when the window turns down the close event, which is how Cancel reaches
    // the caller.
    QVERIFY(!window->close());
    QCOMPARE(guitest::recorder().prompts.value(0).title, QString("Save database"));
    guitest::recorder().answerButton(QMessageBox::Discard);
    QVERIFY(window->close());
    // Detached first, because the window is destroyed on the next line and must not write to the
    // trace after this. The bytes are then compared once more, after everything that closing and
    // destroying the window may do.
    window->setCallTrace(nullptr);
    window.reset();
    QCOMPARE(fileBytes(data), nasaBytes);
}

// The test class is declared in a .cpp file, so its moc output has to be included at the end,
// after the class is complete.
ZORVAN_GUI_TEST_MAIN(DatabaseEditorTest)
#include "DatabaseEditorTest.moc"
