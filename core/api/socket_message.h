#pragma once

#include "core/api/api_error_body.h"
#include "core/api/transcribe_response.h"

#include <QByteArray>

#include <variant>

namespace ondrila {

// One JSON text message the server sends down the transcription socket.
struct SocketMessage {
    struct Error {
        int status = 0;
        APIErrorBody body;

        friend bool operator==(const Error&, const Error&) = default;
    };

    std::variant<TranscribeResponse, Error> value;

    // {"type":"result","result":{…}} or {"type":"error","status":402,"error":{…}}; any other
    // "type" (compared exactly) fails with JsonDecodingError.
    static SocketMessage fromJson(const JsonReader& reader);
    static SocketMessage decode(const QByteArray& utf8);

    friend bool operator==(const SocketMessage&, const SocketMessage&) = default;
};

} // namespace ondrila
