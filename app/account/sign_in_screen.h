#pragma once

#include "core/async/clock.h"
#include "platform/desktop/url_scheme_handler.h"
#include "ui/account/sign_in_buttons.h"

#include <QWidget>

namespace ondrila {

class AppEnvironment;
class AuthModel;
class InsertDemo;
class OnboardingPage;
class SignInColumn;

// What a signed-out user sees: the greeting and the browser sign-in with Apple or Google beside
// the dictation example, on the onboarding page frame. It follows the account model and keeps no
// state of its own; it never signs in by itself nor leaves: its owner replaces it once the model
// is signed in. Where the desktop opens the program's links with another program, it says so:
// the browser's sign-in cannot come back then.
class SignInScreen : public QWidget {
    Q_OBJECT

public:
    // The main window's screen (`standalone`, "Welcome back") or the first run's first step.
    SignInScreen(AppEnvironment& environment, bool standalone, QWidget* parent = nullptr);
    SignInScreen(AuthModel& auth, QString webHost, const Clock& clock, bool standalone, QWidget* parent = nullptr);

    // What the account model says now, as the screen reads it.
    static SignInState stateOf(const AuthModel& auth);
    // The program the desktop opens the program's links with instead, if any.
    void setLinksOpenElsewhere(std::optional<UrlSchemeHandler::OpensElsewhere> elsewhere);

    SignInColumn* column() const { return m_column; }
    SignInButtons* buttons() const;
    InsertDemo* demo() const { return m_demo; }
    OnboardingPage* page() const { return m_page; }

private:
    void follow();
    SignInButtons::Data buttonsData() const;

    AuthModel& m_auth;
    const QString m_webHost;
    const bool m_standalone;
    std::optional<UrlSchemeHandler::OpensElsewhere> m_linksOpenElsewhere;
    SignInColumn* m_column;
    InsertDemo* m_demo;
    OnboardingPage* m_page;
};

} // namespace ondrila
