#pragma once

#include "core/api/api_error.h"
#include "core/api/http_request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace ondrila {

// One request handed to Qt Network on the calling (main) thread. The reply is aborted when a
// stop is requested, when the whole exchange outlasts `totalLimit`, or when the transfer is
// destroyed first. Await `reply()` for its end.
class RequestTransfer {
public:
    RequestTransfer(QNetworkAccessManager& manager, const HttpRequest& request,
                    std::chrono::milliseconds totalLimit, std::stop_token stop);
    ~RequestTransfer();

    RequestTransfer(const RequestTransfer&) = delete;
    RequestTransfer& operator=(const RequestTransfer&) = delete;

    QNetworkReply* reply() const { return reply_.get(); }

    // The HTTP status, 0 while (or when) no HTTP answer has come.
    int status() const;
    std::optional<QString> header(const QByteArray& name) const;
    HttpHeaders headers() const;

    // The error of a reply that ended without an HTTP answer: cancelled after a stop, timed out
    // after a limit, else the network failure.
    APIError failure() const;

private:
    struct DeleteLater {
        void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
    };
    using StopCallback = std::stop_callback<std::function<void()>>;

    std::stop_token stop_;
    std::unique_ptr<QNetworkReply, DeleteLater> reply_;
    QTimer totalTimer_;
    bool totalLimitReached_ = false;
    std::unique_ptr<StopCallback> stopCallback_;
};

} // namespace ondrila
