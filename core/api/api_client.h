#pragma once

#include "core/api/answer_stream.h"
#include "core/api/api_error.h"
#include "core/api/api_timeouts.h"
#include "core/api/ask_request.h"
#include "core/api/billing_api.h"
#include "core/api/http_request.h"
#include "core/api/json_decoding.h"
#include "core/api/ondrila_api.h"
#include "core/api/transcribe_config.h"
#include "core/api/transcribe_response.h"
#include "core/async/channel.h"
#include "core/async/clock.h"
#include "core/auth/token_provider.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>

namespace ondrila {

// The one authenticated client of the account server's `v1/` API. Lives on the main thread;
// its coroutines run there, and requests of different callers are in flight side by side.
//
// Every plain operation is: build with makeRequest, send (bearer token, one retry with a forced
// token refresh after `unauthorized`), decode with decodeBody. Every failure is an APIError.
class APIClient : public QObject, public OndrilaAPI, public BillingAPI {
    Q_OBJECT

public:
    // `socketEnabled` false sends every live transcription as a streamed upload.
    APIClient(QUrl baseUrl, std::shared_ptr<TokenProvider> tokens, bool socketEnabled,
              APITimeouts timeouts = {}, QObject* parent = nullptr);

    const QUrl& baseUrl() const { return baseUrl_; }
    bool socketUnavailable() const { return socketUnavailable_; }
    const APITimeouts& timeouts() const { return timeouts_; }
    // The clock of the warm-up window; the real monotonic clock unless a test sets another.
    void setClock(const Clock& clock) { clock_ = &clock; }

    // True for https and wss URLs, and for http and ws ones only on a loopback host: tokens and
    // audio never travel in clear over a network.
    static bool isSecureOrLoopback(const QUrl& url);

    // The base URL with `path` appended after any path it already has ("…/api" + "v1/me" gives
    // "…/api/v1/me"), then the query items in order. Each segment is percent-encoded as needed.
    QUrl endpoint(const QString& path, const QueryItems& query = {}) const;
    // Appends one segment, such as a server id, percent-encoding '/' and everything else a
    // path segment does not allow.
    static QString pathSegment(const QString& text);
    // pathSegment of a server id. "", "." and ".." fail with `decoding` ("Couldn't encode the
    // request: …"): as a segment they would name the collection itself or its parent.
    static QString idSegment(const QString& id);

    // A JSON request: 60 s idle limit; "Content-Type: application/json" only with a body.
    HttpRequest makeRequest(const QByteArray& method, const QString& path,
                            const QueryItems& query = {},
                            const std::optional<QJsonObject>& body = std::nullopt) const;
    // POST v1/transcribe with the configuration's query items, "Content-Type: audio/pcm".
    HttpRequest makeUploadRequest(const TranscribeConfig& config) const;
    // GET v1/transcribe/socket with the query items, on ws (from http) or wss (everything else).
    HttpRequest makeSocketRequest(const TranscribeConfig& config) const;

    // A copy of the request with "Authorization: Bearer …". A token failure becomes `transport`
    // (no code) when the authentication server was unreachable, else `unauthorized`; a URL that
    // would carry the token in clear off this machine fails before a token is asked for.
    QCoro::Task<HttpRequest> authorize(HttpRequest request, bool forceRefresh);
    // One attempt: authorize, send, and give the 2xx answer or throw the status's APIError.
    QCoro::Task<HttpResponse> perform(HttpRequest request, bool forceRefresh, std::stop_token stop);
    // perform, and once more with a forced token refresh after `unauthorized`; never a third time.
    QCoro::Task<HttpResponse> send(HttpRequest request, std::stop_token stop = {});

    // Decodes a 2xx body with `fromJson(const JsonReader&)`; a failure is `decoding` naming the
    // field.
    template<typename F>
    static auto decodeBody(const QByteArray& body, F fromJson);

    // A live recording to text: over the web socket, or as a streamed upload once the server has
    // refused the socket with 404, 405 or 426 (then for the life of this client).
    QCoro::Task<TranscribeResponse> transcribe(std::shared_ptr<Channel<QByteArray>> audio,
                                               TranscribeConfig config,
                                               std::stop_token stop = {}) override;
    // A whole clip as one request, with the one retry of send.
    QCoro::Task<TranscribeResponse> transcribe(QByteArray clip, TranscribeConfig config,
                                               std::stop_token stop = {}) override;

