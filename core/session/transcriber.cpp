#include "core/session/transcriber.h"

#include <algorithm>

namespace ondrila {

namespace {

using std::chrono::milliseconds;

// Copies each chunk into the clip, then hands it to the live request; ends the live stream when
// the recording ends or the pump is stopped.
QCoro::Task<> pump(std::shared_ptr<Channel<QByteArray>> input, std::shared_ptr<Channel<QByteArray>> live,
                   std::shared_ptr<QByteArray> clip, std::stop_token stop)
{
    try {
        while (const std::optional<QByteArray> chunk = co_await input->next(stop)) {
            clip->append(*chunk);
            live->send(*chunk);
        }
        live->finish();
    } catch (...) {
        live->finish(std::current_exception());
    }
}

std::optional<milliseconds> retryDelayOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const APIError& error) {
        return retryDelay(error);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::optional<milliseconds> retryDelay(const APIError& error)
{
    switch (error.kind()) {
    case APIError::Kind::transport:
        return milliseconds(300);
    case APIError::Kind::server:
        if (error.status() >= 500)
            return milliseconds(500);
        return std::nullopt;
    case APIError::Kind::upstream: {
        const double seconds = std::min(error.retryAfter().value_or(0.5), 2.0);
        if (seconds <= 0)
            return milliseconds(0);
        return milliseconds(qRound64(seconds * 1000));
    }
    case APIError::Kind::unauthorized:
        return milliseconds(0);
    case APIError::Kind::badRequest:
    case APIError::Kind::quotaExceeded:
    case APIError::Kind::decoding:
    case APIError::Kind::audioTooLarge:
    case APIError::Kind::rateLimited:
    case APIError::Kind::cancelled:
        return std::nullopt;
    }
    return std::nullopt;
}

Transcriber::Transcriber(OndrilaAPI& api, Sleep sleep)
    : m_api(api)
    , m_sleep(std::move(sleep))
{
}

QCoro::Task<TranscribeResponse> Transcriber::transcribe(std::shared_ptr<Channel<QByteArray>> audio,
                                                        TranscribeConfig config, std::stop_token stop)
{
    auto clip = std::make_shared<QByteArray>();
    auto live = Channel<QByteArray>::create();
    std::stop_source pumpStop;
    const std::stop_callback stopPump(stop, [&pumpStop] { pumpStop.request_stop(); });
    QCoro::Task<> pumping = pump(audio, live, clip, pumpStop.get_token());

    std::exception_ptr failure;
    std::optional<TranscribeResponse> response;
    try {
        response = co_await m_api.transcribe(live, config, stop);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_await pumping; // the recording has ended
        TranscribeResponse result = *response;
        co_return result;
    }

    const std::optional<milliseconds> delay = retryDelayOf(failure);
    if (!delay)
        pumpStop.request_stop();
    co_await pumping; // on the retry path: until the user stops the recording
    if (!delay || clip->size() < minimumRetryBytes)
        std::rethrow_exception(failure);

    if (delay->count() > 0) {
        const bool slept = co_await m_sleep(*delay, stop);
        if (!slept)
            throw APIError::cancelled();
    }
    TranscribeResponse retried = co_await m_api.transcribe(*clip, config, stop);
    co_return retried;
}

} // namespace ondrila
