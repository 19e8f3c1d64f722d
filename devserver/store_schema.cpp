#include "devserver/store_schema.h"

#include <vector>

namespace ondrila {
namespace {

// Each entry takes a file from its index to the next version.
const std::vector<QStringList>& steps()
{
    static const std::vector<QStringList> all = {
        {
            QStringLiteral("CREATE TABLE accounts (id TEXT PRIMARY KEY, email TEXT NOT NULL, display_name TEXT NOT NULL, "
                           "plan_id TEXT NOT NULL, subscription TEXT, subscription_id TEXT, style TEXT NOT NULL, "
                           "custom_instruction TEXT, history_retention TEXT NOT NULL, "
                           "words_this_period INTEGER NOT NULL, total_words INTEGER NOT NULL, "
                           "total_audio_ms INTEGER NOT NULL, own_actions INTEGER NOT NULL DEFAULT 0, "
                           "last_id INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE vocabulary (account_id TEXT NOT NULL, position INTEGER NOT NULL, "
                           "word TEXT NOT NULL, PRIMARY KEY (account_id, position))"),
            QStringLiteral("CREATE TABLE user_actions (account_id TEXT NOT NULL, position INTEGER NOT NULL, "
                           "id TEXT NOT NULL, builtin_id TEXT, label TEXT NOT NULL, symbol TEXT NOT NULL, param TEXT, "
                           "instruction TEXT, enabled INTEGER NOT NULL, PRIMARY KEY (account_id, position))"),
            // `seq` grows with each entry recorded: the newest has the highest.
            QStringLiteral("CREATE TABLE history (seq INTEGER PRIMARY KEY, account_id TEXT NOT NULL, id TEXT NOT NULL, "
                           "kind TEXT NOT NULL, output TEXT NOT NULL, action_name TEXT, app TEXT, "
                           "words INTEGER NOT NULL, audio_ms INTEGER NOT NULL, created_at TEXT NOT NULL, "
                           "UNIQUE (account_id, id))"),
            QStringLiteral("CREATE TABLE sessions (id INTEGER PRIMARY KEY, account_id TEXT NOT NULL, "
                           "refresh_token_hash TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE spent_refresh_tokens (session_id INTEGER NOT NULL, hash TEXT NOT NULL)"),
        },
    };
    return all;
}

} // namespace

int StoreSchema::currentVersion()
{
    return static_cast<int>(steps().size());
}

QStringList StoreSchema::stepFrom(int version)
{
    return steps().at(static_cast<std::size_t>(version));
}

StoreFileVerdict judgeStoreFile(const StoreFileCheck& check, int currentVersion)
{
    using Use = StoreFileVerdict::Use;
    if (!check.readable)
        return {Use::moveAside, QStringLiteral("it is not a database")};
    if (!check.intact)
        return {Use::moveAside, QStringLiteral("it is damaged")};
    if (check.userVersion < 0 || check.userVersion > currentVersion)
        return {Use::moveAside, QStringLiteral("its schema version %1 is not one this server knows (it knows up to %2)")
                                    .arg(check.userVersion)
                                    .arg(currentVersion)};
    if (check.userVersion == 0)
        return check.hasTables ? StoreFileVerdict{Use::moveAside, QStringLiteral("it holds tables of another program")}
                               : StoreFileVerdict{Use::start, {}};
    return {check.userVersion < currentVersion ? Use::upgrade : Use::asItIs, {}};
}

} // namespace ondrila
