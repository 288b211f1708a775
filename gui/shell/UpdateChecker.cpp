#include "UpdateChecker.h"

#include "Settings.h"
#include "UpdateReply.h"
#include "Version.h"

#include "runtime/Exception.h"
#include "util/Socket.h"
#include "util/System.h"

#include <QMutexLocker>

UpdateChecker::UpdateChecker(Settings* preferences) : QThread(nullptr), preferences(preferences) {}

UpdateChecker::~UpdateChecker()
{
    cancelled = true;
    wait();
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
            else if (userRequested)
                emit uptodate();
            return true;
        }
        client.Close();
        return true;
    } catch (const runtime::Exception&) {
        if (userRequested && !cancelled) emit warning();
        return false;
    } catch (...) {
        return false;
    }
}
