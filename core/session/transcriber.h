#pragma once

#include "core/api/api_error.h"
#include "core/api/ondrila_api.h"
#include "core/async/channel.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace ondrila {

// The wait before the whole-clip retry of a failed live transcription; none when the failure is
// not retried.
std::optional<std::chrono::milliseconds> retryDelay(const APIError& error);

// Turns one recording into one transcription: streams the audio to the server while the user
// speaks and keeps a copy of every chunk; after a retryable failure it waits for the recording to
// end and sends the whole clip once more. Keeps no state between calls.
class Transcriber {
public:
    using Sleep = std::function<QCoro::Task<bool>(std::chrono::milliseconds, std::stop_token)>;

    // 0.1 s of 16 kHz mono 16-bit audio: a shorter clip is not sent again.
    static constexpr qsizetype minimumRetryBytes = 3200;

    // `sleep` gives true once the time has passed, false when stopped first.
    Transcriber(OndrilaAPI& api, Sleep sleep);

    // Returns the live response once the audio has ended, or the whole-clip retry's response or
    // error. An error that is not retried, or a clip too short to retry, is thrown unchanged; a
    // stop during the retry's wait throws APIError::cancelled.
    QCoro::Task<TranscribeResponse> transcribe(std::shared_ptr<Channel<QByteArray>> audio,
                                               TranscribeConfig config, std::stop_token stop = {});

private:
    OndrilaAPI& m_api;
    Sleep m_sleep;
};

} // namespace ondrila
