#include "app/settings/general_settings.h"

#include "app/settings/settings_page_texts.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "platform/desktop/login_item.h"
#include "platform/desktop/url_opener.h"
#include "ui/account/segmented_switch.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/settings_toggle.h"
#include "ui/design/text_label.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ondrila {

namespace {

OndrilaButton* insetButton(const QString& title)
{
    auto* button = new OndrilaButton({.title = title, .style = ButtonStyle::inset});
    button->setAccessibleName(title);
    return button;
}

int indexOf(AppAppearance appearance)
{
    return int(std::ranges::find(allAppearances, appearance) - allAppearances.begin());
}

} // namespace

GeneralSettings::GeneralSettings(AppEnvironment& environment, const QVariantHash& info, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_updater([info] { return info; })
{
    AppSettings& settings = environment.settings();
    m_appearance = new SegmentedSwitch(GeneralSettingsTexts::appearance(), {GeneralSettingsTexts::system(), GeneralSettingsTexts::light(), GeneralSettingsTexts::dark()},
                                       indexOf(settings.appearance()), [&settings](int index) {
                                           settings.setAppearance(allAppearances[std::size_t(index)]);
                                       });
    connect(&settings, &AppSettings::appearanceChanged, m_appearance,
            [this, &settings] { m_appearance->setSelected(indexOf(settings.appearance())); });

    m_openDictation = insetButton(GeneralSettingsTexts::openDictation());
    connect(m_openDictation, &QAbstractButton::clicked, this, &GeneralSettings::openDictation);

    m_launchAtLogin = new SettingsToggle(loginItemEnabled(), [this](bool on) { setLaunchAtLogin(on); });
    m_pause = new SettingsToggle(settings.isPaused(), [&settings](bool on) { settings.setIsPaused(on); });
    connect(&settings, &AppSettings::isPausedChanged, m_pause, [this, &settings] { m_pause->setOn(settings.isPaused()); });

    m_version = new TextLabel({.foreground = ForegroundStyle::secondary}, versionText(info));
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_version->setAccessibleName(m_version->text());
    m_checkForUpdates = insetButton(GeneralSettingsTexts::checkForUpdates());
    m_checkForUpdates->setEnabled(m_updater.isConfigured());
    connect(m_checkForUpdates, &QAbstractButton::clicked, this, &GeneralSettings::checkForUpdates);
    m_openChangelog = insetButton(GeneralSettingsTexts::openChangelog());
    connect(m_openChangelog, &QAbstractButton::clicked, this, &GeneralSettings::openChangelog);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SettingsSection::pageSpacing);
    column->addWidget(new SettingsSection(
        {.title = GeneralSettingsTexts::appearanceSection()},
        {new SettingsRow({GeneralSettingsTexts::appearance(), GeneralSettingsTexts::appearanceDescription()}, m_appearance)}));
    column->addWidget(new SettingsSection(
        {.title = GeneralSettingsTexts::dictationSection()},
        {new SettingsRow({GeneralSettingsTexts::dictation(), GeneralSettingsTexts::dictationDescription()}, m_openDictation)}));
    column->addWidget(new SettingsSection(
        {.title = GeneralSettingsTexts::appSection()},
        {new SettingsRow({GeneralSettingsTexts::openAtLogin(), GeneralSettingsTexts::openAtLoginDescription()}, m_launchAtLogin),
         new SettingsRow({GeneralSettingsTexts::pause(), GeneralSettingsTexts::pauseDescription()}, m_pause)}));
    column->addWidget(new SettingsSection(
        {.title = GeneralSettingsTexts::updatesSection()},
        {new SettingsRow({GeneralSettingsTexts::version(), std::nullopt}, m_version),
         new SettingsRow({GeneralSettingsTexts::checkForUpdatesRow(), GeneralSettingsTexts::checkForUpdatesDescription()}, m_checkForUpdates),
         new SettingsRow({GeneralSettingsTexts::whatsNew(), GeneralSettingsTexts::whatsNewDescription()}, m_openChangelog)}));
}

QString GeneralSettings::versionText(const QVariantHash& info)
{
    const QVariant value = info.value(QStringLiteral("CFBundleShortVersionString"));
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    return text.isEmpty() ? QStringLiteral("?") : text;
}

QUrl GeneralSettings::changelogURL(const QUrl& webURL)
{
    QUrl url = webURL;
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + QStringLiteral("changelog"));
    return url;
}

void GeneralSettings::openDictation()
{
    m_environment.setShowsSettings(false);
    m_environment.setSidebarSelection(SidebarSection::dictation);
    m_environment.openMainWindow();
}

void GeneralSettings::setLaunchAtLogin(bool on)
{
    LoginItem* item = m_environment.platform().loginItem.get();
    const bool succeeded = item && (on ? item->enable() : item->disable());
    if (!succeeded)
        m_launchAtLogin->setOn(loginItemEnabled());
}

void GeneralSettings::checkForUpdates()
{
    if (m_updater.isConfigured())
        m_updater.checkForUpdates();
}

void GeneralSettings::openChangelog()
{
    m_environment.platform().urlOpener->open(changelogURL(m_environment.config().webURL));
}

bool GeneralSettings::loginItemEnabled() const
{
    const LoginItem* item = m_environment.platform().loginItem.get();
    return item && item->isEnabled();
}

} // namespace ondrila
