#include "core/auth/supabase_session.h"

#include "core/api/json_decoding.h"
#include "core/async/serial_worker.h"
#include "core/auth/auth_callback.h"
#include "core/auth/pkce.h"
#include "core/auth/url_text.h"
#include "core/logging/log_categories.h"

#include <QPointer>
#include <QUrlQuery>

#include <algorithm>

namespace ondrila {
namespace {

const QString kSessionKey = QStringLiteral("session");
const QString kPendingKey = QStringLiteral("pending-oauth");

// A session is used while at least this much of it is left.
constexpr double kMarginSeconds = 60.0;
// A pending sign-in is redeemed only this long after it began.
constexpr double kPendingLifetimeSeconds = 900.0;
// Longer timer waits are cut to this; the wake-up then re-arms from the wall clock.
constexpr std::chrono::milliseconds kLongestTimerWait = std::chrono::hours(24);

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

bool isRefreshTokenRejection(const AuthError& error)
{
    static const QStringList codes = {
        QStringLiteral("invalid_grant"),         QStringLiteral("refresh_token_not_found"),
        QStringLiteral("refresh_token_already_used"), QStringLiteral("session_not_found"),
        QStringLiteral("session_expired"),       QStringLiteral("user_not_found"),
        QStringLiteral("user_banned"),
    };
    // A 4xx without a code is a proxy's or a gateway's answer, not the server's verdict on the token.
    return error.errorCase() == AuthError::Case::server && error.code()
           && codes.contains(*error.code());
}

SupabaseSession::SupabaseSession(AuthConfig config, std::shared_ptr<SecureStore> store,
                                 std::shared_ptr<HttpTransport> http, bool schedulesRefresh,
                                 WallClock now, SleepFunction wait, Restore restore)
    : QObject(nullptr)
    , config_(std::move(config))
    , store_(std::move(store))
    , client_(config_, http)
    , handoff_(config_, http)
    , schedulesRefresh_(schedulesRefresh)
    , now_(std::move(now))
    , wait_(std::move(wait))
{
    if (restore == Restore::inBackground) {
        restoring_ = std::make_shared<SharedOutcome<bool>>();
        return;
    }
    const Saved saved = readSaved(*store_);
    current_ = saved.session;
    storeUnread_ = saved.unread;
    restoredState_ = state();
}

SupabaseSession::~SupabaseSession()
{
    scheduledRefresh_.cancel();
}

SupabaseSession::Saved SupabaseSession::readSaved(SecureStore& store)
{
    Saved saved;
    try {
        const std::optional<QByteArray> bytes = store.read(kSessionKey);
        if (bytes)
            saved.session = AuthSession::fromJson(*bytes);
        qCInfo(lcAuth).noquote() << QStringLiteral("Launch: %1").arg(saved.session ? QStringLiteral("session restored")
                                                                                   : QStringLiteral("no saved session"));
    } catch (const KeychainError& error) {
        saved.unread = true;
        qCWarning(lcAuth).noquote() << QStringLiteral("Launch: couldn't read the saved session: %1").arg(error.description());
    } catch (const JsonDecodingError& error) {
        qCWarning(lcAuth).noquote() << QStringLiteral("Launch: couldn't read the saved session: %1").arg(error.description());
    }
    return saved;
}

QCoro::Task<void> SupabaseSession::restore()
{
    if (!restoring_ || restoreWorker_) {
        co_await untilRestored();
        co_return;
    }
    restoreWorker_ = std::make_unique<SerialWorker>(QStringLiteral("com.ondrila.app.session-restore"), "ondrila-restore");
    const QPointer<SupabaseSession> self(this);
    auto read = [store = store_] { return readSaved(*store); };
    const Saved saved = co_await restoreWorker_->run(std::move(read));
    if (self)
        self->takeRestored(saved);
}

QCoro::Task<void> SupabaseSession::untilRestored()
{
    if (const std::shared_ptr<SharedOutcome<bool>> restoring = restoring_)
        co_await restoring->wait();
}

void SupabaseSession::takeRestored(const Saved& saved)
{
    if (!restoring_)
        return; // a sign-in or sign-out of this process came first, and wrote the store
    current_ = saved.session;
    storeUnread_ = saved.unread;
    restoredState_ = state();
    finishRestoring();
    notify();
}

void SupabaseSession::finishRestoring()
{
    if (const std::shared_ptr<SharedOutcome<bool>> restoring = std::exchange(restoring_, nullptr))
        restoring->succeed(true);
}

AuthState SupabaseSession::state() const
{
    return current_ ? AuthState::signedIn(current_->user) : AuthState::signedOut();
}

AuthState SupabaseSession::reloadFromStore()
{
    if (restoring_)
        return state(); // the launch's read is on its way
    std::optional<AuthSession> stored;
    try {
        const std::optional<QByteArray> bytes = store_->read(kSessionKey);
        if (bytes)
            stored = AuthSession::fromJson(*bytes);
    } catch (const KeychainError& error) {
        // An unusable keyring says nothing about the session: the one held stays.
        qCWarning(lcAuth).noquote() << QStringLiteral("Couldn't read the saved session: %1").arg(error.description());
        return state();
    } catch (const std::exception&) {
        // An item that can't be decoded counts as none.
    }
    if (std::exchange(storeUnread_, false) && stored)
        qCInfo(lcAuth) << "Saved session restored after the keyring answered.";
    if (stored != current_) {
        current_ = stored;
        notify();
        scheduleRefresh();
    }
    return state();
}

QCoro::Task<QString> SupabaseSession::accessToken(bool forceRefresh)
{
    co_await untilRestored();
    if (!current_ && storeUnread_)
        reloadFromStore(); // the keyring failed at launch: it may hold a session by now
    if (!current_)
        throw AuthError::signedOut();
    if (!forceRefresh && secondsLeft(*current_) >= kMarginSeconds) {
        QString token = current_->accessToken;
        co_return token;
    }
    const AuthSession session = co_await refresh();
    QString token = session.accessToken;
    co_return token;
}

QCoro::Task<void> SupabaseSession::refreshIfNeeded()
{
    co_await untilRestored();
    if (!current_)
        co_return;
    if (secondsLeft(*current_) >= kMarginSeconds) {
        scheduleRefresh();
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await refresh();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        qCWarning(lcAuth).noquote() << QStringLiteral("Refresh failed: %1").arg(describe(failure));
}

QCoro::Task<void> SupabaseSession::resumeAfterSleep()
{
    co_await refreshIfNeeded();
}

QCoro::Task<void> SupabaseSession::signOut()
{
    const std::optional<QString> token =
        current_ ? std::optional<QString>(current_->accessToken) : std::nullopt;
    clear();
    if (!token)
        co_return;
    try {
        co_await client_.logout(*token);
    } catch (...) {
        // Best effort: the local sign-out has happened.
    }
}

void SupabaseSession::requireConfigured() const
{
    if (!config_.isConfigured())
        throw AuthError::notConfigured();
}

QCoro::Task<AuthSession> SupabaseSession::refresh()
{
    if (refreshFlight_) {
        const std::shared_ptr<SharedOutcome<AuthSession>> joined = refreshFlight_;
        co_return co_await joined->wait();
    }
    if (!current_)
        throw AuthError::signedOut();
    const std::optional<AuthSession> stored = storedSession(*current_);
    if (stored && secondsLeft(*stored) >= kMarginSeconds) {
        qCInfo(lcAuth) << "Adopting a session refreshed by another process.";
        adopt(*stored);
        co_return *stored;
    }

    const auto flight = std::make_shared<SharedOutcome<AuthSession>>();
    refreshFlight_ = flight;
    const QString refreshToken = current_->refreshToken;
    try {
        AuthSession refreshed = co_await performRefresh(refreshToken);
        flight->succeed(std::move(refreshed));
    } catch (...) {
        flight->fail(std::current_exception());
    }
    if (refreshFlight_ == flight)
        refreshFlight_.reset();
    co_return co_await flight->wait();
}

QCoro::Task<AuthSession> SupabaseSession::performRefresh(QString refreshToken)
{
    std::optional<GoTrueClient::TokenResponse> response;
    std::exception_ptr failure;
    const QMap<QString, QString> body{{QStringLiteral("refresh_token"), refreshToken}};
    try {
        response = co_await client_.token(QStringLiteral("refresh_token"), body);
    } catch (...) {
        failure = std::current_exception();
    }

    if (response) {
        // A sign-out, a sign-in or an adoption happened while the grant was in flight.
        if (!current_ || current_->refreshToken != refreshToken)
            throw AuthError::signedOut();
        const AuthSession session = sessionFrom(response->accessToken, response->refreshToken,
                                                response->expiresIn, response->user);
        persist(session);
        co_return session;
    }

    bool rejected = false;
    try {
        std::rethrow_exception(failure);
    } catch (const AuthError& error) {
        rejected = isRefreshTokenRejection(error);
    } catch (...) {
    }
    if (!rejected)
        std::rethrow_exception(failure);
    if (current_) {
        if (const std::optional<AuthSession> stored = storedSession(*current_)) {
            qCInfo(lcAuth) << "Refresh token rejected, but another process saved a newer session.";
            adopt(*stored);
            co_return *stored;
        }
    }
    qCInfo(lcAuth) << "Refresh token rejected; signing out.";
    clear();
    throw AuthError::sessionExpired();
}

void SupabaseSession::persist(const AuthSession& session)
{
    try {
        store_->write(session.toJson(), kSessionKey);
    } catch (const KeychainError& error) {
        qCWarning(lcAuth).noquote() << QStringLiteral("Couldn't persist the session: %1").arg(error.description());
    }
    adopt(session);
}

AuthSession SupabaseSession::sessionFrom(const QString& accessToken, const QString& refreshToken,
                                         double expiresIn, const AuthUser& user) const
{
    return AuthSession{.accessToken = accessToken,
                       .refreshToken = refreshToken,
                       .expiresAt = now_().plusSeconds(expiresIn),
                       .user = user};
}

std::optional<AuthSession> SupabaseSession::storedSession() const
{
    try {
        const std::optional<QByteArray> bytes = store_->read(kSessionKey);
        if (!bytes)
            return std::nullopt;
        return AuthSession::fromJson(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<AuthSession> SupabaseSession::storedSession(const AuthSession& ifDifferentFrom) const
{
    std::optional<AuthSession> stored = storedSession();
    if (stored && stored->refreshToken == ifDifferentFrom.refreshToken)
        return std::nullopt;
    return stored;
}

std::optional<PendingSignIn> SupabaseSession::pendingSignIn() const
{
    try {
        const std::optional<QByteArray> bytes = store_->read(kPendingKey);
        if (!bytes)
            return std::nullopt;
        return PendingSignIn::fromJson(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SupabaseSession::adopt(const AuthSession& session)
{
    finishRestoring();
    current_ = session;
    notify();
    scheduleRefresh();
}

void SupabaseSession::clear()
{
    finishRestoring();
    current_.reset();
    scheduledRefresh_.cancel();
    try {
        store_->write(std::nullopt, kSessionKey);
    } catch (const KeychainError&) {
        // The item stays; this process is signed out all the same.
    }
    notify();
}

void SupabaseSession::scheduleRefresh()
{
    scheduledRefresh_.cancel();
    if (!schedulesRefresh_ || !current_)
        return;
    const double seconds = std::max(0.0, secondsLeft(*current_) - kMarginSeconds);
    const auto delay = std::min(std::chrono::milliseconds(static_cast<qint64>(std::min(seconds, 1e9) * 1000.0)),
                                kLongestTimerWait);
    scheduledRefresh_.start([this, delay](std::stop_token stop) { return runTimer(delay, std::move(stop)); });
}

QCoro::Task<void> SupabaseSession::runTimer(std::chrono::milliseconds delay, std::stop_token stop)
{
    const QPointer<SupabaseSession> self(this);
    const SleepFunction wait = wait_;
    const bool slept = co_await wait(delay, stop);
    if (!slept || stop.stop_requested() || !self)
        co_return;
    co_await self->refreshIfNeeded();
}

double SupabaseSession::secondsLeft(const AuthSession& session) const
{
    return session.expiresAt.secondsSince(now_());
}

void SupabaseSession::notify()
{
    Q_EMIT stateChanged(state());
}

QUrl SupabaseSession::beginOAuth(SignInProvider provider)
{
    requireConfigured();
    const PendingSignIn pending{
        .provider = toText(provider),
        .codeVerifier = PKCE::makeVerifier(),
        .state = randomURLSafeString(16),
        .createdAt = now_(),
    };
    // A sign-in that could not be saved could never complete: it fails here, with its error.
    store_->write(pending.toJson(), kPendingKey);

    QUrl url = appendingPath(config_.webURL, QStringLiteral("login"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("from"), QStringLiteral("app"));
    query.addQueryItem(QStringLiteral("provider"), pending.provider);
    query.addQueryItem(QStringLiteral("challenge"), PKCE::challenge(pending.codeVerifier));
    query.addQueryItem(QStringLiteral("state"), pending.state);
    query.addQueryItem(QStringLiteral("scheme"), config_.urlScheme);
    url.setQuery(query);
    return url;
}

QCoro::Task<void> SupabaseSession::handleCallback(QString url)
{
    const std::optional<UrlText> parts = UrlText::split(url);
    const std::optional<UrlText> expected = UrlText::split(config_.handoffRedirectURL());
    if (!parts || !expected || !parts->sameEndpoint(*expected))
        throw AuthError::invalidCallback(QStringLiteral("That isn't a Ondrila sign-in link."));

    const std::optional<AuthCallback> callback = parseAuthCallback(url);
    if (!callback)
        throw AuthError::invalidCallback(QStringLiteral("The sign-in didn't complete."));
    if (callback->kind == AuthCallback::Kind::error)
        throw AuthError::invalidCallback(callback->error);

    const std::optional<PendingSignIn> pending = pendingSignIn();
    if (!pending || !callback->state || *callback->state != pending->state
        || now_().secondsSince(pending->createdAt) >= kPendingLifetimeSeconds) {
        throw AuthError::invalidCallback(QStringLiteral("This sign-in has expired. Sign in again."));
    }

    const HandoffRedeemResponse response = co_await handoff_.redeem(callback->code, pending->codeVerifier);
    try {
        store_->write(std::nullopt, kPendingKey);
    } catch (const KeychainError&) {
        // A stale pending sign-in can never be redeemed twice: its code is spent.
    }
    persist(sessionFrom(response.accessToken, response.refreshToken, response.expiresIn,
                        AuthUser{.id = response.user.id, .email = response.user.email}));
}

void SupabaseSession::cancelPendingSignIn()
{
    try {
        store_->write(std::nullopt, kPendingKey);
    } catch (const KeychainError&) {
        // Left behind; the next sign-in replaces it.
    }
}

QCoro::Task<void> SupabaseSession::signInWithApple(QString idToken, QString nonce)
{
    requireConfigured();
    const QMap<QString, QString> body{{QStringLiteral("provider"), QStringLiteral("apple")},
                                      {QStringLiteral("id_token"), idToken},
                                      {QStringLiteral("nonce"), nonce}};
    const GoTrueClient::TokenResponse response = co_await client_.token(QStringLiteral("id_token"), body);
    persist(sessionFrom(response.accessToken, response.refreshToken, response.expiresIn, response.user));
}

} // namespace ondrila
