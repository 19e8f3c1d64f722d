#pragma once

#include "devserver/dev_server.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace ondrila {

struct JsonAnswer {
    int status = 0;
    QJsonObject json;
};

// One request with a JSON body to the development server on `port`, with the seeded token when
// `authorized`, answered or failed within ten seconds.
inline QCoro::Task<JsonAnswer> jsonExchange(quint16 port, QByteArray method, QString path, QByteArray body,
                                            bool authorized = true)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    request.setTransferTimeout(10'000);
    if (authorized)
        request.setRawHeader("Authorization", "Bearer " + DevServer::seededToken().toUtf8());
    if (!body.isEmpty())
        request.setRawHeader("Content-Type", "application/json");
    std::unique_ptr<QNetworkReply> reply(co_await manager.sendCustomRequest(request, method, body));
    co_return JsonAnswer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                         QJsonDocument::fromJson(reply->readAll()).object()};
}

// The same, waited for.
inline JsonAnswer jsonCall(quint16 port, const char* method, const QString& path, const QByteArray& body = {},
                           bool authorized = true)
{
    return QCoro::waitFor(jsonExchange(port, method, path, body, authorized));
}

} // namespace ondrila
