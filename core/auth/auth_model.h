#pragma once

#include "core/api/me_response.h"
#include "core/api/ondrila_api.h"
#include "core/async/job.h"
#include "core/auth/auth_user.h"
#include "core/auth/sign_in_provider.h"
#include "core/auth/supabase_session.h"
#include "core/async/sleep.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace ondrila {

// The account as every screen sees it: the sign-in status, the account payload of the signed-in
// user, and the sign-in, sign-out and reload operations. Follows the token session's published
// states; each property notifies only when its value changes. Main thread.
class AuthModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(ondrila::AuthModel::Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(std::optional<ondrila::MeResponse> me READ me WRITE setMe NOTIFY meChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    Q_PROPERTY(std::optional<ondrila::SignInProvider> waitingFor READ waitingFor NOTIFY waitingForChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    struct Status {
        // restoring: the saved session is still being read at launch; neither signed in nor out.
        enum class Kind { signedIn, developer, notConfigured, signedOut, restoring };

        Kind kind = Kind::signedOut;
        AuthUser user; // signedIn
        QString label; // developer

        static Status signedIn(AuthUser user) { return {Kind::signedIn, std::move(user), {}}; }
        static Status developer(QString label) { return {Kind::developer, {}, std::move(label)}; }
        static Status notConfigured() { return {Kind::notConfigured, {}, {}}; }
        static Status signedOut() { return {Kind::signedOut, {}, {}}; }
        static Status restoring() { return {Kind::restoring, {}, {}}; }

        friend bool operator==(const Status&, const Status&) = default;
    };

    // The initial status: developer with a label; else, when `configured`, what the session
    // restored (restoring while it reads); else notConfigured. `openURL` opens a page in the browser and says whether that
    // worked; `wait` is the 0.4 s wait before reloading the account.
    AuthModel(std::shared_ptr<SupabaseSession> session, std::shared_ptr<OndrilaAPI> api,
              bool configured, std::optional<QString> developerLabel,
              std::function<bool(const QUrl&)> openURL, SleepFunction wait = &sleepFor,
              QObject* parent = nullptr);

    Status status() const { return status_; }
    const std::optional<MeResponse>& me() const { return me_; }
    // Also for other components that change the payload (the history store).
    void setMe(const std::optional<MeResponse>& me);
    bool isWorking() const { return isWorking_; }
    std::optional<SignInProvider> waitingFor() const { return waitingFor_; }
    std::optional<QString> errorMessage() const { return errorMessage_; }
    std::optional<QUrl> signInURL() const { return signInURL_; }

    bool isSignedIn() const;
    bool isRestoring() const { return status_.kind == Status::Kind::restoring; }
    // Resumes once the status no longer is restoring.
    QCoro::Task<void> untilRestored();
    bool isWaitingForBrowser() const { return waitingFor_.has_value(); }
    // The display name, else the e-mail, else "Signed in"; the label of a developer mode;
    // otherwise "Not signed in".
    QString accountLabel() const;
    // The profile's avatar while signed in: https, or http on this machine only.
    std::optional<QUrl> avatarURL() const;
    std::optional<Usage> usage() const;
    Plan plan() const;

    // Called when the model becomes signed in, and when it stops being signed in.
    void setOnSignedIn(std::function<void()> callback) { onSignedIn_ = std::move(callback); }
    void setOnSignedOut(std::function<void()> callback) { onSignedOut_ = std::move(callback); }

    // Begins following the session, and has it read the saved session when that is still to do;
    // call once, after the callbacks are set.
    void start();
    // Reloads the account 0.4 s from now, replacing a reload still waiting or under way.
    void refreshMe();
    // Reloads the account now when signed in; failures keep the old payload.
    QCoro::Task<void> refreshMeNow();
    // Saves a pending sign-in and opens the website's sign-in page in the browser.
    void signIn(SignInProvider provider);
    void reopenSignInPage();
    // Stops waiting for the browser and forgets the pending sign-in.
    void cancelSignIn();
    // Completes a browser sign-in from the callback URL text. Never throws: a failure becomes
    // `errorMessage`.
    QCoro::Task<void> handleHandoff(QString url);
    QCoro::Task<void> signOut();
    QCoro::Task<void> signInWithApple(QString idToken, QString nonce);
    // Has the session re-read its stored session and applies the state it gives, without waiting.
    void reloadFromStore();
    // Replaces the settings inside the payload, when there is one.
    void applySettings(const MeSettings& settings);

Q_SIGNALS:
    void statusChanged();
    void meChanged();
    void isWorkingChanged();
    void waitingForChanged();
    void errorMessageChanged();

private:
    void handle(const AuthState& state);
    static QCoro::Task<void> restoreThenRefresh(std::shared_ptr<SupabaseSession> session);
    static QCoro::Task<void> reloadThenHandle(QPointer<AuthModel> model, std::shared_ptr<SupabaseSession> session);
    QCoro::Task<void> loadMeAfterDelay(std::stop_token stop);
    QCoro::Task<void> runSignInOperation(std::function<QCoro::Task<void>()> operation);
    void setStatus(const Status& status);
    void setIsWorking(bool working);
    void setWaitingFor(std::optional<SignInProvider> provider);
    void setErrorMessage(const std::optional<QString>& message);

    const std::shared_ptr<SupabaseSession> session_;
    const std::shared_ptr<OndrilaAPI> api_;
    const std::function<bool(const QUrl&)> openURL_;
    const SleepFunction wait_;
    Status status_;
    std::optional<MeResponse> me_;
    bool isWorking_ = false;
    std::optional<SignInProvider> waitingFor_;
    std::optional<QString> errorMessage_;
    std::optional<QUrl> signInURL_;
    bool observing_ = false;
    Job<> meRefresh_;
    Job<> startRefresh_;
    Job<> reload_;
    std::function<void()> onSignedIn_ = [] {};
    std::function<void()> onSignedOut_ = [] {};
};

} // namespace ondrila
