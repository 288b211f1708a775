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
class UpdateChecker : public QThread {
    Q_OBJECT
public:
    explicit UpdateChecker(Settings* preferences);
    ~UpdateChecker() override;

    // One exchange; true when it ran to its end, whatever it found.
    bool checkForUpdate();

    // True when the user asked: then the up-to-date message and failures
    // are reported too. May be set while a check runs.
    std::atomic<bool> userRequested{false};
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

private:
    std::atomic<bool> cancelled{false};
};
