#include "devserver/history_routes.h"

#include "devserver/dev_server.h"
#include "devserver/v1_route.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrlQuery>

#include <algorithm>

namespace ondrila {
namespace {

using Method = QHttpServerRequest::Method;

constexpr qint64 kMaxPageSize = 200;

QHttpServerResponse page(const DevUserData& data, const QHttpServerRequest& request)
{
    const QUrlQuery query = request.query();
    bool validLimit = false;
    const qint64 limit = query.queryItemValue(QStringLiteral("limit")).toLongLong(&validLimit);
    if (!validLimit || limit < 1 || limit > kMaxPageSize)
        return errorResponse(400);

    qsizetype start = 0;
    if (query.hasQueryItem(QStringLiteral("before"))) {
        const QString before = query.queryItemValue(QStringLiteral("before"), QUrl::FullyDecoded);
        const auto cursor = std::find_if(data.history.begin(), data.history.end(), [&before](const QJsonObject& item) {
            return item.value(QStringLiteral("id")).toString() == before;
        });
        if (cursor == data.history.end())
            return errorResponse(400);
        start = std::distance(data.history.begin(), cursor) + 1;
    }

    QJsonArray items;
    const qsizetype end = std::min(data.history.size(), start + static_cast<qsizetype>(limit));
    for (qsizetype index = start; index < end; ++index)
        items.append(data.history.at(index));
    QJsonObject body{{QStringLiteral("items"), items}};
    if (end < data.history.size())
        body.insert(QStringLiteral("nextBefore"), data.history.at(end - 1).value(QStringLiteral("id")));
    return jsonResponse(body);
}

QHttpServerResponse record(DevUserData& data, const QHttpServerRequest& request)
{
    const std::optional<QJsonObject> body = jsonBody(request);
    static const QStringList kinds = {QStringLiteral("dictate"), QStringLiteral("edit"), QStringLiteral("ask")};
    if (!body || !kinds.contains(body->value(QStringLiteral("kind")).toString())
        || !body->value(QStringLiteral("output")).isString() || !body->value(QStringLiteral("words")).isDouble()
        || !body->value(QStringLiteral("audioMs")).isDouble())
        return errorResponse(400);

    const qint64 words = body->value(QStringLiteral("words")).toInteger();
    data.wordsThisPeriod += words;
    data.totalWords += words;
    data.totalAudioMs += body->value(QStringLiteral("audioMs")).toInteger();
    if (data.historyRetention == u"never")
        return noContent();

    QJsonObject item{{QStringLiteral("id"), data.newId(QStringLiteral("h"))},
                     {QStringLiteral("kind"), body->value(QStringLiteral("kind"))},
                     {QStringLiteral("output"), body->value(QStringLiteral("output"))},
                     {QStringLiteral("words"), words},
                     {QStringLiteral("audioMs"), body->value(QStringLiteral("audioMs")).toInteger()},
                     {QStringLiteral("createdAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    for (const QString& key : {QStringLiteral("actionName"), QStringLiteral("app")}) {
        if (body->value(key).isString())
            item.insert(key, body->value(key));
    }
    data.history.prepend(item);
    return noContent();
}

} // namespace

void addHistoryRoutes(DevServer& server, QHttpServer& http)
{
    DevUserData& data = server.state().userData;
    addV1Route(server, http, QStringLiteral("/v1/me/history"), Method::Get,
               [&data](const QHttpServerRequest& request) { return page(data, request); });
    addV1Route(server, http, QStringLiteral("/v1/me/history"), Method::Post,
               [&data](const QHttpServerRequest& request) { return record(data, request); });
    addV1Route(server, http, QStringLiteral("/v1/me/history"), Method::Delete, [&data](const QHttpServerRequest&) {
        data.history.clear();
        return noContent();
    });
    addV1Route(server, http, QStringLiteral("/v1/me/history/<arg>"), Method::Delete,
               [&data](const QString& id, const QHttpServerRequest&) {
                   const qsizetype removed = data.history.removeIf([&id](const QJsonObject& item) {
                       return item.value(QStringLiteral("id")).toString() == id;
                   });
                   return removed == 0 ? errorResponse(404) : noContent();
               });
}

} // namespace ondrila
