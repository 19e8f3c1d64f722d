#include "devserver/v1_route.h"

#include "devserver/dev_answers.h"
#include "devserver/dev_server.h"

#include <QJsonDocument>

namespace ondrila {
namespace {

using StatusCode = QHttpServerResponder::StatusCode;

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    default: return QStringLiteral("OTHER");
    }
}

// Logs the request and gives the 401 answer when its token is not accepted.
std::optional<QHttpServerResponse> admit(DevServer& server, const QHttpServerRequest& request)
{
    DevRequest logged;
    logged.method = methodName(request.method());
    logged.path = request.url().path(QUrl::FullyEncoded); // as sent: an encoded "/" stays "%2F"
    logged.query = QUrlQuery(request.url());
    logged.authorization = request.value("Authorization");
    logged.contentType = request.value("Content-Type");
    logged.body = request.body();
    logged.bodyBytes = logged.body.size();
    server.recordRequest(logged);
    if (!server.acceptsAuthorization(logged.authorization))
        return errorResponse(401);
    return std::nullopt;
}

} // namespace

void addV1Route(DevServer& server, QHttpServer& http, const QString& path,
                QHttpServerRequest::Method method, V1Handler handler)
{
    http.route(path, method, [&server, handler](const QHttpServerRequest& request) {
        if (std::optional<QHttpServerResponse> refusal = admit(server, request))
            return std::move(*refusal);
        return handler(request);
    });
}

void addV1Route(DevServer& server, QHttpServer& http, const QString& path,
                QHttpServerRequest::Method method, V1IdHandler handler)
{
    http.route(path, method, [&server, handler](const QString& id, const QHttpServerRequest& request) {
        if (std::optional<QHttpServerResponse> refusal = admit(server, request))
            return std::move(*refusal);
        return handler(id, request);
    });
}

QHttpServerResponse errorResponse(int status)
{
    return jsonResponse({{QStringLiteral("error"), standardError(status)}}, status);
}

QHttpServerResponse jsonResponse(const QJsonObject& body, int status)
{
    return QHttpServerResponse(body, static_cast<StatusCode>(status));
}

QHttpServerResponse noContent()
{
    return QHttpServerResponse(StatusCode::NoContent);
}

std::optional<QJsonObject> jsonBody(const QHttpServerRequest& request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace ondrila
