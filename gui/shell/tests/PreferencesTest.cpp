// The preferences: the store's keys, the old "General" group, the dialog's
// Ok and Cancel.
#include "GuiTest.h"
#include "Settings.h"
#include "SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>

#include <functional>

namespace {

struct Shown {
    bool clearLog;
    QString units;
    bool updates;
    int interval;
};

// Opens the dialog and reads what it shows; then closes it as `close` says
// ("ok" or "cancel"), after `change` has run on it.
Shown openDialog(Settings& settings, const char* close = "cancel",
                 std::function<void(QDialog*)> change = std::function<void(QDialog*)>())
{
    Shown shown{};
    guitest::recorder().answerDialog([&](QDialog* dialog) {
        shown.clearLog = dialog->findChild<QCheckBox*>("clearLogBeforeRunning")->isChecked();
        shown.units = dialog->findChild<QComboBox*>("outputUnits")->currentText();
        shown.updates = dialog->findChild<QCheckBox*>("checkForUpdates")->isChecked();
        shown.interval = dialog->findChild<QComboBox*>("checkInterval")->currentIndex();
        if (change) change(dialog);
        QMetaObject::invokeMethod(dialog, close);
        return dialog->result();
    });
    settings.showDialog();
    return shown;
}

void change(QDialog* dialog)
{
    dialog->findChild<QCheckBox*>("clearLogBeforeRunning")->setChecked(false);
    dialog->findChild<QComboBox*>("outputUnits")->setCurrentIndex(1);
    dialog->findChild<QCheckBox*>("checkForUpdates")->setChecked(false);
    dialog->findChild<QComboBox*>("checkInterval")->setCurrentIndex(2);
}

} // namespace

class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void emptyStore();
    void oldGeneralGroupAlone();
    void oldGeneralGroupBesideTopLevelKeys();
    void generalGroupWithoutTheMarkerKeyIsLeftAlone();
    void intervalOutsideTheChoices();
    void okKeepsTheNewValues();
    void cancelKeepsTheOldValues();
};

void PreferencesTest::init()
{
    guitest::clearSettingsStore();
    guitest::recorder().clear();
}

void PreferencesTest::emptyStore()
{
    Settings settings;
    settings.load();
    QCOMPARE(settings.clearLogBeforeRunning, true);
    QCOMPARE(settings.outputMetricSystem, true);
    QCOMPARE(settings.checkForUpdates, true);
    QCOMPARE(settings.checkInterval, 0);
    QCOMPARE(settings.lastCheck, std::int64_t(0));

    guitest::recorder().answerDialog([](QDialog* dialog) {
        dialog->show();
        guitest::saveScreenshot(dialog, "preferences-dialog");
        QMetaObject::invokeMethod(dialog, "cancel");
        return dialog->result();
    });
    settings.showDialog();
    const Shown shown = openDialog(settings);
    QCOMPARE(shown.clearLog, true);
    QCOMPARE(shown.units, QString("Metric system (SI)"));
    QCOMPARE(shown.updates, true);
    QCOMPARE(shown.interval, 0);
    QCOMPARE(guitest::recorder().prompts.at(0).kind, QString("dialog"));
    QCOMPARE(guitest::recorder().prompts.at(0).title, QString("Preferences"));
}

void PreferencesTest::oldGeneralGroupAlone()
{
    {
        SettingsStore store;
        store.setValue("General/checkForUpdates", false);
        store.setValue("General/checkInterval", 2u);
        store.setValue("General/outputMetricSystem", false);
        store.setValue("General/lastCheck", qint64(1700000000));
    }
    Settings settings;
    settings.load();
    QCOMPARE(settings.checkForUpdates, false);
    QCOMPARE(settings.checkInterval, 2);
    QCOMPARE(settings.outputMetricSystem, false);
    QCOMPARE(settings.clearLogBeforeRunning, true);
    QCOMPARE(settings.lastCheck, std::int64_t(1700000000));
    {
        SettingsStore store;
        QVERIFY(!store.childGroups().contains("General"));
    }
    settings.save();
    SettingsStore store;
    QCOMPARE(store.value("checkForUpdates").toBool(), false);
    QCOMPARE(store.value("checkInterval").toUInt(), 2u);
    QCOMPARE(store.value("lastCheck").toLongLong(), qint64(1700000000));
    QVERIFY(!store.contains("General/checkForUpdates"));
}

