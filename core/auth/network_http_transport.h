#pragma once

#include "core/auth/http_transport.h"

#include <QNetworkAccessManager>

namespace ondrila {

// HttpTransport over Qt Network on the calling (main) thread; a request may take 60 s at most.
class NetworkHttpTransport final : public HttpTransport {
public:
    NetworkHttpTransport();

    QCoro::Task<HttpTransport::Answer> send(HttpRequest request) override;

private:
    QNetworkAccessManager network_;
};

} // namespace ondrila
