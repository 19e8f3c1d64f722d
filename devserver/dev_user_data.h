#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ondrila {

// What the development server keeps for the signed-in user, as the JSON it serves.
struct DevUserData {
    // The shipped catalogues (resources ":/devserver/actions-fallback.json" and
    // ":/devserver/plans-fallback.json", the program's own fallback files).
    QJsonArray builtinActions;
    QJsonObject planCatalog;

    // The user's own Quick Actions list, in the user's order; none until they change it, when
    // their list is the catalogue's default actions (actions()).
    std::optional<QList<QJsonObject>> userActions;

    QStringList vocabulary;
    QString style = QStringLiteral("default");
    std::optional<QString> customInstruction;
    QJsonArray styles;
    QString exampleSaid;

    QList<QJsonObject> history; // newest first
    QString historyRetention = QStringLiteral("forever");
    qint64 wordsThisPeriod = 0;
    qint64 totalWords = 0;
    qint64 totalAudioMs = 0;

    std::optional<QJsonObject> subscription;

    int lastId = 0;

    // A fresh id: the prefix, a dash and a number.
    QString newId(const QString& prefix);
    // The catalogue's action with this id.
    std::optional<QJsonObject> catalogueEntry(const QString& id) const;
    // The user's Quick Actions list as served: their own, or else the catalogue's default actions,
    // switched on, each with an id of its own that stays when the list becomes theirs.
    QList<QJsonObject> actions() const;
    // The user's own list, for a change: the default actions become it at the first change.
    QList<QJsonObject>& ownActions();
    // Adds the catalogue's action to the user's list, switched on, and returns it; nullopt when the
    // catalogue has no such action.
    std::optional<QJsonObject> adopt(const QString& builtinId);

    // For tests that want a History to show, never a user's: replaces the history with `count`
    // earlier entries, newest first, the newest an hour before `now` and one every five hours
    // before it: dictations, edits and answers of varied length, from a few words to some 1,500
    // characters.
    void fillHistory(int count, const QDateTime& now);
    // For tests that want a History to show, never a user's: adds three entries (a dictation, an
    // answer, and a Fix grammar edit in Mail, ids "h-1" to "h-3") and counts their words and audio.
    void addSamples();

    // A new account's: the catalogues and the dictation styles, and nothing of the user's.
    static DevUserData newAccount();
};

} // namespace ondrila
