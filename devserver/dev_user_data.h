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

    QList<QJsonObject> userActions; // in the user's order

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
    // Adds the catalogue's action to the user's list, switched on, and returns it; nullopt when the
    // catalogue has no such action.
    std::optional<QJsonObject> adopt(const QString& builtinId);

    // Replaces the history with `count` earlier entries, newest first, the newest an hour before
    // `now` and one every five hours before it: dictations, edits and answers of varied length,
    // from a few words to some 1,500 characters.
    void fillHistory(int count, const QDateTime& now);

    // The catalogues, the dictation styles, and three history entries.
    static DevUserData seeded();
};

} // namespace ondrila
