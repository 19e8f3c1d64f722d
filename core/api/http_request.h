#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <optional>

namespace ondrila {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// The value of the first header of that name, matched without regard to case.
std::optional<QByteArray> headerValue(const HttpHeaders& headers, QByteArrayView name);

// One request to the account server, before it is handed to a network stack.
struct HttpRequest {
    QByteArray method;
    QUrl url;
    HttpHeaders headers;
    std::optional<QByteArray> body;
    // No byte moving for this long ends the request.
    std::chrono::milliseconds idleTimeout{60'000};

    // Replaces an earlier header of that name.
    void setHeader(const QByteArray& name, const QByteArray& value);
    std::optional<QByteArray> header(QByteArrayView name) const { return headerValue(headers, name); }
};

// A 2xx answer.
struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
};

} // namespace ondrila
