#pragma once

#include "core/api/api_timeouts.h"
#include "core/api/http_request.h"
#include "core/api/transcribe_response.h"
#include "core/async/channel.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <stop_token>

namespace ondrila {

// The transcription socket never opened; `status` is the handshake's HTTP status when there
// was one.
struct SocketUnavailable {
    std::optional<int> status;
};

// One transcription over the web socket: every audio chunk goes up as one binary frame as it
// arrives (frames sent before the handshake has finished are held, not lost), then the text
// frame {"type":"end"}; the server answers with one result or error message.
class WebSocketTranscriber {
public:
    // `request` is the authorized socket request. Throws APIError, or SocketUnavailable when the
    // socket never opened for a reason other than 401 (which is `unauthorized`). The socket is
    // closed with 1000 after a result and 1001 after a failure or a stop.
    static QCoro::Task<TranscribeResponse> run(HttpRequest request,
                                               std::shared_ptr<Channel<QByteArray>> audio,
                                               APITimeouts timeouts, std::stop_token stop);

    // The text that ends the audio.
    static QString endMessage() { return QStringLiteral(R"({"type":"end"})"); }
};

} // namespace ondrila
