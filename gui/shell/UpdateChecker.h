#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class Settings;

// Asks the update server, on a thread of its own, whether a newer version of
// the program exists: one HTTP/1.0 request for "/updates.info", the reply
// read as lines. The result reaches the window as one queued signal:
// available() for a newer version; uptodate() and warning() only when the
// user asked. After every completed exchange Settings::lastCheck is set.
// The destructor ends a running check at once and waits for the thread.
//
//   checker.startCheck(false);  // at start-up: silent unless newer
//   checker.checkForUser();     // the Help menu: always answered
class UpdateChecker : public QThread {
    Q_OBJECT
public:
    // Whom the running check answers. A start-up check decides, once its
    // reply is in, whether it stays silent; from then on it is Unheard and a
    // user's request can no longer join it.
    enum class Audience { StartUp, User, Unheard };

    explicit UpdateChecker(Settings* preferences);
    ~UpdateChecker() override;

    // Starts a check unless one is running; `user` when the user asked for
    // it, so that the up-to-date message and failures are reported too.
    void startCheck(bool user);
    // The user's request, which always gets its answer and never waits for
    // the server: a running check that has not yet decided to stay silent
    // answers the user; after one that has, a check of the user's own starts
    // as soon as it ends; otherwise one starts now.
    void checkForUser();
    Audience audience() const { return audience_.load(); }

    // One exchange; true when it ran to its end, whatever it found.
    bool checkForUpdate();

    Settings* preferences;

    // The server; set before the thread starts. Without a host no
    // connection is made.
    QString host;
    int port = 80;
    int connectMilliseconds = 5000;
    int readMilliseconds = 10000;

signals:
    void warning();
    void uptodate();
    void available(QString version, QString url);

protected:
    void run() override;

private slots:
    void startPendingCheck();

private:
    // On the checker's thread, where it decides whether to report "up to
    // date" or a failure: true when the user is to hear it. A start-up check
    // becomes Unheard here, in one step with the read, so that a request
    // cannot slip in between unanswered.
    bool answersUser();

    std::atomic<Audience> audience_{Audience::StartUp};
    std::atomic<bool> cancelled{false};
    // A user's request made after the running check decided to stay silent.
    bool userCheckPending = false;
};
