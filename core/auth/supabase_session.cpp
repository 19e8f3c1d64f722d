#include "core/auth/supabase_session.h"

#include "core/api/json_decoding.h"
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
    restoring_ = std::make_shared<SharedOutcome<bool>>();
    if (restore == Restore::atOnce)
        restoreRead_.start([this](std::stop_token) { return this->restore(); });
}

SupabaseSession::~SupabaseSession()
{
    scheduledRefresh_.cancel();
}

QCoro::Task<SupabaseSession::Saved> SupabaseSession::readSaved(std::shared_ptr<SecureStore> store)
{
    Saved saved;
    try {
        const std::optional<QByteArray> bytes = co_await store->read(kSessionKey);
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
    co_return saved;
}

QCoro::Task<void> SupabaseSession::restore()
{
    if (!restoring_ || restoreStarted_) {
        co_await untilRestored();
        co_return;
    }
    restoreStarted_ = true;
    const QPointer<SupabaseSession> self(this);
    const Saved saved = co_await readSaved(store_);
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

QCoro::Task<AuthState> SupabaseSession::reloadFromStore()
{
    if (restoring_)
        co_return state(); // the launch's read is on its way
    const QPointer<SupabaseSession> self(this);
    const std::optional<AuthSession> held = current_;
    const std::shared_ptr<SecureStore> store = store_;
    std::optional<AuthSession> stored;
    bool failed = false;
    try {
        const std::optional<QByteArray> bytes = co_await store->read(kSessionKey);
        if (bytes)
            stored = AuthSession::fromJson(*bytes);
    } catch (const KeychainError& error) {
        // An unusable keyring says nothing about the session: the one held stays.
        qCWarning(lcAuth).noquote() << QStringLiteral("Couldn't read the saved session: %1").arg(error.description());
        failed = true;
    } catch (const std::exception&) {
        // An item that can't be decoded counts as none.
    }
    if (!self)
        co_return AuthState::signedOut();
    // A session this process took during the read is newer than what the read found.
    if (failed || self->current_ != held)
        co_return self->state();
    if (std::exchange(self->storeUnread_, false) && stored)
        qCInfo(lcAuth) << "Saved session restored after the keyring answered.";
    if (stored && stored != self->current_) {
        self->current_ = stored;
        self->notify();
        self->scheduleRefresh();
    }
    co_return self->state();
}

QCoro::Task<QString> SupabaseSession::accessToken(bool forceRefresh)
{
    co_await untilRestored();
    if (!current_ && storeUnread_) {
        // The keyring failed at launch: it may hold a session by now.
        const AuthState reloaded = co_await reloadFromStore();
        Q_UNUSED(reloaded);
    }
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

    const auto flight = std::make_shared<SharedOutcome<AuthSession>>();
    refreshFlight_ = flight;
    try {
        AuthSession refreshed = co_await adoptOrRefresh();
        flight->succeed(std::move(refreshed));
    } catch (...) {
        flight->fail(std::current_exception());
    }
    if (refreshFlight_ == flight)
        refreshFlight_.reset();
    co_return co_await flight->wait();
}

QCoro::Task<AuthSession> SupabaseSession::adoptOrRefresh()
{
    const AuthSession held = *current_;
    const std::optional<AuthSession> stored = co_await storedSession(held);
    // A sign-out, a sign-in or a reload happened while the store was read.
    if (!current_ || current_->refreshToken != held.refreshToken)
        throw AuthError::signedOut();
    if (stored && secondsLeft(*stored) >= kMarginSeconds) {
        qCInfo(lcAuth) << "Adopting a session refreshed by another process.";
        adopt(*stored);
        co_return *stored;
    }
    co_return co_await performRefresh(held.refreshToken);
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
        const AuthSession held = *current_;
        const std::optional<AuthSession> stored = co_await storedSession(held);
        if (!current_ || current_->refreshToken != held.refreshToken)
            throw AuthError::signedOut(); // the session changed while the store was read
        if (stored) {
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
    store_->write(session.toJson(), kSessionKey); // the store keeps at it until it lands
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

QCoro::Task<std::optional<AuthSession>> SupabaseSession::storedSession() const
{
    const std::shared_ptr<SecureStore> store = store_;
    std::optional<AuthSession> stored;
    try {
        const std::optional<QByteArray> bytes = co_await store->read(kSessionKey);
        if (bytes)
            stored = AuthSession::fromJson(*bytes);
    } catch (const std::exception&) {
    }
    co_return stored;
}

QCoro::Task<std::optional<AuthSession>> SupabaseSession::storedSession(AuthSession ifDifferentFrom) const
{
    std::optional<AuthSession> stored = co_await storedSession();
    if (stored && stored->refreshToken == ifDifferentFrom.refreshToken)
        stored.reset();
    co_return stored;
}

QCoro::Task<std::optional<PendingSignIn>> SupabaseSession::pendingSignIn() const
{
    const std::shared_ptr<SecureStore> store = store_;
    std::optional<PendingSignIn> pending;
    try {
        const std::optional<QByteArray> bytes = co_await store->read(kPendingKey);
        if (bytes)
            pending = PendingSignIn::fromJson(*bytes);
    } catch (const std::exception&) {
    }
    co_return pending;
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
    store_->write(std::nullopt, kSessionKey);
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

    const std::optional<PendingSignIn> pending = co_await pendingSignIn();
    if (!pending || !callback->state || *callback->state != pending->state
        || now_().secondsSince(pending->createdAt) >= kPendingLifetimeSeconds) {
        throw AuthError::invalidCallback(QStringLiteral("This sign-in has expired. Sign in again."));
    }

    const HandoffRedeemResponse response = co_await handoff_.redeem(callback->code, pending->codeVerifier);
    store_->write(std::nullopt, kPendingKey);
    persist(sessionFrom(response.accessToken, response.refreshToken, response.expiresIn,
                        AuthUser{.id = response.user.id, .email = response.user.email}));
}

void SupabaseSession::cancelPendingSignIn()
{
    store_->write(std::nullopt, kPendingKey);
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
