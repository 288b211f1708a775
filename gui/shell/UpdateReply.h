#pragma once

#include <QString>

#include <cstdint>
#include <string>

// The rules of the update check, free of sockets and threads.

// What the deciding line of the server's reply says: the line that holds the
// edition label, with version:"a.b.c.d" and, for a newer version, url:
// followed by the download address up to the end of the line.
struct UpdateDecision {
    enum Kind {
        Failed,   // no version in the pattern, or a newer one without an address
        UpToDate, // the remote version is not newer than ours
        Available // a newer version: version and url are set
    };
    Kind kind = Failed;
    QString version;
    QString url;
};

// Compares the line's version with ownVersion ("a.b.c.d"), part by part.
UpdateDecision decideUpdate(const std::string& line, const char* ownVersion);

// Whether the start-up check is due: "checkForUpdates" on, and the interval
// (0 every start, 1 a day, 2 a week, 3 30 days; -1, no valid choice, as 0)
// passed since the last completed check (or the clock went back).
bool updateCheckDue(bool checkForUpdates, int interval, std::int64_t lastCheck, std::int64_t now);