    // The answer to a question, in pieces as the server writes it. Never throws: failures end
    // the stream. Dropping the stream aborts the request.
    AnswerStream ask(QString question, std::optional<QString> context) override;

    // Account, actions and settings (api_client_account.cpp).
    QCoro::Task<MeResponse> me(std::stop_token stop = {}) override;
    QCoro::Task<QList<QuickAction>> builtinActions(std::stop_token stop = {}) override;
    // Skipped when the last warm-up started less than 20 s ago; else POST v1/warm with a 5 s
    // limit. The window starts before the request, so a failed or slow one counts too; failures
    // are dropped.
    QCoro::Task<void> warm() override;
    QCoro::Task<QString> edit(EditRequest request, std::stop_token stop = {}) override;
    QCoro::Task<QList<UserAction>> userActions(std::stop_token stop = {}) override;
    QCoro::Task<UserAction> createUserAction(NewUserAction action, std::stop_token stop = {}) override;
    QCoro::Task<UserAction> updateUserAction(QString id, UserActionPatch patch,
                                             std::stop_token stop = {}) override;
    QCoro::Task<void> deleteUserAction(QString id, std::stop_token stop = {}) override;
    QCoro::Task<void> reorderUserActions(QStringList ids, std::stop_token stop = {}) override;
    QCoro::Task<DictationPreferences> dictationPreferences(std::stop_token stop = {}) override;
    QCoro::Task<DictationPreferences> updateDictation(DictationPatch patch,
                                                      std::stop_token stop = {}) override;
    QCoro::Task<MeSettings> updateSettings(MeSettings settings, std::stop_token stop = {}) override;

    // History (api_client_history.cpp).
    QCoro::Task<HistoryPage> history(qint64 limit, std::optional<QString> before,
                                     std::stop_token stop = {}) override;
    QCoro::Task<void> addHistory(NewHistoryEntry entry, std::stop_token stop = {}) override;
    QCoro::Task<void> deleteHistoryItem(QString id, std::stop_token stop = {}) override;
    QCoro::Task<void> clearHistory(std::stop_token stop = {}) override;

    // Billing (api_client_billing.cpp).
    QCoro::Task<PlanCatalog> plans(std::stop_token stop = {}) override;
    QCoro::Task<BillingURLResponse> checkout(CheckoutRequest request, std::stop_token stop = {}) override;
    QCoro::Task<ChangePlanResponse> changePlan(ChangePlanRequest request,
                                               std::stop_token stop = {}) override;
    QCoro::Task<BillingURLResponse> portal(PortalRequest request, std::stop_token stop = {}) override;
    QCoro::Task<void> syncBilling(SyncBillingRequest request, std::stop_token stop = {}) override;

    QNetworkAccessManager& network() { return network_; }

private:
    QCoro::Task<TranscribeResponse> transcribeOverSocket(std::shared_ptr<Channel<QByteArray>> audio,
                                                         TranscribeConfig config,
                                                         std::stop_token stop);
    QCoro::Task<TranscribeResponse> transcribeAsUpload(std::shared_ptr<Channel<QByteArray>> audio,
                                                       TranscribeConfig config,
                                                       std::stop_token stop);
    QCoro::Task<void> relayAnswer(AskRequest request, std::shared_ptr<Channel<QString>> pieces,
                                  std::stop_token stop);
    QCoro::Task<void> streamText(AskRequest request, bool forceRefresh,
                                 std::shared_ptr<Channel<QString>> pieces, std::stop_token stop);

    const QUrl baseUrl_;
    const std::shared_ptr<TokenProvider> tokens_;
    const APITimeouts timeouts_;
    bool socketUnavailable_;
    const Clock* clock_ = &Clock::steady();
    std::optional<std::chrono::steady_clock::time_point> lastWarm_;
    QNetworkAccessManager network_;
};

template<typename F>
auto APIClient::decodeBody(const QByteArray& body, F fromJson)
{
    try {
        return fromJson(JsonReader::fromBytes(body));
    } catch (const JsonDecodingError& error) {
        throw APIError::decoding(error.description());
    }
}

} // namespace ondrila
