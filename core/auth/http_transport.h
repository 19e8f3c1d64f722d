#pragma once

#include "core/api/http_request.h"

#include <QCoro/QCoroTask>

namespace ondrila {

// Sends one request of the auth clients, once, as it is built. Tests put a recording fake here.
class HttpTransport {
public:
    // What a server answered, whatever the status.
    struct Answer {
        int status = 0;
        HttpHeaders headers;
        QByteArray body;

        std::optional<QByteArray> header(QByteArrayView name) const { return headerValue(headers, name); }
    };

    virtual ~HttpTransport() = default;

    // The answer of any status. A failure before any answer throws AuthError transport with the
    // network layer's own text.
    virtual QCoro::Task<Answer> send(HttpRequest request) = 0;
};

} // namespace ondrila
