#include "core/auth/auth_model.h"

#include "core/logging/log_categories.h"

#include <QHostAddress>
#include <QPointer>

namespace ondrila {
namespace {

constexpr std::chrono::milliseconds kMeReloadDelay{400};

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Something went wrong.");
    }
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

AuthModel::AuthModel(std::shared_ptr<SupabaseSession> session, std::shared_ptr<OndrilaAPI> api,
                     bool configured, std::optional<QString> developerLabel,
                     std::function<bool(const QUrl&)> openURL, SleepFunction wait, QObject* parent)
    : QObject(parent)
    , session_(std::move(session))
    , api_(std::move(api))
    , openURL_(std::move(openURL))
    , wait_(std::move(wait))
{
    if (developerLabel) {
        status_ = Status::developer(*developerLabel);
    } else if (configured && session_->isRestoring()) {
        status_ = Status::restoring();
    } else if (configured) {
        const AuthState restored = session_->restoredState();
        status_ = restored.user ? Status::signedIn(*restored.user) : Status::signedOut();
    } else {
        status_ = Status::notConfigured();
    }
}

void AuthModel::setMe(const std::optional<MeResponse>& me)
{
    if (me_ == me)
        return;
    me_ = me;
    Q_EMIT meChanged();
}

bool AuthModel::isSignedIn() const
{
    return status_.kind == Status::Kind::signedIn || status_.kind == Status::Kind::developer;
}

QString AuthModel::accountLabel() const
{
    switch (status_.kind) {
    case Status::Kind::signedIn:
        if (me_ && me_->profile.displayName)
            return *me_->profile.displayName;
        return status_.user.email.value_or(QStringLiteral("Signed in"));
    case Status::Kind::developer:
        return status_.label;
    case Status::Kind::notConfigured:
    case Status::Kind::signedOut:
    case Status::Kind::restoring:
        break;
    }
    return QStringLiteral("Not signed in");
}

std::optional<QUrl> AuthModel::avatarURL() const
{
    if (status_.kind != Status::Kind::signedIn || !me_ || !me_->profile.avatarUrl)
        return std::nullopt;
    const QUrl url(*me_->profile.avatarUrl, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https" || (scheme == u"http" && isLoopbackHost(url.host())))
        return url;
    return std::nullopt;
}

std::optional<Usage> AuthModel::usage() const
{
    return me_ ? std::optional<Usage>(me_->usage) : std::nullopt;
}

Plan AuthModel::plan() const
{
    return me_ ? me_->plan : Plan::free;
}

void AuthModel::start()
{
    if (session_->isRestoring() && !isRestoring()) {
        // Not followed (developer mode, not configured), but read all the same: no token waits forever.
        const std::shared_ptr<SupabaseSession> session = session_;
        startRefresh_.start([session](std::stop_token) { return session->restore(); });
    }
    if (status_.kind == Status::Kind::developer) {
        refreshMe();
        onSignedIn_();
        return;
    }
    if (status_.kind == Status::Kind::notConfigured || observing_)
        return;
    observing_ = true;
    if (status_.kind == Status::Kind::signedIn) {
        refreshMe();
        onSignedIn_();
    }
    // Direct delivery: a state is applied before the operation that published it returns.
    connect(session_.get(), &SupabaseSession::stateChanged, this, &AuthModel::handle);
    const std::shared_ptr<SupabaseSession> session = session_;
    if (isRestoring()) {
        // The read publishes its state; the refresh waits for it.
        startRefresh_.start([session](std::stop_token) { return restoreThenRefresh(session); });
        return;
    }
    handle(session_->state());
    startRefresh_.start([session](std::stop_token) { return session->refreshIfNeeded(); });
}

QCoro::Task<void> AuthModel::restoreThenRefresh(std::shared_ptr<SupabaseSession> session)
{
    co_await session->restore();
    co_await session->refreshIfNeeded();
}

QCoro::Task<void> AuthModel::untilRestored()
{
    if (!isRestoring())
        co_return;
    const std::shared_ptr<SupabaseSession> session = session_;
    co_await session->untilRestored();
}

void AuthModel::handle(const AuthState& state)
{
    if (!state.user) {
        const Status old = status_;
        meRefresh_.cancel(); // a payload still on its way belongs to the old account
        setStatus(Status::signedOut());
        setMe(std::nullopt);
        if (old.kind == Status::Kind::signedIn || old.kind == Status::Kind::developer)
            onSignedOut_();
        return;
    }
    // Another account is a sign-out of the old one followed by a sign-in.
    if (status_.kind == Status::Kind::signedIn && status_.user.id != state.user->id)
        handle(AuthState::signedOut());
    const Status old = status_;
    setStatus(Status::signedIn(*state.user));
    refreshMe();
    if (old.kind == Status::Kind::notConfigured || old.kind == Status::Kind::signedOut
        || old.kind == Status::Kind::restoring)
        onSignedIn_();
}

void AuthModel::refreshMe()
{
    meRefresh_.cancel();
    meRefresh_.start([this](std::stop_token stop) { return loadMeAfterDelay(std::move(stop)); });
}

QCoro::Task<void> AuthModel::loadMeAfterDelay(std::stop_token stop)
{
    const QPointer<AuthModel> self(this);
    const std::shared_ptr<OndrilaAPI> api = api_;
    const SleepFunction wait = wait_;
    const bool slept = co_await wait(kMeReloadDelay, stop);
    if (!slept || stop.stop_requested() || !self)
        co_return;
    std::optional<MeResponse> loaded;
    try {
        loaded = co_await api->me(stop);
    } catch (...) {
        // The payload keeps its last value; the status follows the session alone.
    }
    if (loaded && self && !stop.stop_requested())
        self->setMe(loaded);
}

QCoro::Task<void> AuthModel::refreshMeNow()
{
    meRefresh_.cancel();
    if (!isSignedIn())
        co_return;
    const QPointer<AuthModel> self(this);
    const std::shared_ptr<OndrilaAPI> api = api_;
    std::optional<MeResponse> loaded;
    try {
        loaded = co_await api->me();
    } catch (...) {
    }
    if (loaded && self)
        self->setMe(loaded);
}

void AuthModel::signIn(SignInProvider provider)
{
    setErrorMessage(std::nullopt);
    QUrl url;
    try {
        url = session_->beginOAuth(provider);
    } catch (...) {
        setErrorMessage(describe(std::current_exception()));
        return;
    }
    qCInfo(lcAuth).noquote() << QStringLiteral("Sign-in: opening the website for %1").arg(toText(provider));
    signInURL_ = url;
    setWaitingFor(provider);
    if (!openURL_(url)) {
        setWaitingFor(std::nullopt);
        setErrorMessage(QStringLiteral("Ondrila couldn't open your browser."));
    }
}

void AuthModel::reopenSignInPage()
{
    if (signInURL_)
        openURL_(*signInURL_);
}

void AuthModel::cancelSignIn()
{
    setWaitingFor(std::nullopt);
    signInURL_.reset();
    session_->cancelPendingSignIn();
}

QCoro::Task<void> AuthModel::handleHandoff(QString url)
{
    qCInfo(lcAuth) << "Sign-in handoff received";
    const QPointer<AuthModel> self(this);
    const std::shared_ptr<SupabaseSession> session = session_;
    std::function<QCoro::Task<void>()> operation = [session, url] { return session->handleCallback(url); };
    co_await runSignInOperation(std::move(operation));
    if (!self)
        co_return;
    if (self->isSignedIn()) {
        self->setWaitingFor(std::nullopt);
        self->signInURL_.reset();
    } else if (self->errorMessage()) {
        // The browser's answer came back refused: nothing more comes from that page, and the
        // sign-in screen, which shows the error in place of its Cancel, enables its providers again.
        self->setWaitingFor(std::nullopt);
    }
}

QCoro::Task<void> AuthModel::runSignInOperation(std::function<QCoro::Task<void>()> operation)
{
    const QPointer<AuthModel> self(this);
    setIsWorking(true);
    setErrorMessage(std::nullopt);
    std::exception_ptr failure;
    try {
        co_await operation();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        const QString text = describe(failure);
        qCWarning(lcAuth).noquote() << QStringLiteral("Sign-in failed: %1").arg(text);
        self->setErrorMessage(text);
    }
    self->setIsWorking(false);
}

QCoro::Task<void> AuthModel::signOut()
{
    const std::shared_ptr<SupabaseSession> session = session_;
    co_await session->signOut();
}

QCoro::Task<void> AuthModel::signInWithApple(QString idToken, QString nonce)
{
    const std::shared_ptr<SupabaseSession> session = session_;
    std::function<QCoro::Task<void>()> operation = [session, idToken, nonce] {
        return session->signInWithApple(idToken, nonce);
    };
    co_await runSignInOperation(std::move(operation));
}

void AuthModel::reloadFromStore()
{
    if (status_.kind == Status::Kind::notConfigured || status_.kind == Status::Kind::developer || isRestoring())
        return;
    reload_.start([this](std::stop_token) { return reloadThenHandle(QPointer(this), session_); });
}

QCoro::Task<void> AuthModel::reloadThenHandle(QPointer<AuthModel> model, std::shared_ptr<SupabaseSession> session)
{
    const AuthState state = co_await session->reloadFromStore();
    if (model)
        model->handle(state);
}

void AuthModel::applySettings(const MeSettings& settings)
{
    if (!me_)
        return;
    me_->settings = settings;
    Q_EMIT meChanged();
}

void AuthModel::setStatus(const Status& status)
{
    if (status_ == status)
        return;
    status_ = status;
    Q_EMIT statusChanged();
}

void AuthModel::setIsWorking(bool working)
{
    if (isWorking_ == working)
        return;
    isWorking_ = working;
    Q_EMIT isWorkingChanged();
}

void AuthModel::setWaitingFor(std::optional<SignInProvider> provider)
{
    if (waitingFor_ == provider)
        return;
    waitingFor_ = provider;
    Q_EMIT waitingForChanged();
}

void AuthModel::setErrorMessage(const std::optional<QString>& message)
{
    if (errorMessage_ == message)
        return;
    errorMessage_ = message;
    Q_EMIT errorMessageChanged();
}

} // namespace ondrila
