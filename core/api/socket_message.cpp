#include "core/api/socket_message.h"

#include <limits>

namespace ondrila {

SocketMessage SocketMessage::fromJson(const JsonReader& reader)
{
    const QString type = reader.requiredString(QStringLiteral("type"));
    if (type == u"result")
        return {TranscribeResponse::fromJson(reader.requiredObject(QStringLiteral("result")))};
    if (type == u"error") {
        const qint64 status = reader.requiredInteger(QStringLiteral("status"));
        if (status < std::numeric_limits<int>::min() || status > std::numeric_limits<int>::max())
            throw JsonDecodingError(reader.path(QStringLiteral("status")),
                                    QStringLiteral("integer out of range"));
        return {Error{
            .status = static_cast<int>(status),
            .body = {.error = APIErrorBody::Inner::fromJson(
                         reader.requiredObject(QStringLiteral("error")))},
        }};
    }
    // The received type is not repeated: it is the server's text.
    throw JsonDecodingError(reader.path(QStringLiteral("type")),
                            QStringLiteral("unknown message type"));
}

SocketMessage SocketMessage::decode(const QByteArray& utf8)
{
    return fromJson(JsonReader::fromBytes(utf8));
}

} // namespace ondrila
