#pragma once

#include <QString>

#include <vector>

namespace ondrila {

// What the development server keeps of a live session across restarts: its account and its
// refresh tokens, current and spent, as SHA-256 hashes only (never a token itself).
struct KeptSession {
    QString accountId;
    QString refreshTokenHash;
    std::vector<QString> spentRefreshTokenHashes;
};

// The sessions kept in the file at `path`: none when there is no file yet, and none, with a
// warning saying why, when it cannot be read or is not one this server wrote.
std::vector<KeptSession> readKeptSessions(const QString& path);
// Replaces the file at `path` at once (mode 0600, its folder created 0700 when missing); false,
// with a warning saying why, when it cannot.
bool writeKeptSessions(const QString& path, const std::vector<KeptSession>& sessions);

} // namespace ondrila
