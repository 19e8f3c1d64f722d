#include "app/settings/account_settings.h"

#include "app/settings/account_settings_texts.h"
#include "app/shell/app_environment.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/text_label.h"

#include <QVBoxLayout>

namespace ondrila {

namespace {

TextLabel* secondaryText(const QString& text, bool selectable)
{
    auto* label = new TextLabel({.foreground = ForegroundStyle::secondary}, text);
    label->setAccessibleName(text);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

AccountSettings::Data AccountSettings::Data::of(const AuthModel& auth)
{
    const AuthModel::Status status = auth.status();
    return {.kind = status.kind, .label = status.kind == AuthModel::Status::Kind::developer ? status.label : auth.accountLabel()};
}

AccountSettings::AccountSettings(AppEnvironment& environment, QWidget* parent)
    : AccountSettings(Data::of(environment.auth()),
                      {.showPlan = [&environment] { environment.setSettingsPage(SettingsPage::plan); },
                       .signOut =
                           [&environment] {
                               // Runs on by itself; the shell's signed-out handling closes Settings.
                               [[maybe_unused]] auto signOut = environment.auth().signOut();
                           },
                       .closeSettings = [&environment] { environment.setShowsSettings(false); }},
                      parent)
{
    const AuthModel& auth = environment.auth();
    for (auto changed : {&AuthModel::statusChanged, &AuthModel::meChanged})
        connect(&auth, changed, this, [this, &auth] { setData(Data::of(auth)); });
}

AccountSettings::AccountSettings(Data data, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_callbacks(std::move(callbacks))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(SettingsSection::pageSpacing);
    build();
}

void AccountSettings::setData(Data data)
{
    if (data == m_data)
        return;
    m_data = std::move(data);
    build();
}

OndrilaButton* AccountSettings::button(const QString& title, bool destructive, const std::function<void()>& action)
{
    auto* button = new OndrilaButton(
        {.title = title, .style = ButtonStyle::inset, .role = destructive ? ButtonRole::destructive : ButtonRole::none});
    connect(button, &QAbstractButton::clicked, this, [action] {
        if (action)
            action();
    });
    return button;
}

void AccountSettings::build()
{
    // The old rows go later: one of their buttons may be what changed the status.
    for (SettingsSection* section : m_sections) {
        m_column->removeWidget(section);
        section->hide();
        section->deleteLater();
    }
    m_sections.clear();
    m_plan = m_signOut = m_signIn = nullptr;
    m_label = nullptr;

    switch (m_data.kind) {
    case AuthModel::Status::Kind::signedIn:
        m_label = secondaryText(m_data.label, true);
        m_plan = button(AccountSettingsTexts::planAndBilling(), false, m_callbacks.showPlan);
        m_signOut = button(AccountSettingsTexts::signOut(), true, m_callbacks.signOut);
        m_sections = {
            new SettingsSection({.title = AccountSettingsTexts::section()},
                                {new SettingsRow({AccountSettingsTexts::signedInAs(), std::nullopt}, m_label),
                                 new SettingsRow({AccountSettingsTexts::plan(), AccountSettingsTexts::planDescription()}, m_plan)}),
            new SettingsSection({}, {new SettingsRow({AccountSettingsTexts::signOutRow(), AccountSettingsTexts::signOutDescription()}, m_signOut)}),
        };
        break;
    case AuthModel::Status::Kind::developer:
        m_label = secondaryText(m_data.label, false);
        m_sections = {new SettingsSection({.title = AccountSettingsTexts::section()},
                                          {new SettingsRow({AccountSettingsTexts::mode(), std::nullopt}, m_label)})};
        break;
    case AuthModel::Status::Kind::notConfigured:
    case AuthModel::Status::Kind::signedOut:
        m_signIn = button(AccountSettingsTexts::signIn(), false, m_callbacks.closeSettings);
        m_sections = {new SettingsSection(
            {.title = AccountSettingsTexts::section()},
            {new SettingsRow({AccountSettingsTexts::notSignedIn(), AccountSettingsTexts::notSignedInDescription()}, m_signIn)})};
        break;
    case AuthModel::Status::Kind::restoring: // nothing to say until the saved session has been read
        break;
    }
    for (SettingsSection* section : m_sections)
        m_column->addWidget(section);
}

} // namespace ondrila
