#pragma once

#include "core/api/api_timeouts.h"
#include "core/api/http_request.h"
#include "core/api/upload_body.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>

namespace ondrila {

// What the main thread and the upload thread share besides the body.
class UploadControl {
public:
    // The transfer's multi handle while it runs (a CURLM*), so that wake() can reach it.
    void attach(void* multi);
    void detach() { attach(nullptr); }

    // Wakes the upload thread to look at the body or the stop flag.
    void wake();
    void stop();
    bool stopped() const { return stopped_; }

private:
    std::mutex mutex_;
    void* multi_ = nullptr;
    std::atomic<bool> stopped_ = false;
};

// How the transfer loop ended: on its own (see `result`), or by one of our limits.
enum class UploadEnding { completed, stopped, stalled, idle, noAnswer };

struct UploadTiming {
    bool reused = false;
    QString protocol = QStringLiteral("-");
    std::optional<double> connectMs;
    std::optional<double> tlsMs;
    std::optional<double> totalMs;
};

// Everything known when the transfer ended.
struct UploadOutcome {
    UploadEnding ending = UploadEnding::completed;
    int result = 0; // CURLcode
    QString errorText;
    std::optional<int> status;
    std::optional<QString> retryAfter;
    std::optional<QString> serverTiming;
    QByteArray body;
    UploadTiming timing;
};

// Runs one chunked POST of `body` with libcurl on the calling thread until the answer is in,
// `control` stops it, or the body stalls, idles or waits too long for its answer.
UploadOutcome runCurlUpload(const HttpRequest& request, UploadBody& body, UploadControl& control,
                            const APITimeouts& timeouts);

} // namespace ondrila
