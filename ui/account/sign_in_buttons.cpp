#include "ui/account/sign_in_buttons.h"

#include "ui/account/provider_logos.h"
#include "ui/account/provider_sign_in_button.h"
#include "ui/account/sign_in_texts.h"
#include "ui/account/symbol_note.h"
#include "ui/account/waiting_for_browser.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace ondrila {

namespace {

ProviderSignInButton::Data providerData(SignInProvider provider, bool isLoading)
{
    const bool apple = provider == SignInProvider::apple;
    return {.title = SignInTexts::continueWith(provider),
            .style = apple ? ProviderSignInButton::Style::apple : ProviderSignInButton::Style::google,
            .logo = providerLogo(provider),
            .tintsLogo = apple,
            .isLoading = isLoading};
}

} // namespace

SignInButtons::SignInButtons(Data data, Callbacks callbacks, int maxWidth, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_configuration(new SymbolNote({QStringLiteral("gearshape.fill"), SignInTexts::notConfigured(), {}}, this))
    , m_providers(new QWidget(this))
    , m_status(new QWidget(this))
    , m_links(new SymbolNote({QStringLiteral("exclamationmark.triangle.fill"), {}, OndrilaColor::amber}, this))
{
    setMaximumWidth(maxWidth);
    const auto starter = [signIn = callbacks.signIn](SignInProvider provider) {
        return [signIn, provider] {
            if (signIn)
                signIn(provider);
        };
    };
    m_apple = new ProviderSignInButton(providerData(SignInProvider::apple, false), starter(SignInProvider::apple),
                                       m_providers);
    m_google = new ProviderSignInButton(providerData(SignInProvider::google, false), starter(SignInProvider::google),
                                        m_providers);
    auto* providers = new QVBoxLayout(m_providers);
    providers->setContentsMargins(0, 0, 0, 0);
    providers->setSpacing(providerSpacing - ProviderSignInButton::shadowRoom);
    providers->addWidget(m_apple);
    providers->addWidget(m_google);

    m_error = new SymbolNote({QStringLiteral("exclamationmark.triangle.fill"), {}, OndrilaColor::amber}, m_status);
    m_waiting = new WaitingForBrowser({}, {std::move(callbacks.reopen), std::move(callbacks.cancel)}, m_status);
    m_note = new TextLabel({.text = TextStyle::callout, .weight = {}, .foreground = ForegroundStyle::tertiary, .wraps = true},
                           m_status);
    auto* status = new QVBoxLayout(m_status);
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(m_error);
    status->addWidget(m_waiting);
    status->addWidget(m_note);
    m_statusOpacity = new QGraphicsOpacityEffect(m_status);
    m_statusOpacity->setOpacity(1);
    m_statusOpacity->setEnabled(false);
    m_status->setGraphicsEffect(m_statusOpacity);
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setDuration(int(fadeDuration.count()));
    m_fade.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_statusOpacity->setOpacity(value.toReal()); });
    connect(&m_fade, &QVariantAnimation::finished, this, [this] { m_statusOpacity->setEnabled(false); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_configuration);
    layout->addWidget(m_providers);
    layout->addWidget(m_status);
    layout->addWidget(m_links);
    apply(false);
}

void SignInButtons::setData(Data data)
{
    if (data == m_data)
        return;
    const SignInLayout before = arrangement();
    const std::optional<SignInProvider> waitingBefore = m_data.state.waitingFor;
    m_data = std::move(data);
    const SignInLayout after = arrangement();
    apply(after.statusLine != before.statusLine || m_data.state.waitingFor != waitingBefore);
}

ProviderSignInButton* SignInButtons::button(SignInProvider provider) const
{
    return provider == SignInProvider::apple ? m_apple : m_google;
}

QWidget* SignInButtons::statusLine() const
{
    for (QWidget* line : {static_cast<QWidget*>(m_error), static_cast<QWidget*>(m_waiting), static_cast<QWidget*>(m_note)}) {
        if (!line->isHidden())
            return line;
    }
    return nullptr;
}

void SignInButtons::apply(bool animate)
{
    const SignInLayout shown = arrangement();
    m_configuration->setVisible(!shown.showsProviders);
    m_providers->setVisible(shown.showsProviders);
    m_providers->setEnabled(shown.providersEnabled);
    for (SignInProvider provider : allSignInProviders())
        button(provider)->setData(providerData(provider, shown.loading == provider));

    m_error->setData({QStringLiteral("exclamationmark.triangle.fill"), m_data.state.errorMessage.value_or(QString()),
                      OndrilaColor::amber});
    if (m_data.state.waitingFor)
        m_waiting->setData({*m_data.state.waitingFor, m_data.state.isWorking});
    m_note->setText(SignInTexts::webSiteNote(m_data.webHost));
    m_status->setVisible(shown.statusLine != SignInStatusLine::none);
    m_error->setVisible(shown.statusLine == SignInStatusLine::error);
    m_waiting->setVisible(shown.statusLine == SignInStatusLine::waiting);
    m_note->setVisible(shown.statusLine == SignInStatusLine::note);
    m_links->setData({QStringLiteral("exclamationmark.triangle.fill"), m_data.linksNote, OndrilaColor::amber});
    m_links->setVisible(shown.showsProviders && !m_data.linksNote.isEmpty());

    if (animate && !viewEnvironment(*this).reduceMotion && isVisible()) {
        m_statusOpacity->setEnabled(true);
        m_fade.stop();
        m_fade.start();
    }
}

} // namespace ondrila
