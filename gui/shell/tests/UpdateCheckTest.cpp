// The update check against a local server: the request, every kind of reply,
// a silent server, the preferences that decide the start-up check, and the
// window's messages and dialog.
#include "GuiTest.h"
#include "LibInterface.h"
#include "MainWindow.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "UpdateCheck.h"
#include "UpdateChecker.h"
#include "UpdateReply.h"

#include "util/System.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Answers every request (read up to its empty line) with the reply and
// closes; a silent server reads and does not answer until told to.
class UpdateServer : public QObject {
    Q_OBJECT
public:
    explicit UpdateServer(const QByteArray& reply, bool silent = false) : reply(reply), silent(silent)
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, &UpdateServer::accept);
    }
    int port() const { return server.serverPort(); }
    bool holdsARequest() const { return waiting != nullptr; }
    // A silent server answers the request it holds, and every later one.
    void answer()
    {
        silent = false;
        if (waiting) respond(waiting);
    }

    QByteArray reply;
    bool silent;
    QStringList requestLines;
    int connections = 0;

private slots:
    void accept()
    {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            ++connections;
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                request += socket->readAll();
                if (!request.endsWith("\r\n\r\n")) return;
                if (silent)
                    waiting = socket;
                else
                    respond(socket);
            });
        }
    }

private:
    void respond(QTcpSocket* socket)
    {
        requestLines = QString::fromLatin1(request).split("\r\n");
        requestLines.removeLast();
        request.clear();
        waiting = nullptr;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QByteArray request;
    QTcpSocket* waiting = nullptr;
};

class UpdateCheckTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void theRequestAsReceived();
    void replies_data();
    void replies();
    void aSilentServerEndsAtTheTimeLimit();
    void destroyingTheCheckerEndsARunningCheck();
    void withoutAHostNothingConnects();
    void aClosedPortWarnsTheUser();
    void aRequestDuringTheStartUpCheckIsAnswered_data();
    void aRequestDuringTheStartUpCheckIsAnswered();
    void startUpCheckFollowsThePreferences_data();
    void startUpCheckFollowsThePreferences();
    void dueTable_data();
    void dueTable();
    void serverSettingsAreReadAndWrittenBack();
    void userRequestDoesNotBlockAndReports();
    void windowMessages();
    void newVersionDialog_data();
    void newVersionDialog();

private:
    // Runs one check to its end; the checker's signals as "available
    // <version> <url>", "uptodate" or "warning".
    QStringList runCheck(UpdateChecker& checker, bool user);
    Settings preferences;
};

namespace {

const QByteArray header = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

std::int64_t now()
{
    return util::System::currentTimeSecs();
}

} // namespace

void UpdateCheckTest::init()
{
    guitest::recorder().clear();
    guitest::clearSettingsStore();
    preferences.lastCheck = 0;
}

QStringList UpdateCheckTest::runCheck(UpdateChecker& checker, bool user)
{
    QStringList emitted;
    connect(&checker, &UpdateChecker::available, this,
            [&emitted](const QString& version, const QString& url) { emitted << "available " + version + " " + url; },
            Qt::DirectConnection);
    connect(&checker, &UpdateChecker::uptodate, this, [&emitted] { emitted << "uptodate"; }, Qt::DirectConnection);
    connect(&checker, &UpdateChecker::warning, this, [&emitted] { emitted << "warning"; }, Qt::DirectConnection);
    checker.startCheck(user);
    // Polls the thread's state rather than waiting for its finished() signal:
    // a check without a server can end before a wait for the signal begins,
    // and that wait would then run to its limit.
    if (!QTest::qWaitFor([&checker] { return checker.isFinished(); }, 10000)) emitted << "unfinished";
    checker.wait(); // the thread's writes are seen from here on
    disconnect(&checker, nullptr, this, nullptr);
    return emitted;
}

