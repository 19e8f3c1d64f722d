#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace ondrila {

// The request line and header fields of one HTTP/1.1 request.
struct HttpHead {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> fields; // names as sent, values trimmed

    // The value of the first field called `name` (matched without regard to case); empty when absent.
    QByteArray field(QByteArrayView name) const;
    bool hasToken(QByteArrayView name, QByteArrayView token) const; // comma-separated, any case
    bool chunked() const { return hasToken("Transfer-Encoding", "chunked"); }
    // The Content-Length; 0 when absent, none when it is not a number.
    std::optional<qint64> contentLength() const;
};

// The length of the head at the start of `buffer`, through the blank line; none while it is incomplete.
std::optional<qsizetype> httpHeadLength(const QByteArray& buffer);

// Parses a complete head (as measured by httpHeadLength); none when it is malformed.
std::optional<HttpHead> parseHttpHead(QByteArrayView head);

} // namespace ondrila
