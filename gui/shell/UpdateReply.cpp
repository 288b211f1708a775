#include "UpdateReply.h"

#include <QRegularExpression>

namespace {

bool parseVersion(const QString& text, const QRegularExpression& pattern, int parts[4])
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        parts[i] = match.captured(i + 1).toInt(&ok);
        if (!ok) return false;
    }
    return true;
}

} // namespace

UpdateDecision decideUpdate(const std::string& line, const char* ownVersion)
{
    UpdateDecision decision;
    int own[4];
    if (!parseVersion(QString::fromLatin1(ownVersion), QRegularExpression("^(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)$"), own))
        return decision;

    const QString text = QString::fromUtf8(line.data(), int(line.size()));
    const int at = text.indexOf("version");
    int remote[4];
    if (at < 0 || !parseVersion(text.mid(at),
                                QRegularExpression("^version:\"(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)\""), remote))
        return decision;

    bool newer = false;
    for (int i = 0; i < 4; ++i)
        if (remote[i] != own[i]) {
            newer = remote[i] > own[i];
            break;
        }
    if (!newer) {
        decision.kind = UpdateDecision::UpToDate;
        return decision;
    }

    const int url = text.indexOf("url:");
    if (url < 0) return decision;
    decision.url = text.mid(url + 4).trimmed();
    if (decision.url.isEmpty()) return decision;
    decision.kind = UpdateDecision::Available;
    decision.version = QString("%1.%2.%3.%4").arg(remote[0]).arg(remote[1]).arg(remote[2]).arg(remote[3]);
    return decision;
}

bool updateCheckDue(bool checkForUpdates, int interval, std::int64_t lastCheck, std::int64_t now)
{
    if (!checkForUpdates) return false;
    const std::int64_t day = 24 * 3600;
    std::int64_t period = 0;
    switch (interval) {
    case 1: period = day; break;
    case 2: period = 7 * day; break;
    case 3: period = 30 * day; break;
    default: return true;
    }
    return now < lastCheck || now - lastCheck >= period;
}