void UpdateCheckTest::theRequestAsReceived()
{
    UpdateServer server(header + "Meridian Edition version:\"2.3.2.0\" url:http://example.org/\r\n");
    UpdateChecker checker(&preferences);
    checker.host = "127.0.0.1";
    checker.port = server.port();
    QCOMPARE(runCheck(checker, true), QStringList{"uptodate"});
    QCOMPARE(server.requestLines, (QStringList{"GET /updates.info HTTP/1.0", "Host: 127.0.0.1",
                                                "User-Agent: Zorvan Meridian Edition 2.3.2.0 Update-Check Linux",
                                                ""}));
}

void UpdateCheckTest::replies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("user");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<bool>("completed");
    const QString get = "https://example.org/zorvan/get";
    QTest::newRow("newer, address ends in CR") << QByteArray("Meridian Edition version:\"2.3.2.1\" url:" + get.toLatin1() + "\r\n")
                                               << false << QStringList{"available 2.3.2.1 " + get} << true;
    QTest::newRow("equal, asked") << QByteArray("Meridian Edition version:\"2.3.2.0\" url:x\r\n") << true
                                  << QStringList{"uptodate"} << true;
    QTest::newRow("equal, start-up") << QByteArray("Meridian Edition version:\"2.3.2.0\" url:x\r\n") << false
                                     << QStringList{} << true;
    QTest::newRow("2.3.10.0 is newer") << QByteArray("Meridian Edition version:\"2.3.10.0\" url: " + get.toLatin1() + " \t\r\n")
                                       << true << QStringList{"available 2.3.10.0 " + get} << true;
    QTest::newRow("3.0.0.0 is newer") << QByteArray("url:" + get.toLatin1() + " Meridian Edition version:\"3.0.0.0\"\n")
                                      << true << QStringList{"available 3.0.0.0 " + get + " Meridian Edition version:\"3.0.0.0\""} << true;
    QTest::newRow("2.3.1.9 is older") << QByteArray("Meridian Edition version:\"2.3.1.9\" url:x\r\n") << true
                                      << QStringList{"uptodate"} << true;
    QTest::newRow("two deciding lines: the first counts")
        << QByteArray("Meridian Edition version:\"2.3.1.0\" url:a\r\nMeridian Edition version:\"2.4.0.0\" url:b\r\n")
        << true << QStringList{"uptodate"} << true;
    QTest::newRow("other editions are skipped")
        << QByteArray("Aurora Edition version:\"9.0.0.0\" url:a\r\nmeridian edition version:\"9.0.0.0\" url:a\r\n"
                      "Meridian Edition version:\"2.3.2.0\"\r\n")
        << true << QStringList{"uptodate"} << true;
    QTest::newRow("no deciding line") << QByteArray("<html>Not found</html>\r\n") << true << QStringList{} << true;
    QTest::newRow("malformed version") << QByteArray("Meridian Edition version:\"2.3.x.1\" url:a\r\n") << true
                                       << QStringList{} << false;
    QTest::newRow("no version") << QByteArray("Meridian Edition url:a\r\n") << true << QStringList{} << false;
    QTest::newRow("newer without an address") << QByteArray("Meridian Edition version:\"2.4.0.0\"\r\n") << true
                                              << QStringList{} << false;
    QTest::newRow("javascript address") << QByteArray("Meridian Edition version:\"2.4.0.0\" url:javascript:alert(1)\r\n")
                                        << false << QStringList{"available 2.4.0.0 javascript:alert(1)"} << true;
}

void UpdateCheckTest::replies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, user);
    QFETCH(QStringList, emitted);
    QFETCH(bool, completed);
    UpdateServer server(header + body);
    UpdateChecker checker(&preferences);
    checker.host = "127.0.0.1";
    checker.port = server.port();
    const std::int64_t before = now();
    QCOMPARE(runCheck(checker, user), emitted);
    QCOMPARE(server.connections, 1);
    if (completed)
        QVERIFY(preferences.lastCheck >= before);
    else
        QCOMPARE(preferences.lastCheck, std::int64_t(0));
}

