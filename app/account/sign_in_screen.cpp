#include "app/account/sign_in_screen.h"

#include "app/account/insert_demo.h"
#include "app/onboarding/onboarding_page.h"
#include "app/shell/app_environment.h"
#include "core/auth/auth_model.h"
#include "ui/account/sign_in_column.h"
#include "ui/account/sign_in_texts.h"
#include "ui/design/ondrila_color.h"

#include <QDir>
#include <QVBoxLayout>

namespace ondrila {

SignInScreen::SignInScreen(AppEnvironment& environment, bool standalone, QWidget* parent)
    : SignInScreen(environment.auth(), environment.config().webURL.host(), *environment.platform().clock, standalone,
                   parent)
{
    setLinksOpenElsewhere(environment.linksOpenElsewhere());
    connect(&environment, &AppEnvironment::linksOpenElsewhereChanged, this,
            [this, &environment] { setLinksOpenElsewhere(environment.linksOpenElsewhere()); });
}

SignInScreen::SignInScreen(AuthModel& auth, QString webHost, const Clock& clock, bool standalone, QWidget* parent)
    : QWidget(parent)
    , m_auth(auth)
    , m_webHost(std::move(webHost))
    , m_standalone(standalone)
{
    setObjectName(QStringLiteral("signIn"));
    SignInButtons::Callbacks callbacks {
        .signIn = [this](SignInProvider provider) { m_auth.signIn(provider); },
        .reopen = [this] { m_auth.reopenSignInPage(); },
        .cancel = [this] { m_auth.cancelSignIn(); },
    };
    m_column = new SignInColumn({m_standalone, buttonsData()}, std::move(callbacks));
    m_demo = new InsertDemo(clock);
    m_page = new OnboardingPage({.stageTint = OndrilaColor::ink, .onBack = {}, .content = m_column, .stage = m_demo, .footer = nullptr}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    for (auto signal : {&AuthModel::statusChanged, &AuthModel::waitingForChanged, &AuthModel::isWorkingChanged,
                        &AuthModel::errorMessageChanged})
        connect(&m_auth, signal, this, &SignInScreen::follow);
}

SignInState SignInScreen::stateOf(const AuthModel& auth)
{
    return {.configured = auth.status().kind != AuthModel::Status::Kind::notConfigured,
            .waitingFor = auth.waitingFor(),
            .isWorking = auth.isWorking(),
            .errorMessage = auth.errorMessage()};
}

SignInButtons* SignInScreen::buttons() const
{
    return m_column->buttons();
}

void SignInScreen::setLinksOpenElsewhere(std::optional<UrlSchemeHandler::OpensElsewhere> elsewhere)
{
    m_linksOpenElsewhere = std::move(elsewhere);
    follow();
}

void SignInScreen::follow()
{
    m_column->setData({m_standalone, buttonsData()});
}

SignInButtons::Data SignInScreen::buttonsData() const
{
    QString linksNote;
    if (m_linksOpenElsewhere) {
        // The file as the user finds it from their home.
        QString file = m_linksOpenElsewhere->setIn;
        const QString home = QDir::homePath() + u'/';
        if (file.startsWith(home))
            file = QStringLiteral("~/") + file.mid(home.size());
        linksNote = SignInTexts::linksOpenElsewhere(m_linksOpenElsewhere->handler, file);
    }
    return {stateOf(m_auth), m_webHost, linksNote};
}

} // namespace ondrila
