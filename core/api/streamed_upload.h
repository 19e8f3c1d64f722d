#pragma once

#include "core/api/api_timeouts.h"
#include "core/api/http_request.h"
#include "core/async/channel.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>
#include <stop_token>

namespace ondrila {

// One transcription sent as a POST whose chunked body is the audio while the user speaks. The
// transfer runs on its own thread ("ondrila-upload") with libcurl; audio chunks queue in an
// UploadBody and leave as fast as the network takes them.
class StreamedUpload {
public:
    // `request` is the authorized upload request. Returns the 2xx body; throws APIError. An
    // error answer at any time stops the body at once; a body that the network has not drained
    // for `timeouts.uploadStall` with its 4 MiB buffer full fails as "The upload stalled.".
    static QCoro::Task<QByteArray> run(HttpRequest request,
                                       std::shared_ptr<Channel<QByteArray>> audio,
                                       APITimeouts timeouts, std::stop_token stop);
};

} // namespace ondrila
