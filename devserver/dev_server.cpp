#include "devserver/dev_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include <memory>

namespace ondrila {

using StatusCode = QHttpServerResponder::StatusCode;

DevServer::DevServer()
{
    addRoutes();
}

DevServer::ListenResult DevServer::listen(quint16 port)
{
    // Our own QTcpServer rather than QHttpServer::listen, which reports no reason for a failure.
    auto tcpServer = std::make_unique<QTcpServer>();
    if (!tcpServer->listen(QHostAddress::LocalHost, port))
        return {.port = 0, .error = tcpServer->errorString()};
    const quint16 listeningPort = tcpServer->serverPort();
    m_http.bind(tcpServer.release()); // takes ownership
    return {.port = listeningPort, .error = {}};
}

void DevServer::addRoutes()
{
    m_http.route(QStringLiteral("/healthz"), QHttpServerRequest::Method::Get, [] {
        return QHttpServerResponse(QJsonObject{{QStringLiteral("ok"), true}});
    });

    m_http.setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        const QJsonObject body{{QStringLiteral("error"), QStringLiteral("not_found")}};
        responder.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
                        StatusCode::NotFound);
    });
}

} // namespace ondrila
