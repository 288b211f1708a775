// With a language chosen, the window is built translated and Qt's own
// texts follow.
#include "GuiTest.h"
#include "LibInterface.h"
#include "MainWindow.h"
#include "Startup.h"

#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>

#include <memory>

class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void windowAndQtTexts_data();
    void windowAndQtTexts();
    void otherLanguagesLoadNothing();
};

void TranslationTest::windowAndQtTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("title");
    QTest::newRow("de") << "de" << "&Datei" << "Abbrechen" << "Zorvan Suite (Meridian Edition)";
    QTest::newRow("ru") << "ru" << QString::fromUtf8("&Файл") << QString::fromUtf8("Отмена")
                        << "Zorvan Suite (Meridian Edition)";
}

void TranslationTest::windowAndQtTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, cancel);
    QFETCH(QString, title);
    guitest::clearSettingsStore();
    QTranslator qtTranslator;
    QTranslator programTranslator;
    QVERIFY(loadTranslations(qtTranslator, programTranslator, language.toStdString()));
    QVERIFY(!qtTranslator.isEmpty());
    qApp->installTranslator(&qtTranslator);
    qApp->installTranslator(&programTranslator);

    libInterface->newProject("");
    auto window = std::make_unique<MainWindow>();
    QCOMPARE(window->findChild<QMenu*>("fileMenu")->title(), file);
    QCOMPARE(window->windowTitle(), title);
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    guitest::saveScreenshot(window.get(), "main-window-" + language);
    window.reset();

    qApp->removeTranslator(&programTranslator);
    qApp->removeTranslator(&qtTranslator);
}

void TranslationTest::otherLanguagesLoadNothing()
{
    for (const char* language : {"", "fr", "DE", "de_DE"}) {
        QTranslator qtTranslator;
        QTranslator programTranslator;
        QVERIFY(!loadTranslations(qtTranslator, programTranslator, language));
        QVERIFY(qtTranslator.isEmpty());
        QVERIFY(programTranslator.isEmpty());
    }
}

ZORVAN_GUI_TEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
