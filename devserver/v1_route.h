#pragma once

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace ondrila {

class DevServer;

using V1Handler = std::function<QHttpServerResponse(const QHttpServerRequest&)>;
using V1IdHandler = std::function<QHttpServerResponse(const QString& id, const QHttpServerRequest&)>;

// Adds a v1 route to the plain routes: each request is logged in DevServer::requests() and
// refused with 401 unless it carries an accepted bearer token; then `handler` answers.
void addV1Route(DevServer& server, QHttpServer& http, const QString& path,
                QHttpServerRequest::Method method, V1Handler handler);
// The same for a path ending in "<arg>": one path segment, handed to `handler` decoded.
void addV1Route(DevServer& server, QHttpServer& http, const QString& path,
                QHttpServerRequest::Method method, V1IdHandler handler);

// {"error": {"code", "message"}} with the standard texts of `status`.
QHttpServerResponse errorResponse(int status);
QHttpServerResponse jsonResponse(const QJsonObject& body, int status = 200);
QHttpServerResponse noContent();

// The request body as one JSON object; none when it is not one.
std::optional<QJsonObject> jsonBody(const QHttpServerRequest& request);

} // namespace ondrila
