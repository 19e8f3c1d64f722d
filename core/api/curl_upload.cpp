#include "core/api/curl_upload.h"

#include "core/api/curl_library.h"

#include <cstring>

namespace ondrila {
namespace {

// The state the curl callbacks work on; all on the upload thread.
struct Transfer {
    UploadBody& body;
    UploadControl& control;
    UploadOutcome outcome;
    bool paused = false;
    std::optional<UploadBody::Clock::time_point> bodyEnded;
};

size_t readBody(char* buffer, size_t size, size_t count, void* userData)
{
    auto* transfer = static_cast<Transfer*>(userData);
    UploadBody::Read read = transfer->body.take(static_cast<qsizetype>(size * count));
    if (!read.bytes.isEmpty()) {
        memcpy(buffer, read.bytes.constData(), read.bytes.size());
        return read.bytes.size();
    }
    if (read.ended) {
        if (!transfer->bodyEnded)
            transfer->bodyEnded = UploadBody::Clock::now();
        return 0;
    }
    transfer->paused = true;
    return CURL_READFUNC_PAUSE;
}

size_t writeResponse(char* data, size_t size, size_t count, void* userData)
{
    auto* transfer = static_cast<Transfer*>(userData);
    transfer->outcome.body.append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

std::optional<int> statusOfLine(QByteArrayView line)
{
    if (!line.startsWith("HTTP/"))
        return std::nullopt;
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    bool ok = false;
    const int status = parts.value(1).toInt(&ok);
    return ok ? std::optional(status) : std::nullopt;
}

size_t readHeader(char* data, size_t size, size_t count, void* userData)
{
    auto* transfer = static_cast<Transfer*>(userData);
    UploadOutcome& outcome = transfer->outcome;
    const QByteArrayView line = QByteArrayView(data, static_cast<qsizetype>(size * count)).trimmed();
    if (const std::optional<int> status = statusOfLine(line)) {
        // A new answer (after an interim 1xx) starts afresh.
        outcome.status = status;
        outcome.retryAfter.reset();
        outcome.serverTiming.reset();
        return size * count;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) {
        const QByteArrayView name = line.first(colon).trimmed();
        const QString value = QString::fromLatin1(line.sliced(colon + 1).trimmed());
        if (name.compare("Retry-After", Qt::CaseInsensitive) == 0)
            outcome.retryAfter = value;
        else if (name.compare("Server-Timing", Qt::CaseInsensitive) == 0)
            outcome.serverTiming = value;
    } else if (line.isEmpty() && outcome.status >= 300) {
        // An error answer while audio still flows: send no more of it.
        transfer->body.cancel();
    }
    return size * count;
}

std::optional<double> millisecondsBetween(curl_off_t start, curl_off_t end)
{
    if (start <= 0 || end <= 0 || end < start)
        return std::nullopt;
    return static_cast<double>(end - start) / 1000.0;
}

UploadTiming timingOf(const CurlLibrary& curl, CURL* easy)
{
    UploadTiming timing;
    long connects = 0;
    curl.easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
    timing.reused = connects == 0;
    long version = 0;
    curl.easy_getinfo(easy, CURLINFO_HTTP_VERSION, &version);
    switch (version) {
    case CURL_HTTP_VERSION_1_0:
        timing.protocol = QStringLiteral("http/1.0");
        break;
    case CURL_HTTP_VERSION_1_1:
        timing.protocol = QStringLiteral("http/1.1");
        break;
    case CURL_HTTP_VERSION_2_0:
        timing.protocol = QStringLiteral("h2");
        break;
    case CURL_HTTP_VERSION_3:
        timing.protocol = QStringLiteral("h3");
        break;
    default:
        break;
    }
    curl_off_t nameLookup = 0, connect = 0, appConnect = 0, total = 0;
    curl.easy_getinfo(easy, CURLINFO_NAMELOOKUP_TIME_T, &nameLookup);
    curl.easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect);
    curl.easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &appConnect);
    curl.easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &total);
    // Times are microseconds from the start; name lookup of a numeric host can take 0.
    timing.connectMs = connect > 0 ? std::optional(static_cast<double>(connect - nameLookup) / 1000.0)
                                   : std::nullopt;
    timing.tlsMs = millisecondsBetween(connect, appConnect);
    timing.totalMs = total > 0 ? std::optional(static_cast<double>(total) / 1000.0) : std::nullopt;
    return timing;
}

