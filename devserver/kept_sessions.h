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

    friend bool operator==(const KeptSession&, const KeptSession&) = default;
};

// The sessions an earlier server kept in the JSON file at `path` ({"sessions": [{"account",
// "refreshTokenHash", "spentRefreshTokenHashes"}]}): none when there is no file, and none, with a
// warning saying why, when it cannot be read or is not one such a server wrote.
std::vector<KeptSession> readKeptSessions(const QString& path);

} // namespace ondrila
