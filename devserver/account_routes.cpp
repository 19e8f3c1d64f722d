#include "devserver/account_routes.h"

#include "devserver/dev_server.h"
#include "devserver/v1_route.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace ondrila {
namespace {

using Method = QHttpServerRequest::Method;

// The weekly word allowance of a plan; none for an unlimited one.
std::optional<qint64> wordLimit(const QString& planId)
{
    if (planId == u"pro")
        return std::nullopt;
    return planId == u"hobby" ? 20000 : 2000;
}

QJsonObject meBody(const DevAccount& account, const DevUserData& data)
{
    QJsonObject usage{{QStringLiteral("words"), data.wordsThisPeriod}};
    if (const std::optional<qint64> limit = wordLimit(account.planId))
        usage.insert(QStringLiteral("limit"), *limit);
    const QDateTime nextWeek = QDateTime::currentDateTimeUtc().addDays(7);
    usage.insert(QStringLiteral("resetsAt"), nextWeek.toString(Qt::ISODate));

    QJsonObject body{
        {QStringLiteral("profile"),
         QJsonObject{{QStringLiteral("id"), account.id},
                     {QStringLiteral("email"), account.email},
                     {QStringLiteral("displayName"), account.displayName}}},
        {QStringLiteral("plan"), account.planId},
        {QStringLiteral("usage"), usage},
        {QStringLiteral("settings"), QJsonObject{{QStringLiteral("historyRetention"), data.historyRetention}}},
        {QStringLiteral("stats"), QJsonObject{{QStringLiteral("words"), data.totalWords},
                                              {QStringLiteral("audioMs"), data.totalAudioMs}}},
    };
    if (data.subscription)
        body.insert(QStringLiteral("subscription"), *data.subscription);
    return body;
}

QList<QJsonObject>::iterator findById(QList<QJsonObject>& list, const QString& id)
{
    return std::find_if(list.begin(), list.end(), [&id](const QJsonObject& entry) {
        return entry.value(QStringLiteral("id")).toString() == id;
    });
}

QJsonObject dictationBody(const DevUserData& data)
{
    QJsonObject settings{{QStringLiteral("vocabulary"), QJsonArray::fromStringList(data.vocabulary)},
                         {QStringLiteral("style"), data.style}};
    if (data.customInstruction)
        settings.insert(QStringLiteral("customInstruction"), *data.customInstruction);
    return {{QStringLiteral("settings"), settings},
            {QStringLiteral("styles"), data.styles},
            {QStringLiteral("exampleSaid"), data.exampleSaid}};
}

bool isStringList(const QJsonValue& value)
{
    const QJsonArray array = value.toArray();
    return value.isArray()
           && std::all_of(array.begin(), array.end(), [](const QJsonValue& item) { return item.isString(); });
}

QHttpServerResponse createUserAction(DevUserData& data, const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    if (!body)
        return errorResponse(400);
    if (const QJsonValue builtinId = body->value(QStringLiteral("builtinId")); builtinId.isString()) {
        const std::optional<QJsonObject> adopted = data.adopt(builtinId.toString());
        return adopted ? jsonResponse(*adopted, 201) : errorResponse(404);
    }
    const QJsonValue name = body->value(QStringLiteral("name"));
    const QJsonValue instruction = body->value(QStringLiteral("instruction"));
    if (!name.isString() || !instruction.isString())
        return errorResponse(400);
    QJsonObject created{
        {QStringLiteral("enabled"), true},
        {QStringLiteral("label"), name},
        {QStringLiteral("instruction"), instruction},
        {QStringLiteral("symbol"), body->value(QStringLiteral("symbol")).toString(QStringLiteral("document-edit"))},
    };
    created.insert(QStringLiteral("id"), data.newId(QStringLiteral("ua")));
    data.ownActions().append(created);
    return jsonResponse(created, 201);
}

QHttpServerResponse updateUserAction(DevUserData& data, const QString& id, const QHttpServerRequest& request)
{
    QList<QJsonObject> actions = data.actions();
    const auto action = findById(actions, id);
    if (action == actions.end())
        return errorResponse(404);
    const std::optional<QJsonObject> body = jsonBody(request);
    if (!body)
        return errorResponse(400);
    const std::pair<const char*, const char*> fields[] = {
        {"name", "label"}, {"instruction", "instruction"}, {"symbol", "symbol"}, {"enabled", "enabled"}};
    for (const auto& [key, field] : fields) {
        const QJsonValue value = body->value(QString::fromLatin1(key));
        if (value.isUndefined() || value.isNull())
            continue;
        const bool ofItsType = qstrcmp(key, "enabled") == 0 ? value.isBool() : value.isString();
        if (!ofItsType)
            return errorResponse(400);
        action->insert(QString::fromLatin1(field), value);
    }
    const QJsonObject changed = *action;
    data.userActions = actions;
    return jsonResponse(changed);
}

QHttpServerResponse reorderUserActions(DevUserData& data, const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    if (!body || !isStringList(body->value(QStringLiteral("ids"))))
        return errorResponse(400);
    QList<QJsonObject> ordered;
    QList<QJsonObject> rest = data.actions();
    for (const QJsonValue& id : body->value(QStringLiteral("ids")).toArray()) {
        const auto action = findById(rest, id.toString());
        if (action == rest.end())
            return errorResponse(404);
        ordered.append(*action);
        rest.erase(action);
    }
    data.userActions = ordered + rest; // entries the order leaves out keep their place at the end
    return noContent();
}

QHttpServerResponse updateDictation(DevUserData& data, const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    if (!body)
        return errorResponse(400);
    const QJsonValue vocabulary = body->value(QStringLiteral("vocabulary"));
    const QJsonValue style = body->value(QStringLiteral("style"));
    const QJsonValue instruction = body->value(QStringLiteral("customInstruction"));
    const bool knownStyle = std::any_of(data.styles.begin(), data.styles.end(), [&style](const QJsonValue& entry) {
        return entry.toObject().value(QStringLiteral("id")) == style;
    });
    if ((!vocabulary.isUndefined() && !isStringList(vocabulary)) || (!style.isUndefined() && !knownStyle)
        || !(instruction.isUndefined() || instruction.isNull() || instruction.isString()))
        return errorResponse(400);
    if (!vocabulary.isUndefined())
        data.vocabulary = vocabulary.toVariant().toStringList();
    if (!style.isUndefined())
        data.style = style.toString();
    if (instruction.isNull())
        data.customInstruction.reset();
    else if (instruction.isString())
        data.customInstruction = instruction.toString();
    return jsonResponse(dictationBody(data));
}

// A deterministic stand-in for the model: the text with what was asked of it in brackets.
QHttpServerResponse edit(const DevUserData& data, const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    if (!body || !body->value(QStringLiteral("text")).isString())
        return errorResponse(400);
    QString what = body->value(QStringLiteral("instruction")).toString();
    if (const QJsonValue action = body->value(QStringLiteral("action")); action.isString()) {
        if (!data.catalogueEntry(action.toString()))
            return errorResponse(404);
        what = action.toString();
        const QString language =
            body->value(QStringLiteral("params")).toObject().value(QStringLiteral("targetLanguage")).toString();
        if (!language.isEmpty())
            what += u' ' + language;
    } else if (const QJsonValue actionId = body->value(QStringLiteral("actionId")); actionId.isString()) {
        QList<QJsonObject> actions = data.actions();
        const auto found = findById(actions, actionId.toString());
        if (found == actions.end())
            return errorResponse(404);
        what = found->value(QStringLiteral("label")).toString();
    }
    const QString text = body->value(QStringLiteral("text")).toString();
    return jsonResponse({{QStringLiteral("text"), QStringLiteral("%1 [%2]").arg(text, what)}});
}

} // namespace