struct Handles {
    explicit Handles(const CurlLibrary& library)
        : curl(library)
    {
    }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;

    ~Handles()
    {
        curl.multi_remove_handle(multi, easy);
        curl.easy_cleanup(easy);
        curl.multi_cleanup(multi);
        curl.slist_free_all(headers);
    }

    const CurlLibrary& curl;
    CURLM* multi = curl.multi_init();
    CURL* easy = curl.easy_init();
    curl_slist* headers = nullptr;
};

} // namespace

void UploadControl::attach(void* multi)
{
    std::lock_guard lock(mutex_);
    multi_ = multi;
}

void UploadControl::wake()
{
    std::lock_guard lock(mutex_);
    if (multi_)
        CurlLibrary::get()->multi_wakeup(static_cast<CURLM*>(multi_)); // attached only once it is loaded
}

void UploadControl::stop()
{
    stopped_ = true;
    wake();
}

UploadOutcome runCurlUpload(const HttpRequest& request, UploadBody& body, UploadControl& control,
                            const APITimeouts& timeouts)
{
    const CurlLibrary* library = CurlLibrary::get();
    if (!library) {
        UploadOutcome failed;
        failed.result = CURLE_FAILED_INIT;
        failed.errorText = CurlLibrary::loadError();
        return failed;
    }
    const CurlLibrary& curl = *library;
    Transfer transfer{.body = body, .control = control, .outcome = {}, .paused = false, .bodyEnded = {}};
    Handles handles(curl);
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.toEncoded();
    for (const auto& [name, value] : request.headers)
        handles.headers = curl.slist_append(handles.headers, (name + ": " + value).constData());
    handles.headers = curl.slist_append(handles.headers, "Transfer-Encoding: chunked");
    handles.headers = curl.slist_append(handles.headers, "Expect:");

    CURL* easy = handles.easy;
    curl.easy_setopt(easy, CURLOPT_URL, url.constData());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_PROXY, ""); // like the rest of the client: no proxy
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, handles.headers);
    curl.easy_setopt(easy, CURLOPT_READFUNCTION, readBody);
    curl.easy_setopt(easy, CURLOPT_READDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeResponse);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.requestIdle.count()));
    curl.multi_add_handle(handles.multi, easy);
    control.attach(handles.multi);

    UploadOutcome& outcome = transfer.outcome;
    for (;;) {
        int running = 0;
        curl.multi_perform(handles.multi, &running);
        int queued = 0;
        if (CURLMsg* message = curl.multi_info_read(handles.multi, &queued);
            message && message->msg == CURLMSG_DONE) {
            outcome.result = message->data.result;
            break;
        }
        const auto now = UploadBody::Clock::now();
        if (control.stopped()) {
            body.cancel();
            outcome.ending = UploadEnding::stopped;
            break;
        }
        if (body.stalled(timeouts.uploadStall, now)) {
            body.fail();
            outcome.ending = UploadEnding::stalled;
            break;
        }
        if (body.idle(timeouts.requestIdle, now)) {
            body.fail();
            outcome.ending = UploadEnding::idle;
            break;
        }
        if (transfer.bodyEnded && now - *transfer.bodyEnded >= timeouts.answerWait) {
            outcome.ending = UploadEnding::noAnswer;
            break;
        }
        if (transfer.paused && (body.pendingBytes() > 0 || body.state() == UploadBody::State::closed
                                || body.state() == UploadBody::State::failed)) {
            transfer.paused = false;
            curl.easy_pause(easy, CURLPAUSE_CONT);
            continue;
        }
        // Polled every 5 ms so that a stall is seen on time; new audio and a stop wake it at once.
        curl.multi_poll(handles.multi, nullptr, 0, 5, nullptr);
    }
    control.detach();
    outcome.errorText = QString::fromUtf8(errorText);
    if (outcome.errorText.isEmpty())
        outcome.errorText = QString::fromUtf8(curl.easy_strerror(static_cast<CURLcode>(outcome.result)));
    outcome.timing = timingOf(curl, easy);
    return outcome;
}

} // namespace ondrila