void UpdateCheckTest::aSilentServerEndsAtTheTimeLimit()
{
    UpdateServer server("", true);
    UpdateChecker checker(&preferences);
    checker.host = "127.0.0.1";
    checker.port = server.port();
    checker.readMilliseconds = 300;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(runCheck(checker, true), QStringList{"warning"});
    QVERIFY(timer.elapsed() < 3000);
    QCOMPARE(preferences.lastCheck, std::int64_t(0));
}

void UpdateCheckTest::destroyingTheCheckerEndsARunningCheck()
{
    UpdateServer server("", true);
    auto checker = std::make_unique<UpdateChecker>(&preferences);
    checker->host = "127.0.0.1";
    checker->port = server.port();
    checker->readMilliseconds = 60000;
    QSignalSpy warnings(checker.get(), &UpdateChecker::warning);
    checker->startCheck(true);
    QTRY_COMPARE(server.connections, 1);
    QElapsedTimer timer;
    timer.start();
    checker.reset();
    QVERIFY(timer.elapsed() < 2000);
    QCOMPARE(warnings.size(), 0);
    QCOMPARE(preferences.lastCheck, std::int64_t(0));
}

void UpdateCheckTest::withoutAHostNothingConnects()
{
    UpdateChecker checker(&preferences);
    QCOMPARE(runCheck(checker, false), QStringList{});
    QCOMPARE(runCheck(checker, true), QStringList{"warning"});
    QCOMPARE(preferences.lastCheck, std::int64_t(0));
}

void UpdateCheckTest::aClosedPortWarnsTheUser()
{
    // A port bound but not listening refuses every connection, and stays
    // ours for the whole test: a port closed again at once could be taken by
    // another test's socket before the check connects.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    QVERIFY(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    const int port = ntohs(address.sin_port);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    UpdateChecker checker(&preferences);
    checker.host = "127.0.0.1";
    checker.port = port;
    QCOMPARE(runCheck(checker, true), QStringList{"warning"});
    QCOMPARE(runCheck(checker, false), QStringList{});
}

void UpdateCheckTest::aRequestDuringTheStartUpCheckIsAnswered_data()
{
    QTest::addColumn<bool>("decided");
    QTest::addColumn<int>("connections");
    // The start-up check joined by the request answers it.
    QTest::newRow("while the reply is awaited") << false << 1;
    // Once it has decided to stay silent it cannot: the user's own check
    // follows it.
    QTest::newRow("after deciding to stay silent") << true << 2;
}

// A click on "Check for Updates" during the start-up check, held at a point
// of its own choosing: waiting for the reply (a silent server), or past its
// decision (the check cannot record the time of its exchange while the test
// holds the lock): exactly one answer reaches the user either way.
void UpdateCheckTest::aRequestDuringTheStartUpCheckIsAnswered()
{
    QFETCH(bool, decided);
    QFETCH(int, connections);
    UpdateServer server(header + "Meridian Edition version:\"2.3.2.0\"\r\n", !decided);
    UpdateChecker checker(&preferences);
    checker.host = "127.0.0.1";
    checker.port = server.port();
    // Queued to this thread, as the window receives them.
    QObject window;
    QStringList shown;
    connect(&checker, &UpdateChecker::uptodate, &window, [&shown] { shown << "uptodate"; });
    connect(&checker, &UpdateChecker::warning, &window, [&shown] { shown << "warning"; });
    connect(&checker, &UpdateChecker::available, &window, [&shown] { shown << "available"; });

    QMutexLocker held(&preferences.lastCheckMutex);
    checker.startCheck(false);
    if (decided) {
        QTRY_VERIFY(checker.audience() == UpdateChecker::Audience::Unheard);
    } else {
        QTRY_VERIFY(server.holdsARequest());
        held.unlock();
    }
    QVERIFY(checker.isRunning());
    checker.checkForUser();
    if (decided) {
        QTest::qWait(20);
        QVERIFY(shown.isEmpty());
        QCOMPARE(server.connections, 1);
        held.unlock();
    } else {
        QVERIFY(checker.audience() == UpdateChecker::Audience::User);
        server.answer();
    }
    QTRY_COMPARE(shown, QStringList{"uptodate"});
    QTRY_VERIFY(checker.isFinished());
    checker.wait();
    QTest::qWait(50); // nothing further arrives
    QCOMPARE(shown, QStringList{"uptodate"});
    QCOMPARE(server.connections, connections);
    QVERIFY(preferences.lastCheck > 0);
}

