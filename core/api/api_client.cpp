#include "core/api/api_client.h"

#include "core/api/http_status.h"
#include "core/api/handshake_status.h"
#include "core/api/request_transfer.h"
#include "core/api/streamed_upload.h"
#include "core/api/web_socket_transcriber.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>

namespace ondrila {
namespace {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

APIClient::APIClient(QUrl baseUrl, std::shared_ptr<TokenProvider> tokens, bool socketEnabled,
                     APITimeouts timeouts, QObject* parent)
    : QObject(parent)
    , baseUrl_(std::move(baseUrl))
    , tokens_(std::move(tokens))
    , timeouts_(timeouts)
    , socketUnavailable_(!socketEnabled)
{
    network_.setAutoDeleteReplies(false);
}

bool APIClient::isSecureOrLoopback(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https" || scheme == u"wss")
        return true;
    return (scheme == u"http" || scheme == u"ws") && isLoopbackHost(url.host());
}

QString APIClient::pathSegment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString APIClient::idSegment(const QString& id)
{
    if (id.isEmpty() || id == u"." || id == u"..")
        throw APIError::decoding(QStringLiteral("Couldn't encode the request: an id must be one path segment"));
    return pathSegment(id);
}

QUrl APIClient::endpoint(const QString& path, const QueryItems& query) const
{
    QUrl url = baseUrl_;
    QString basePath = url.path(QUrl::FullyEncoded);
    if (!basePath.endsWith(u'/'))
        basePath += u'/';
    url.setPath(basePath + path, QUrl::TolerantMode);
    if (!query.isEmpty()) {
        // Every character but the unreserved ones is encoded, so that "+", "&", "=" and "/" in a
        // value reach the server as themselves ("+" would read as a space). The comma is kept:
        // it joins lists such as the languages, and no server reads it as a delimiter.
        QByteArray encoded;
        for (const auto& [key, value] : query) {
            if (!encoded.isEmpty())
                encoded += '&';
            encoded += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value, ",");
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return url;
}

HttpRequest APIClient::makeRequest(const QByteArray& method, const QString& path,
                                   const QueryItems& query,
                                   const std::optional<QJsonObject>& body) const
{
    HttpRequest request{
        .method = method,
        .url = endpoint(path, query),
        .headers = {},
        .body = std::nullopt,
        .idleTimeout = timeouts_.requestIdle,
    };
    if (body) {
        request.setHeader("Content-Type", "application/json");
        request.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    }
    return request;
}

HttpRequest APIClient::makeUploadRequest(const TranscribeConfig& config) const
{
    HttpRequest request = makeRequest("POST", QStringLiteral("v1/transcribe"), config.queryItems());
    request.setHeader("Content-Type", "audio/pcm");
    return request;
}

HttpRequest APIClient::makeSocketRequest(const TranscribeConfig& config) const
{
    HttpRequest request =
        makeRequest("GET", QStringLiteral("v1/transcribe/socket"), config.queryItems());
    request.url.setScheme(request.url.scheme() == u"http" ? QStringLiteral("ws")
                                                          : QStringLiteral("wss"));
    return request;
}

QCoro::Task<HttpRequest> APIClient::authorize(HttpRequest request, bool forceRefresh)
{
    if (!isSecureOrLoopback(request.url)) {
        throw APIError::transport(
            std::nullopt, QStringLiteral("Ondrila talks to its server only over an encrypted connection."));
    }
    QString token;
    try {
        token = co_await tokens_->accessToken(forceRefresh);
    } catch (...) {
        throw APIError::wrapping(std::current_exception());
    }
    request.setHeader("Authorization", "Bearer " + token.toUtf8());
    co_return request;
}

QCoro::Task<HttpResponse> APIClient::perform(HttpRequest request, bool forceRefresh,
                                             std::stop_token stop)
{
    const HttpRequest authorized = co_await authorize(std::move(request), forceRefresh);
    if (stop.stop_requested())
        throw APIError::cancelled();
    RequestTransfer transfer(network_, authorized, timeouts_.requestTotal, stop);
    co_await transfer.reply();
    const int status = transfer.status();
    if (status == 0)
        throw transfer.failure();
    QByteArray body = transfer.reply()->readAll();
    if (!isSuccessStatus(status)) {
        throw APIError::fromStatus(status, APIErrorBody::decode(body),
                                   transfer.header("Retry-After"));
    }
    co_return HttpResponse{.status = status, .headers = transfer.headers(), .body = std::move(body)};
}

QCoro::Task<HttpResponse> APIClient::send(HttpRequest request, std::stop_token stop)
{
    try {
        co_return co_await perform(request, false, stop);
    } catch (const APIError& error) {
        if (error.kind() != APIError::Kind::unauthorized)
            throw;
    }
    co_return co_await perform(std::move(request), true, stop);
}

QCoro::Task<TranscribeResponse> APIClient::transcribe(std::shared_ptr<Channel<QByteArray>> audio,
                                                      TranscribeConfig config,
                                                      std::stop_token stop)
{
    if (socketUnavailable_)
        co_return co_await transcribeAsUpload(std::move(audio), std::move(config), stop);
    co_return co_await transcribeOverSocket(std::move(audio), std::move(config), stop);
}

QCoro::Task<TranscribeResponse> APIClient::transcribeOverSocket(
    std::shared_ptr<Channel<QByteArray>> audio, TranscribeConfig config, std::stop_token stop)
{
    HttpRequest request = co_await authorize(makeSocketRequest(config), false);
    std::optional<int> refusedStatus;
    try {
        co_return co_await WebSocketTranscriber::run(std::move(request), std::move(audio),
                                                     timeouts_, stop);
    } catch (const SocketUnavailable& unavailable) {
        refusedStatus = unavailable.status;
    }
    if (isSocketUnavailableStatus(refusedStatus))
        socketUnavailable_ = true;
    const QString status = refusedStatus ? QString::number(*refusedStatus) : QStringLiteral("no answer");
    throw APIError::transport(std::nullopt,
                              QStringLiteral("Couldn't open the transcription socket (%1).").arg(status));
}

QCoro::Task<TranscribeResponse> APIClient::transcribeAsUpload(
    std::shared_ptr<Channel<QByteArray>> audio, TranscribeConfig config, std::stop_token stop)
{
    HttpRequest request = co_await authorize(makeUploadRequest(config), false);
    const QByteArray body =
        co_await StreamedUpload::run(std::move(request), std::move(audio), timeouts_, stop);
    co_return decodeBody(body, &TranscribeResponse::fromJson);
}

QCoro::Task<TranscribeResponse> APIClient::transcribe(QByteArray clip, TranscribeConfig config,
                                                      std::stop_token stop)
{
    HttpRequest request = makeUploadRequest(config);
    request.body = std::move(clip);
    const HttpResponse response = co_await send(std::move(request), stop);
    co_return decodeBody(response.body, &TranscribeResponse::fromJson);
}

AnswerStream APIClient::ask(QString question, std::optional<QString> context)
{
    auto pieces = Channel<QString>::create();
    std::stop_source producer;
    // Runs on by itself; it ends the channel whatever happens.
    relayAnswer(AskRequest{.context = std::move(context), .question = std::move(question)}, pieces,
                producer.get_token());
    return AnswerStream(std::move(pieces), std::move(producer));
}

QCoro::Task<void> APIClient::relayAnswer(AskRequest request,
                                         std::shared_ptr<Channel<QString>> pieces,
                                         std::stop_token stop)
{
    try {
        bool retry = false;
        try {
            co_await streamText(request, false, pieces, stop);
        } catch (const APIError& error) {
            if (error.kind() != APIError::Kind::unauthorized)
                throw;
            retry = true;
        }
        if (retry)
            co_await streamText(std::move(request), true, pieces, stop);
        pieces->finish();
    } catch (...) {
        pieces->finish(std::make_exception_ptr(APIError::wrapping(std::current_exception())));
    }
}

QCoro::Task<void> APIClient::streamText(AskRequest request, bool forceRefresh,
                                        std::shared_ptr<Channel<QString>> pieces,
                                        std::stop_token stop)
{
    const HttpRequest authorized = co_await authorize(
        makeRequest("POST", QStringLiteral("v1/ai/ask"), {}, request.toJson()), forceRefresh);
    if (stop.stop_requested())
        throw APIError::cancelled();
    RequestTransfer transfer(network_, authorized, timeouts_.requestTotal, stop);
    co_await readAnswerText(transfer, *pieces);
}

} // namespace ondrila
