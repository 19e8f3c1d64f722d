#pragma once

#include "ui/account/sign_in_layout.h"

#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

#include <functional>

class QGraphicsOpacityEffect;

namespace ondrila {

class ProviderSignInButton;
class SymbolNote;
class TextLabel;
class WaitingForBrowser;

// The sign-in actions under the greeting: "Continue with Apple" and "Continue with Google" over
// a status line (the error, the pending sign-in, or where signing in goes) and, where the
// browser cannot come back to the program, why; or, for a build without an account server, only
// the message that says so. A status line that changes fades in (not under Reduce Motion).
class SignInButtons : public QWidget {
    Q_OBJECT

public:
    struct Data {
        SignInState state;
        QString webHost; // named by the note
        QString linksNote; // why the browser's link cannot come back to the program; empty when it can

        friend bool operator==(const Data&, const Data&) = default;
    };

    struct Callbacks {
        std::function<void(SignInProvider)> signIn;
        std::function<void()> reopen;
        std::function<void()> cancel;
    };

    static constexpr int spacing = 16;
    static constexpr int providerSpacing = 12;
    static constexpr std::chrono::milliseconds fadeDuration {200};

    SignInButtons(Data data, Callbacks callbacks, int maxWidth, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    SignInLayout arrangement() const { return signInLayout(m_data.state); }
    ProviderSignInButton* button(SignInProvider provider) const;
    QWidget* providers() const { return m_providers; }
    SymbolNote* configurationMessage() const { return m_configuration; }
    SymbolNote* errorLabel() const { return m_error; }
    WaitingForBrowser* waiting() const { return m_waiting; }
    TextLabel* note() const { return m_note; }
    SymbolNote* linksNote() const { return m_links; }
    // The status line's widget on show, if any.
    QWidget* statusLine() const;

private:
    void apply(bool animate);

    Data m_data;
    SymbolNote* m_configuration;
    QWidget* m_providers;
    ProviderSignInButton* m_apple;
    ProviderSignInButton* m_google;
    SymbolNote* m_error;
    WaitingForBrowser* m_waiting;
    TextLabel* m_note;
    QWidget* m_status;
    SymbolNote* m_links;
    QGraphicsOpacityEffect* m_statusOpacity;
    QVariantAnimation m_fade;
};

} // namespace ondrila
