#include "devserver/store_tables.h"

#include <QJsonDocument>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <map>

namespace ondrila {
namespace {

QSqlQuery run(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(database);
    bool done = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    done = done && query.exec();
    if (!done)
        throw StoreError(QStringLiteral("\"%1\" failed: %2").arg(sql, query.lastError().text()).toStdString());
    return query;
}

template<typename T>
QVariant nullable(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The text under `key`, or NULL when it holds none.
QVariant textOrNull(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? QVariant(value.toString()) : QVariant();
}

std::optional<QString> optionalText(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// Sets `key` to the text of a column that is not NULL.
void insertText(QJsonObject& object, const QString& key, const QVariant& value)
{
    if (!value.isNull())
        object.insert(key, value.toString());
}

QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<QJsonObject> jsonObject(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    if (!document.isObject())
        throw StoreError("an account's subscription is not a JSON object");
    return document.object();
}

QList<QJsonObject> readActions(const QSqlDatabase& database, const QString& accountId)
{
    QSqlQuery query = run(database,
                          QStringLiteral("SELECT id, builtin_id, label, symbol, param, instruction, enabled "
                                         "FROM user_actions WHERE account_id = ? ORDER BY position"),
                          {accountId});
    QList<QJsonObject> actions;
    while (query.next()) {
        QJsonObject action{{QStringLiteral("id"), query.value(0).toString()},
                           {QStringLiteral("label"), query.value(2).toString()},
                           {QStringLiteral("symbol"), query.value(3).toString()},
                           {QStringLiteral("enabled"), query.value(6).toBool()}};
        insertText(action, QStringLiteral("builtinId"), query.value(1));
        insertText(action, QStringLiteral("param"), query.value(4));
        insertText(action, QStringLiteral("instruction"), query.value(5));
        actions.append(action);
    }
    return actions;
}

QList<QJsonObject> readHistory(const QSqlDatabase& database, const QString& accountId)
{
    QSqlQuery query = run(database,
                          QStringLiteral("SELECT id, kind, output, action_name, app, words, audio_ms, created_at "
                                         "FROM history WHERE account_id = ? ORDER BY seq DESC"),
                          {accountId});
    QList<QJsonObject> history;
    while (query.next()) {
        QJsonObject entry{{QStringLiteral("id"), query.value(0).toString()},
                          {QStringLiteral("kind"), query.value(1).toString()},
                          {QStringLiteral("output"), query.value(2).toString()},
                          {QStringLiteral("words"), query.value(5).toLongLong()},
                          {QStringLiteral("audioMs"), query.value(6).toLongLong()},
                          {QStringLiteral("createdAt"), query.value(7).toString()}};
        insertText(entry, QStringLiteral("actionName"), query.value(3));
        insertText(entry, QStringLiteral("app"), query.value(4));
        history.append(entry);
    }
    return history;
}

std::vector<KeptSession> readSessions(const QSqlDatabase& database)
{
    std::map<qint64, KeptSession> byId;
    QSqlQuery sessions = run(database, QStringLiteral("SELECT id, account_id, refresh_token_hash FROM sessions"));
    while (sessions.next())
        byId[sessions.value(0).toLongLong()] = {.accountId = sessions.value(1).toString(),
                                                .refreshTokenHash = sessions.value(2).toString(),
                                                .spentRefreshTokenHashes = {}};
    QSqlQuery spent = run(database, QStringLiteral("SELECT session_id, hash FROM spent_refresh_tokens ORDER BY rowid"));
    while (spent.next()) {
        const auto session = byId.find(spent.value(0).toLongLong());
        if (session != byId.end())
            session->second.spentRefreshTokenHashes.push_back(spent.value(1).toString());
    }
    std::vector<KeptSession> kept;
    for (auto& [id, session] : byId)
        kept.push_back(std::move(session));
    return kept;
}

} // namespace

std::optional<StoredState> StoreTables::read(const QSqlDatabase& database)
{
    QSqlQuery row = run(database,
                        QStringLiteral("SELECT id, email, display_name, plan_id, subscription, subscription_id, style, "
                                       "custom_instruction, history_retention, words_this_period, total_words, "
                                       "total_audio_ms, last_id, own_actions FROM accounts"));
    if (!row.next())
        return std::nullopt;
    StoredState state;
    state.account = {.account = {.id = row.value(0).toString(),
                                 .email = row.value(1).toString(),
                                 .displayName = row.value(2).toString(),
                                 .planId = row.value(3).toString()},
                     .subscription = jsonObject(row.value(4)),
                     .subscriptionId = optionalText(row.value(5)),
                     .style = row.value(6).toString(),
                     .customInstruction = optionalText(row.value(7)),
                     .historyRetention = row.value(8).toString(),
                     .wordsThisPeriod = row.value(9).toLongLong(),
                     .totalWords = row.value(10).toLongLong(),
                     .totalAudioMs = row.value(11).toLongLong(),
                     .lastId = row.value(12).toInt()};
    const QString& id = state.account.account.id;
    QSqlQuery words = run(database, QStringLiteral("SELECT word FROM vocabulary WHERE account_id = ? ORDER BY position"), {id});
    while (words.next())
        state.vocabulary.append(words.value(0).toString());
    if (row.value(13).toBool())
        state.actions = readActions(database, id);
    state.history = readHistory(database, id);
    state.sessions = readSessions(database);
    return state;
}

void StoreTables::writeAccount(const QSqlDatabase& database, const StoredState::AccountRow& row)
{
    run(database,
        QStringLiteral("INSERT INTO accounts (id, email, display_name, plan_id, subscription, subscription_id, style, "
                       "custom_instruction, history_retention, words_this_period, total_words, total_audio_ms, last_id) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO UPDATE SET "
                       "email = excluded.email, display_name = excluded.display_name, plan_id = excluded.plan_id, "
                       "subscription = excluded.subscription, subscription_id = excluded.subscription_id, "
                       "style = excluded.style, custom_instruction = excluded.custom_instruction, "
                       "history_retention = excluded.history_retention, "
                       "words_this_period = excluded.words_this_period, total_words = excluded.total_words, "
                       "total_audio_ms = excluded.total_audio_ms, last_id = excluded.last_id"),
        {row.account.id, row.account.email, row.account.displayName, row.account.planId,
         row.subscription ? QVariant(jsonText(*row.subscription)) : QVariant(), nullable(row.subscriptionId), row.style,
         nullable(row.customInstruction), row.historyRetention, row.wordsThisPeriod, row.totalWords, row.totalAudioMs,
         row.lastId});
}

void StoreTables::writeVocabulary(const QSqlDatabase& database, const QString& accountId, const QStringList& words)
{
    run(database, QStringLiteral("DELETE FROM vocabulary WHERE account_id = ?"), {accountId});
    for (qsizetype position = 0; position < words.size(); ++position)
        run(database, QStringLiteral("INSERT INTO vocabulary (account_id, position, word) VALUES (?, ?, ?)"),
            {accountId, position, words[position]});
}

void StoreTables::writeActions(const QSqlDatabase& database, const QString& accountId,
                               const std::optional<QList<QJsonObject>>& actions)
{
    run(database, QStringLiteral("UPDATE accounts SET own_actions = ? WHERE id = ?"), {actions.has_value(), accountId});
    run(database, QStringLiteral("DELETE FROM user_actions WHERE account_id = ?"), {accountId});
    for (qsizetype position = 0; actions && position < actions->size(); ++position) {
        const QJsonObject& action = (*actions)[position];
        run(database,
            QStringLiteral("INSERT INTO user_actions (account_id, position, id, builtin_id, label, symbol, param, "
                           "instruction, enabled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {accountId, position, action.value(QStringLiteral("id")).toString(),
             textOrNull(action, QStringLiteral("builtinId")), action.value(QStringLiteral("label")).toString(),
             action.value(QStringLiteral("symbol")).toString(), textOrNull(action, QStringLiteral("param")),
             textOrNull(action, QStringLiteral("instruction")), action.value(QStringLiteral("enabled")).toBool(true)});
    }
}

void StoreTables::writeHistory(const QSqlDatabase& database, const QString& accountId,
                               const QList<QJsonObject>& before, const QList<QJsonObject>& now)
{
    const auto idsOf = [](const QList<QJsonObject>& entries) {
        QSet<QString> ids;
        for (const QJsonObject& entry : entries)
            ids.insert(entry.value(QStringLiteral("id")).toString());
        return ids;
    };
    const QSet<QString> beforeIds = idsOf(before);
    const QSet<QString> nowIds = idsOf(now);
    if (now.isEmpty()) {
        run(database, QStringLiteral("DELETE FROM history WHERE account_id = ?"), {accountId});
        return;
    }
    for (const QString& id : beforeIds - nowIds)
        run(database, QStringLiteral("DELETE FROM history WHERE account_id = ? AND id = ?"), {accountId, id});
    // Oldest first, so that each new entry's seq is above those of the entries before it.
    for (auto entry = now.crbegin(); entry != now.crend(); ++entry) {
        if (beforeIds.contains(entry->value(QStringLiteral("id")).toString()))
            continue;
        run(database,
            QStringLiteral("INSERT INTO history (account_id, id, kind, output, action_name, app, words, audio_ms, "
                           "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {accountId, entry->value(QStringLiteral("id")).toString(), entry->value(QStringLiteral("kind")).toString(),
             entry->value(QStringLiteral("output")).toString(), textOrNull(*entry, QStringLiteral("actionName")),
             textOrNull(*entry, QStringLiteral("app")), entry->value(QStringLiteral("words")).toInteger(),
             entry->value(QStringLiteral("audioMs")).toInteger(), entry->value(QStringLiteral("createdAt")).toString()});
    }
}

void StoreTables::writeSessions(const QSqlDatabase& database, const std::vector<KeptSession>& sessions)
{
    run(database, QStringLiteral("DELETE FROM spent_refresh_tokens"));
    run(database, QStringLiteral("DELETE FROM sessions"));
    qint64 id = 0;
    for (const KeptSession& session : sessions) {
        ++id;
        run(database, QStringLiteral("INSERT INTO sessions (id, account_id, refresh_token_hash) VALUES (?, ?, ?)"),
            {id, session.accountId, session.refreshTokenHash});
        for (const QString& hash : session.spentRefreshTokenHashes)
            run(database, QStringLiteral("INSERT INTO spent_refresh_tokens (session_id, hash) VALUES (?, ?)"), {id, hash});
    }
}

} // namespace ondrila
