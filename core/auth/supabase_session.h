#pragma once

#include "core/async/job.h"
#include "core/auth/auth_config.h"
#include "core/auth/auth_session.h"
#include "core/auth/auth_state.h"
#include "core/auth/go_true_client.h"
#include "core/auth/handoff_client.h"
#include "core/auth/pending_sign_in.h"
#include "core/auth/secure_store.h"
#include "core/auth/shared_outcome.h"
#include "core/auth/sign_in_provider.h"
#include "core/auth/token_provider.h"
#include "core/async/sleep.h"

#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace ondrila {

// The signed-in token session of this process: restored from the secure store at launch, handed
// out as access tokens, refreshed one grant at a time 60 s before it expires, taken over from the
// store when another process refreshed it first, and signed out. Also runs the browser sign-in.
// The only writer of the store's "session" item. Main thread. The session held in memory is the
// truth: it never waits for the store's writes, and only a sign-out or a refused refresh ends it.
class SupabaseSession : public QObject, public TokenProvider {
    Q_OBJECT

public:
    // When the saved session is read: from the constructor on (a store that answers at once has
    // answered when it returns), or from restore() on.
    enum class Restore { atOnce, inBackground };

    // Reads "session" from the store (see Restore); arms no timer. `schedulesRefresh` false leaves
    // every refresh to demand. `now` is the wall clock of every expiry, `wait` the monotonic timer
    // sleep.
    SupabaseSession(AuthConfig config, std::shared_ptr<SecureStore> store,
                    std::shared_ptr<HttpTransport> http, bool schedulesRefresh,
                    WallClock now = &AuthTime::now, SleepFunction wait = &sleepFor,
                    Restore restore = Restore::atOnce);
    ~SupabaseSession() override;

    const AuthConfig& config() const { return config_; }
    // The state restored at launch; never changes once the saved session has been read.
    AuthState restoredState() const { return restoredState_; }
    AuthState state() const;

    // Until the saved session has been read, the state is signedOut, no token is handed out and no
    // refresh runs: they wait for the read.
    bool isRestoring() const { return restoring_ != nullptr; }
    // Reads "session" and takes what it finds, publishing the state, unless this process signed
    // in or out meanwhile. Once; later calls only wait for that read.
    QCoro::Task<void> restore();
    // Resumes once the saved session has been read (at once when it has).
    QCoro::Task<void> untilRestored();

    // Re-reads "session" and takes the session it holds when that differs from the one held. A
    // missing item, a store that fails, and a change of the held session during the read change
    // nothing. Also run when a token is needed while the launch's read has failed.
    QCoro::Task<AuthState> reloadFromStore();

    // The held token while it has 60 s or more left and no refresh is forced; otherwise the token
    // of a refresh (joined, adopted from the store, or granted). Fails with AuthError.
    QCoro::Task<QString> accessToken(bool forceRefresh) override;
    // Refreshes when less than 60 s are left, else re-arms the timer; failures are logged.
    QCoro::Task<void> refreshIfNeeded();
    // For the app shell after the computer wakes: the monotonic timer stood still during the
    // sleep, so the refresh is decided again from the wall-clock expiry.
    QCoro::Task<void> resumeAfterSleep();
    // Local sign-out first (observers see signedOut before any traffic), then the server logout,
    // whose outcome is ignored.
    QCoro::Task<void> signOut();

    // Saves a new pending sign-in and gives the website's login page for it. Fails with AuthError
    // notConfigured.
    QUrl beginOAuth(SignInProvider provider);
    // Completes the pending sign-in from the callback URL text: checks it, redeems its code,
    // stores the session and publishes signedIn before it returns. Fails with AuthError.
    QCoro::Task<void> handleCallback(QString url);
    // Forgets the pending sign-in; failures are ignored.
    void cancelPendingSignIn();
    // Trades a native identity token for a session. Fails with AuthError.
    QCoro::Task<void> signInWithApple(QString idToken, QString nonce);

Q_SIGNALS:
    // After every change of the held session, with the state derived from it.
    void stateChanged(const ondrila::AuthState& state);

private:
    struct Saved {
        std::optional<AuthSession> session;
        bool unread = false; // the store failed
    };
    // Reads and decodes "session", logging what it found.
    static QCoro::Task<Saved> readSaved(std::shared_ptr<SecureStore> store);
    void takeRestored(const Saved& saved);
    void finishRestoring();
    void requireConfigured() const;
    QCoro::Task<AuthSession> refresh();
    // The body of one refresh flight: adopts the stored session when another process refreshed
    // it, else asks the server.
    QCoro::Task<AuthSession> adoptOrRefresh();
    QCoro::Task<AuthSession> performRefresh(QString refreshToken);
    void persist(const AuthSession& session);
    AuthSession sessionFrom(const QString& accessToken, const QString& refreshToken, double expiresIn,
                            const AuthUser& user) const;
    QCoro::Task<std::optional<AuthSession>> storedSession() const;
    QCoro::Task<std::optional<AuthSession>> storedSession(AuthSession ifDifferentFrom) const;
    QCoro::Task<std::optional<PendingSignIn>> pendingSignIn() const;
    void adopt(const AuthSession& session);
    void clear();
    void scheduleRefresh();
    QCoro::Task<void> runTimer(std::chrono::milliseconds delay, std::stop_token stop);
    double secondsLeft(const AuthSession& session) const;
    void notify();

    const AuthConfig config_;
    const std::shared_ptr<SecureStore> store_;
    const GoTrueClient client_;
    const HandoffClient handoff_;
    const bool schedulesRefresh_;
    const WallClock now_;
    const SleepFunction wait_;
    AuthState restoredState_;
    std::optional<AuthSession> current_;
    bool storeUnread_ = false; // the store failed at launch and has not been read since
    std::shared_ptr<SharedOutcome<AuthSession>> refreshFlight_;
    std::shared_ptr<SharedOutcome<bool>> restoring_; // while the saved session is unread
    bool restoreStarted_ = false;
    Job<> restoreRead_; // Restore::atOnce
    Job<> scheduledRefresh_;
};

// The refusal codes of a refresh grant that mean the refresh token is no good.
bool isRefreshTokenRejection(const AuthError& error);

} // namespace ondrila