void UpdateCheckTest::startUpCheckFollowsThePreferences_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("age");
    QTest::addColumn<bool>("connects");
    QTest::newRow("every start") << true << 0 << qint64(10) << true;
    QTest::newRow("switched off") << false << 0 << qint64(10) << false;
    QTest::newRow("daily, checked an hour ago") << true << 1 << qint64(3600) << false;
    QTest::newRow("daily, checked two days ago") << true << 1 << qint64(2 * 86400) << true;
    QTest::newRow("weekly, checked six days ago") << true << 2 << qint64(6 * 86400) << false;
    QTest::newRow("monthly, checked 31 days ago") << true << 3 << qint64(31 * 86400) << true;
}

void UpdateCheckTest::startUpCheckFollowsThePreferences()
{
    QFETCH(bool, check);
    QFETCH(int, interval);
    QFETCH(qint64, age);
    QFETCH(bool, connects);
    UpdateServer server(header + "Meridian Edition version:\"2.3.2.0\"\r\n");
    const std::int64_t last = now() - age;
    {
        SettingsStore store;
        store.setValue("checkForUpdates", check);
        store.setValue("checkInterval", interval);
        store.setValue("lastCheck", qint64(last));
        store.setValue("updateHost", "127.0.0.1");
        store.setValue("updatePort", server.port());
    }
    libInterface->newProject("");
    MainWindow window;
    if (connects) {
        QTRY_COMPARE(server.connections, 1);
        QTRY_VERIFY(!server.requestLines.isEmpty());
    } else {
        QTest::qWait(300);
        QCOMPARE(server.connections, 0);
    }
    // The start-up check shows nothing when the version is current.
    QTest::qWait(100);
    QVERIFY(guitest::recorder().prompts.isEmpty());
}

void UpdateCheckTest::dueTable_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<bool>("due");
    const qint64 t = 1800000000;
    QTest::newRow("never checked, daily") << true << 1 << qint64(0) << true;
    QTest::newRow("a day exactly") << true << 1 << t - 86400 << true;
    QTest::newRow("a second short of a week") << true << 2 << t - 7 * 86400 + 1 << false;
    QTest::newRow("29 days, monthly") << true << 3 << t - 29 * 86400 << false;
    QTest::newRow("30 days, monthly") << true << 3 << t - 30 * 86400 << true;
    QTest::newRow("no valid interval checks at start") << true << -1 << t << true;
    QTest::newRow("clock went back") << true << 1 << t + 3600 << true;
    QTest::newRow("off") << false << 0 << qint64(0) << false;
}

void UpdateCheckTest::dueTable()
{
    QFETCH(bool, check);
    QFETCH(int, interval);
    QFETCH(qint64, last);
    QFETCH(bool, due);
    QCOMPARE(updateCheckDue(check, interval, last, 1800000000), due);
}

