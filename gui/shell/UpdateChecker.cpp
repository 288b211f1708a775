#include "UpdateChecker.h"

#include "Settings.h"
#include "UpdateReply.h"
#include "Version.h"

#include "runtime/Exception.h"
#include "util/Socket.h"
#include "util/System.h"

#include <QMutexLocker>

UpdateChecker::UpdateChecker(Settings* preferences) : QThread(nullptr), preferences(preferences)
{
    // Emitted on the checker's thread, run on the one this object lives on.
    connect(this, &QThread::finished, this, &UpdateChecker::startPendingCheck, Qt::QueuedConnection);
}

UpdateChecker::~UpdateChecker()
{
    userCheckPending = false;
    cancelled = true;
    wait();
}

void UpdateChecker::startCheck(bool user)
{
    if (isRunning()) return;
    // Written before the thread starts, which orders it before every read.
    audience_ = user ? Audience::User : Audience::StartUp;
    start();
}

void UpdateChecker::checkForUser()
{
    if (isRunning()) {
        Audience seen = Audience::StartUp;
        if (audience_.compare_exchange_strong(seen, Audience::User) || seen == Audience::User) return;
        // It has decided to stay silent and only records the time before it
        // ends; the user's own check follows it.
        if (isRunning()) {
            userCheckPending = true;
            return;
        }
    }
    userCheckPending = false;
    startCheck(true);
}

void UpdateChecker::startPendingCheck()
{
    if (!userCheckPending) return;
    userCheckPending = false;
    startCheck(true);
}

bool UpdateChecker::answersUser()
{
    Audience seen = Audience::StartUp;
    return !audience_.compare_exchange_strong(seen, Audience::Unheard);
}

void UpdateChecker::run()
{
    if (!checkForUpdate()) return;
    QMutexLocker lock(&preferences->lastCheckMutex);
    preferences->lastCheck = util::System::currentTimeSecs();
}

bool UpdateChecker::checkForUpdate()
{
    try {
        if (host.isEmpty()) throw runtime::Exception(0, "no update server");
        util::SocketLimits limits;
        limits.connectMilliseconds = connectMilliseconds;
        limits.readMilliseconds = readMilliseconds;
        limits.cancel = &cancelled;
        const std::string server = host.toStdString();
        util::SocketClient client(server, port, limits);
        client.SendLine("GET /updates.info HTTP/1.0");
        client.SendLine("Host: " + server);
        client.SendLine(QString("User-Agent: Zorvan %1 %2 Update-Check Linux")
                            .arg(QString::fromUtf8(editionLabel), QString::fromUtf8(ownVersion))
                            .toStdString());
        client.SendLine("");

        for (std::string line = client.ReceiveLine(); !line.empty(); line = client.ReceiveLine()) {
            if (line.find(editionLabel) == std::string::npos) continue;
            // The first line for this edition decides.
            client.Close();
            const UpdateDecision decision = decideUpdate(line, ownVersion);
            if (decision.kind == UpdateDecision::Failed) return false;
            if (decision.kind == UpdateDecision::Available)
                emit available(decision.version, decision.url);
            else if (answersUser())
                emit uptodate();
            return true;
        }
        client.Close();
        return true;
    } catch (const runtime::Exception&) {
        if (!cancelled && answersUser()) emit warning();
        return false;
    } catch (...) {
        return false;
    }
}
