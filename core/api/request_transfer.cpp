#include "core/api/request_transfer.h"

#include <QNetworkRequest>

namespace ondrila {
namespace {

QNetworkReply* start(QNetworkAccessManager& manager, const HttpRequest& request)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(static_cast<int>(request.idleTimeout.count()));
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (request.body)
        return manager.sendCustomRequest(networkRequest, request.method, *request.body);
    return manager.sendCustomRequest(networkRequest, request.method);
}

APIError timedOut()
{
    return APIError::transport(NetworkErrorCode::timedOut, QStringLiteral("The request timed out."));
}

} // namespace

RequestTransfer::RequestTransfer(QNetworkAccessManager& manager, const HttpRequest& request,
                                 std::chrono::milliseconds totalLimit, std::stop_token stop)
    : stop_(std::move(stop))
    , reply_(start(manager, request))
{
    QNetworkReply* reply = reply_.get();
    totalTimer_.setSingleShot(true);
    QObject::connect(&totalTimer_, &QTimer::timeout, reply, [this, reply] {
        totalLimitReached_ = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &totalTimer_, &QTimer::stop);
    totalTimer_.start(totalLimit);
    // The stop may come from any thread: the abort runs on the reply's thread.
    stopCallback_ = std::make_unique<StopCallback>(stop_, [reply] {
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
}

RequestTransfer::~RequestTransfer()
{
    stopCallback_.reset();
    if (reply_->isRunning())
        reply_->abort();
}

int RequestTransfer::status() const
{
    return reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

std::optional<QString> RequestTransfer::header(const QByteArray& name) const
{
    if (!reply_->hasRawHeader(name))
        return std::nullopt;
    return QString::fromLatin1(reply_->rawHeader(name));
}

HttpHeaders RequestTransfer::headers() const
{
    HttpHeaders headers;
    for (const auto& [name, value] : reply_->rawHeaderPairs())
        headers.append({name, value});
    return headers;
}

APIError RequestTransfer::failure() const
{
    if (stop_.stop_requested())
        return APIError::cancelled();
    if (totalLimitReached_)
        return timedOut();
    const QNetworkReply::NetworkError error = reply_->error();
    // Nothing else of ours aborts a reply: a cancelled one ran into Qt's idle limit.
    if (error == QNetworkReply::OperationCanceledError)
        return timedOut();
    const NetworkErrorCode code = adjustedForReachability(networkErrorCode(error), networkIsDown());
    return APIError::transport(code, reply_->errorString());
}

} // namespace ondrila