void addAccountRoutes(DevServer& server, QHttpServer& http)
{
    DevState& state = server.state();
    addV1Route(server, http, QStringLiteral("/v1/me"), Method::Get, [&state](const QHttpServerRequest&) {
        return jsonResponse(meBody(state.accounts.front(), state.userData));
    });
    addV1Route(server, http, QStringLiteral("/v1/me/settings"), Method::Patch,
               [&state](const QHttpServerRequest& request) {
                   static const QStringList retentions = {
                       QStringLiteral("never"), QStringLiteral("week"), QStringLiteral("month"),
                       QStringLiteral("year"), QStringLiteral("forever")};
                   const QString retention =
                       jsonBody(request).value_or(QJsonObject()).value(QStringLiteral("historyRetention")).toString();
                   if (!retentions.contains(retention))
                       return errorResponse(400);
                   state.userData.historyRetention = retention;
                   return jsonResponse({{QStringLiteral("historyRetention"), retention}});
               });
    addV1Route(server, http, QStringLiteral("/v1/actions"), Method::Get, [&state](const QHttpServerRequest&) {
        return jsonResponse({{QStringLiteral("actions"), state.userData.builtinActions}});
    });

    addV1Route(server, http, QStringLiteral("/v1/me/actions"), Method::Get, [&state](const QHttpServerRequest&) {
        QJsonArray actions;
        for (const QJsonObject& action : state.userData.actions())
            actions.append(action);
        return jsonResponse({{QStringLiteral("actions"), actions}});
    });
    addV1Route(server, http, QStringLiteral("/v1/me/actions"), Method::Post,
               [&state](const QHttpServerRequest& request) { return createUserAction(state.userData, request); });
    addV1Route(server, http, QStringLiteral("/v1/me/actions/order"), Method::Put,
               [&state](const QHttpServerRequest& request) { return reorderUserActions(state.userData, request); });
    addV1Route(server, http, QStringLiteral("/v1/me/actions/<arg>"), Method::Patch,
               [&state](const QString& id, const QHttpServerRequest& request) {
                   return updateUserAction(state.userData, id, request);
               });
    addV1Route(server, http, QStringLiteral("/v1/me/actions/<arg>"), Method::Delete,
               [&state](const QString& id, const QHttpServerRequest&) {
                   QList<QJsonObject> actions = state.userData.actions();
                   const auto action = findById(actions, id);
                   if (action == actions.end())
                       return errorResponse(404);
                   actions.erase(action);
                   state.userData.userActions = actions;
                   return noContent();
               });

    addV1Route(server, http, QStringLiteral("/v1/me/dictation"), Method::Get, [&state](const QHttpServerRequest&) {
        return jsonResponse(dictationBody(state.userData));
    });
    addV1Route(server, http, QStringLiteral("/v1/me/dictation"), Method::Patch,
               [&state](const QHttpServerRequest& request) { return updateDictation(state.userData, request); });

    addV1Route(server, http, QStringLiteral("/v1/ai/edit"), Method::Post,
               [&state](const QHttpServerRequest& request) { return edit(state.userData, request); });
}

} // namespace ondrila