void PreferencesTest::oldGeneralGroupBesideTopLevelKeys()
{
    {
        SettingsStore store;
        store.setValue("checkInterval", 1u);
        store.setValue("checkForUpdates", true);
        store.setValue("General/checkForUpdates", false);
        store.setValue("General/checkInterval", 3u);
    }
    Settings settings;
    settings.load();
    QCOMPARE(settings.checkForUpdates, false);
    QCOMPARE(settings.checkInterval, 3);
    settings.save();
    SettingsStore store;
    QVERIFY(!store.childGroups().contains("General"));
    QCOMPARE(store.value("checkInterval").toUInt(), 3u);
    QCOMPARE(store.value("checkForUpdates").toBool(), false);
}

void PreferencesTest::generalGroupWithoutTheMarkerKeyIsLeftAlone()
{
    {
        SettingsStore store;
        store.setValue("General/checkInterval", 3u);
        store.setValue("checkInterval", 1u);
    }
    Settings settings;
    settings.load();
    QCOMPARE(settings.checkInterval, 1);
    SettingsStore store;
    QCOMPARE(store.value("General/checkInterval").toUInt(), 3u);
}

void PreferencesTest::intervalOutsideTheChoices()
{
    {
        SettingsStore store;
        store.setValue("checkInterval", 7u);
    }
    Settings settings;
    settings.load();
    QCOMPARE(settings.checkInterval, -1);
    // The selector shows no choice, and Ok keeps -1.
    const Shown shown = openDialog(settings, "ok");
    QCOMPARE(shown.interval, -1);
    QCOMPARE(settings.checkInterval, -1);
    settings.save();
    SettingsStore store;
    QCOMPARE(store.value("checkInterval").toString(), QString("4294967295"));
    // Read back, the stored value is again no valid choice.
    Settings again;
    again.load();
    QCOMPARE(again.checkInterval, -1);
}

void PreferencesTest::okKeepsTheNewValues()
{
    Settings settings;
    settings.load();
    openDialog(settings, "ok", change);
    QCOMPARE(settings.result(), int(QDialog::Accepted));
    QCOMPARE(settings.clearLogBeforeRunning, false);
    QCOMPARE(settings.outputMetricSystem, false);
    QCOMPARE(settings.checkForUpdates, false);
    QCOMPARE(settings.checkInterval, 2);
    // Nothing reaches the store until the preferences are saved.
    {
        SettingsStore store;
        QVERIFY(!store.contains("outputMetricSystem"));
    }
    settings.save();
    Settings again;
    again.load();
    QCOMPARE(again.outputMetricSystem, false);
    QCOMPARE(again.checkInterval, 2);
    const Shown shown = openDialog(again);
    QCOMPARE(shown.units, QString("U.S. customary system"));
    QCOMPARE(shown.interval, 2);
}

void PreferencesTest::cancelKeepsTheOldValues()
{
    Settings settings;
    settings.load();
    openDialog(settings, "cancel", change);
    QCOMPARE(settings.result(), int(QDialog::Rejected));
    QCOMPARE(settings.clearLogBeforeRunning, true);
    QCOMPARE(settings.outputMetricSystem, true);
    QCOMPARE(settings.checkForUpdates, true);
    QCOMPARE(settings.checkInterval, 0);
    // The next opening shows the old values again.
    const Shown shown = openDialog(settings);
    QCOMPARE(shown.clearLog, true);
    QCOMPARE(shown.units, QString("Metric system (SI)"));
    QCOMPARE(shown.updates, true);
    QCOMPARE(shown.interval, 0);
}

ZORVAN_GUI_TEST_MAIN(PreferencesTest)
#include "PreferencesTest.moc"
