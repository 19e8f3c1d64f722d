#include "core/api/streamed_upload.h"

#include "core/api/api_error.h"
#include "core/api/curl_upload.h"
#include "core/api/moment.h"
#include "core/api/upload_body.h"
#include "core/async/serial_worker.h"
#include "core/logging/log_categories.h"

#include <curl/curl.h>

namespace ondrila {
namespace {

QString formatMs(std::optional<double> milliseconds)
{
    return milliseconds ? QString::number(*milliseconds, 'f', 0) : QStringLiteral("-");
}

// Feeds the audio into the body until it ends or the body stops taking it.
QCoro::Task<void> feedBody(std::shared_ptr<Channel<QByteArray>> audio,
                           std::shared_ptr<UploadBody> body,
                           std::shared_ptr<UploadControl> control, std::shared_ptr<Moment> moment,
                           std::stop_token callerStop, std::stop_token stop)
{
    try {
        while (std::optional<QByteArray> chunk = co_await audio->next(stop)) {
            if (body->state() != UploadBody::State::open)
                break;
            body->append(std::move(*chunk));
            control->wake();
        }
    } catch (...) {
        body->cancel(); // the recording failed: the transfer ends without a whole body
    }
    if (callerStop.stop_requested())
        body->cancel();
    else
        body->finish();
    control->wake();
    moment->setNow();
}

bool isSuccess(std::optional<int> status)
{
    return status && *status >= 200 && *status <= 299;
}

} // namespace

QCoro::Task<QByteArray> StreamedUpload::run(HttpRequest request,
                                            std::shared_ptr<Channel<QByteArray>> audio,
                                            APITimeouts timeouts, std::stop_token stop)
{
    auto body = std::make_shared<UploadBody>();
    auto control = std::make_shared<UploadControl>();
    auto moment = std::make_shared<Moment>();
    body->open();

    std::stop_source feederStop;
    std::stop_callback forwardStop(stop, [&feederStop, control] {
        feederStop.request_stop();
        control->stop();
    });
    QCoro::Task<void> feeder =
        feedBody(std::move(audio), body, control, moment, stop, feederStop.get_token());

    SerialWorker worker(QStringLiteral("com.ondrila.app.upload-body"), "ondrila-upload");
    auto job = [request, body, control, timeouts, ended = worker.stopToken()] {
        const std::stop_callback stopWithTheWorker(ended, [&control] { control->stop(); });
        return runCurlUpload(request, *body, *control, timeouts);
    };
    const UploadOutcome outcome = co_await worker.run(std::move(job));
    feederStop.request_stop();
    co_await feeder;

    if (stop.stop_requested())
        throw APIError::cancelled();

    const UploadTiming& timing = outcome.timing;
    qCInfo(lcLatency, "transcribe connection: reused=%s protocol=%s connectMs=%s tlsMs=%s totalMs=%s",
           timing.reused ? "true" : "false", qUtf8Printable(timing.protocol), qUtf8Printable(formatMs(timing.connectMs)),
           qUtf8Printable(formatMs(timing.tlsMs)), qUtf8Printable(formatMs(timing.totalMs)));
    if (const std::optional<qint64> elapsed = moment->elapsedMs()) {
        qCInfo(lcLatency, "transcribe after speech: %lld ms, status %d, server %s",
               static_cast<long long>(*elapsed), outcome.status.value_or(0),
               qUtf8Printable(outcome.serverTiming.value_or(QStringLiteral("-"))));
    }

    if (outcome.status && !isSuccess(outcome.status))
        throw APIError::fromStatus(*outcome.status, APIErrorBody::decode(outcome.body), outcome.retryAfter);
    switch (outcome.ending) {
    case UploadEnding::stopped:
        throw APIError::cancelled();
    case UploadEnding::stalled:
        throw APIError::transport(NetworkErrorCode::networkConnectionLost,
                                  QStringLiteral("The upload stalled."));
    case UploadEnding::idle:
        throw APIError::transport(NetworkErrorCode::timedOut, QStringLiteral("The request timed out."));
    case UploadEnding::noAnswer:
        throw APIError::transport(NetworkErrorCode::timedOut, QStringLiteral("No transcript came back."));
    case UploadEnding::completed:
        break;
    }
    if (outcome.result != CURLE_OK) {
        const NetworkErrorCode code =
            adjustedForReachability(networkErrorCodeFromCurl(outcome.result), networkIsDown());
        throw APIError::transport(code, outcome.errorText);
    }
    if (!outcome.status)
        throw APIError::transport(std::nullopt, QStringLiteral("The server sent no response."));
    co_return outcome.body;
}

} // namespace ondrila
