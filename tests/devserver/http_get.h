#pragma once

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace ondrila {

struct HttpAnswer {
    int status = 0;
    QString contentType;
    QJsonObject json;
};

// One GET straight to a local server (no proxy), answered or failed within ten seconds.
inline QCoro::Task<HttpAnswer> httpGet(const QUrl& url)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setTransferTimeout(10'000);
    std::unique_ptr<QNetworkReply> reply(co_await manager.get(request));
    co_return HttpAnswer{
        .status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        .contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString(),
        .json = QJsonDocument::fromJson(reply->readAll()).object(),
    };
}

inline QUrl localUrl(quint16 port, const QString& path)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

} // namespace ondrila