void UpdateCheckTest::serverSettingsAreReadAndWrittenBack()
{
    Settings settings;
    settings.load();
    QCOMPARE(settings.updateHost, QString());
    QCOMPARE(settings.updatePort, 80);
    settings.save();
    SettingsStore store;
    QCOMPARE(store.value("updateHost").toString(), QString());
    QCOMPARE(store.value("updatePort").toInt(), 80);
    store.setValue("updateHost", "updates.example.org");
    store.setValue("updatePort", 8080);
    store.sync();
    settings.load();
    QCOMPARE(settings.updateHost, QString("updates.example.org"));
    QCOMPARE(settings.updatePort, 8080);
}

void UpdateCheckTest::userRequestDoesNotBlockAndReports()
{
    UpdateServer server(header + "Meridian Edition version:\"2.3.2.0\"\r\n");
    {
        SettingsStore store;
        store.setValue("checkForUpdates", false);
        store.setValue("updateHost", "127.0.0.1");
        store.setValue("updatePort", server.port());
    }
    libInterface->newProject("");
    MainWindow window;
    QCOMPARE(server.connections, 0);
    window.checkForUpdates();
    // The answer arrives through the event loop, after the slot returned.
    QVERIFY(guitest::recorder().prompts.isEmpty());
    QTRY_COMPARE(guitest::recorder().prompts.size(), 1);
    const RecordingPrompter::Prompt prompt = guitest::recorder().prompts.at(0);
    QCOMPARE(prompt.kind, QString("information"));
    QCOMPARE(prompt.title, QString("Update Zorvan"));
    QCOMPARE(prompt.text, QString("You are already running the most recent\nversion of Zorvan Meridian Edition"));

    // A silent server: the window goes while the check waits.
    UpdateServer silent("", true);
    SettingsStore().setValue("updatePort", silent.port());
    auto second = std::make_unique<MainWindow>();
    second->checkForUpdates();
    QTRY_COMPARE(silent.connections, 1);
    QElapsedTimer timer;
    timer.start();
    second.reset();
    QVERIFY(timer.elapsed() < 2000);
}

void UpdateCheckTest::windowMessages()
{
    libInterface->newProject("");
    MainWindow window;
    window.showWarning();
    window.showUptodate();
    const QList<RecordingPrompter::Prompt> prompts = guitest::recorder().prompts;
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.at(0).kind, QString("warning"));
    QCOMPARE(prompts.at(0).title, QString("Update Zorvan"));
    QCOMPARE(prompts.at(0).text, QString("Could not check for updates:\nupdate server is not available"));
    QCOMPARE(prompts.at(0).parent, nullptr);
    QCOMPARE(prompts.at(1).kind, QString("information"));
}

void UpdateCheckTest::newVersionDialog_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown");
    QTest::newRow("web address") << "https://example.org/get?a=1&b=2"
                                 << "Please visit <a href=\"https://example.org/get?a=1&amp;b=2\">"
                                    "https://example.org/get?a=1&amp;b=2</a><br>to get new software.";
    QTest::newRow("script address") << "javascript:alert(\"<b>\")"
                                    << "Please visit javascript:alert(&quot;&lt;b&gt;&quot;)<br>to get new software.";
}

void UpdateCheckTest::newVersionDialog()
{
    QFETCH(QString, url);
    QFETCH(QString, shown);
    libInterface->newProject("");
    MainWindow window;
    QString text;
    guitest::recorder().answerDialog([&](QDialog* d) {
        text = d->findChild<QLabel*>("text")->text();
        d->show();
        if (url.startsWith("https")) guitest::saveScreenshot(d, "update-dialog");
        QMetaObject::invokeMethod(d, "ok");
        return d->result();
    });
    window.showAvailable("2.3.2.1", url);
    QCOMPARE(guitest::recorder().promptsOf("dialog").at(0).title, QString("Update Zorvan"));
    QVERIFY2(text.contains("New version <b>2.3.2.1</b> is available"), qPrintable(text));
    QVERIFY2(text.endsWith(shown), qPrintable(text));
}

ZORVAN_GUI_TEST_MAIN(UpdateCheckTest)
#include "UpdateCheckTest.moc"
