#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace ondrila {

// One HTTP/1.1 answer as the front listener writes it.
struct HttpReply {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> fields; // in order; Content-Length is added by whole()
    QByteArray body;

    void addField(const QByteArray& name, const QByteArray& value) { fields.append({name, value}); }

    // Status line and fields, ending in the blank line.
    QByteArray head() const;
    // The head with Content-Length (none for 204), then the body.
    QByteArray whole() const;
};

// "Not Found" for 404; "Unknown" for a status this server never names.
QByteArray reasonPhrase(int status);

// One chunk of a chunked body; an empty `data` gives nothing (it would end the body).
QByteArray httpChunk(const QByteArray& data);
// The chunk that ends a chunked body.
QByteArray httpLastChunk();

} // namespace ondrila
