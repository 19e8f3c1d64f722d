#include "devserver/dev_user_data.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <iterator>

namespace ondrila {
namespace {

QJsonObject resourceObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject dictationStyle(const char* id, const char* name, const char* description, const char* example)
{
    QJsonObject object{{QStringLiteral("id"), QString::fromUtf8(id)},
                       {QStringLiteral("name"), QString::fromUtf8(name)},
                       {QStringLiteral("description"), QString::fromUtf8(description)}};
    if (example)
        object.insert(QStringLiteral("example"), QString::fromUtf8(example));
    return object;
}

QJsonObject historyEntry(const char* id, const char* kind, const char* output, qint64 words,
                         qint64 audioMs, const char* createdAt)
{
    return {{QStringLiteral("id"), QString::fromUtf8(id)},
            {QStringLiteral("kind"), QString::fromUtf8(kind)},
            {QStringLiteral("output"), QString::fromUtf8(output)},
            {QStringLiteral("words"), words},
            {QStringLiteral("audioMs"), audioMs},
            {QStringLiteral("createdAt"), QString::fromUtf8(createdAt)}};
}

// Earlier entries' texts: a sentence or two, a paragraph, or a page.
QString pastOutput(int index)
{
    static const QString sentences[] = {
        QStringLiteral("Let's move the review to Thursday morning. "),
        QStringLiteral("The draft looks good, but the numbers in the second table need checking. "),
        QStringLiteral("Please send the signed contract back before the end of the week. "),
        QStringLiteral("We shipped the update to everyone on the beta list yesterday. "),
        QStringLiteral("Remind me to call the clinic about the appointment. "),
    };
    static const int sentenceCounts[] = {1, 3, 1, 8, 2, 1, 20, 4, 1, 2, 12, 1};
    const int count = sentenceCounts[index % std::size(sentenceCounts)];
    QString text;
    for (int i = 0; i < count; ++i)
        text += sentences[(index + i) % std::size(sentences)];
    return text.trimmed();
}

// A user action adopting the catalogue's `entry`, switched on, with the id `id`.
QJsonObject adoptedEntry(const QJsonObject& entry, const QString& id)
{
    QJsonObject adopted{{QStringLiteral("id"), id},
                        {QStringLiteral("enabled"), true},
                        {QStringLiteral("builtinId"), entry.value(QStringLiteral("id"))}};
    for (const char* key : {"label", "symbol", "param"}) {
        const QString name = QString::fromLatin1(key);
        if (entry.contains(name))
            adopted.insert(name, entry.value(name));
    }
    return adopted;
}

} // namespace

void DevUserData::fillHistory(int count, const QDateTime& now)
{
    static const char* const kinds[] = {"dictate", "dictate", "edit", "dictate", "ask"};
    history.clear();
    for (int age = count - 1; age >= 0; --age) {
        const QString output = pastOutput(age);
        const char* kind = kinds[age % std::size(kinds)];
        QJsonObject entry {{QStringLiteral("id"), newId(QStringLiteral("h"))},
                           {QStringLiteral("kind"), QString::fromLatin1(kind)},
                           {QStringLiteral("output"), output},
                           {QStringLiteral("words"), output.count(u' ') + 1},
                           {QStringLiteral("audioMs"), 400 * (output.count(u' ') + 1)},
                           {QStringLiteral("createdAt"), now.addSecs(-3600 * (1 + 5 * qint64(age))).toString(Qt::ISODate)}};
        if (qstrcmp(kind, "edit") == 0)
            entry.insert(QStringLiteral("actionName"), QStringLiteral("Fix grammar"));
        history.prepend(entry);
    }
}

QString DevUserData::newId(const QString& prefix)
{
    return QStringLiteral("%1-%2").arg(prefix).arg(++lastId);
}

std::optional<QJsonObject> DevUserData::catalogueEntry(const QString& id) const
{
    for (const QJsonValue& action : builtinActions) {
        if (action.toObject().value(QStringLiteral("id")).toString() == id)
            return action.toObject();
    }
    return std::nullopt;
}

QList<QJsonObject> DevUserData::actions() const
{
    if (userActions)
        return *userActions;
    QList<QJsonObject> defaults;
    for (const QJsonValue& action : builtinActions) {
        if (action[QStringLiteral("isDefault")].toBool())
            defaults.append(adoptedEntry(action.toObject(), QStringLiteral("default-") + action[QStringLiteral("id")].toString()));
    }
    return defaults;
}

QList<QJsonObject>& DevUserData::ownActions()
{
    if (!userActions)
        userActions = actions();
    return *userActions;
}

std::optional<QJsonObject> DevUserData::adopt(const QString& builtinId)
{
    const std::optional<QJsonObject> entry = catalogueEntry(builtinId);
    if (!entry)
        return std::nullopt;
    const QJsonObject adopted = adoptedEntry(*entry, newId(QStringLiteral("ua")));
    ownActions().append(adopted);
    return adopted;
}

void DevUserData::addSamples()
{
    QJsonObject edit = historyEntry("h-3", "edit", "Thanks, see you on Tuesday.", 5, 2100, "2025-03-01T12:05:00Z");
    edit.insert(QStringLiteral("actionName"), QStringLiteral("Fix grammar"));
    edit.insert(QStringLiteral("app"), QStringLiteral("Mail"));
    history = QList<QJsonObject>{
                  edit,
                  historyEntry("h-2", "ask", "Tuesday is the 4th of March.", 6, 1800, "2025-03-01T12:02:00Z"),
                  historyEntry("h-1", "dictate", "Let's meet on Tuesday at ten.", 7, 2600, "2025-03-01T12:00:00Z"),
              }
              + history;
    lastId = std::max(lastId, 3);
    wordsThisPeriod += 18;
    totalWords += 18;
    totalAudioMs += 6500;
}

DevUserData DevUserData::newAccount()
{
    DevUserData data;
    data.builtinActions = resourceObject(QStringLiteral(":/devserver/actions-fallback.json"))
                              .value(QStringLiteral("actions"))
                              .toArray();
    data.planCatalog = resourceObject(QStringLiteral(":/devserver/plans-fallback.json"));
    data.styles = {
        dictationStyle("default", "Default", "Clean sentences, your words.", "Let's meet on Tuesday at ten."),
        dictationStyle("verbatim", "Verbatim", "Exactly what you said, fillers included.",
              "So, um, let's meet on Tuesday, at ten maybe."),
        dictationStyle("formal", "Formal", "Complete sentences in a formal tone.",
              "I would like to propose a meeting on Tuesday at 10 a.m."),
        dictationStyle("custom", "Custom", "Follows your own instruction.", nullptr),
    };
    data.exampleSaid = QStringLiteral("so um let's meet on tuesday at ten maybe");
    return data;
}

} // namespace ondrila
