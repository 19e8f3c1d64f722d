#include "app/settings/selection_settings.h"

#include "app/settings/settings_page_texts.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "platform/desktop/application_lookup.h"
#include "platform/desktop/running_applications.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/settings_toggle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QVBoxLayout>

namespace ondrila {

SelectionSettings::SelectionSettings(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
{
    AppSettings& settings = environment.settings();
    m_pill = new SettingsToggle(settings.selectionPillEnabled(),
                                [&settings](bool on) { settings.setSelectionPillEnabled(on); });
    connect(&settings, &AppSettings::selectionPillEnabledChanged, m_pill,
            [this, &settings] { m_pill->setOn(settings.selectionPillEnabled()); });
    m_apps = new SettingsSection({.title = SelectionSettingsTexts::neverSection()}, {});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SettingsSection::pageSpacing);
    column->addWidget(new SettingsSection({}, {new SettingsRow({SelectionSettingsTexts::showPill(), SelectionSettingsTexts::showPillDescription()}, m_pill)}));
    column->addWidget(m_apps);
    connect(&settings, &AppSettings::disabledAppsChanged, this, &SelectionSettings::refreshApps);
    refreshApps();
}

std::vector<SelectionCandidate> SelectionSettings::candidates() const
{
    const RunningApplications* running = m_environment.platform().runningApplications.get();
    return selectionCandidates(running ? running->regular() : std::vector<RunningApplication>(),
                               m_environment.settings().disabledApps(), QCoreApplication::applicationPid(),
                               QGuiApplication::desktopFileName(), [this](const QString& id) { return displayName(id); });
}

void SelectionSettings::addApplication(const QString& id)
{
    QStringList apps = m_environment.settings().disabledApps();
    if (apps.contains(id))
        return;
    apps.append(id);
    m_environment.settings().setDisabledApps(apps);
}

void SelectionSettings::removeApplication(const QString& id)
{
    QStringList apps = m_environment.settings().disabledApps();
    apps.removeAll(id);
    m_environment.settings().setDisabledApps(apps);
}

void SelectionSettings::refreshApps()
{
    const QStringList apps = m_environment.settings().disabledApps();
    std::vector<QWidget*> rows;
    for (const QString& id : apps) {
        auto* remove = new OndrilaButton(
            {.title = SelectionSettingsTexts::remove(), .style = ButtonStyle::inset, .role = ButtonRole::destructive});
        const QString name = displayName(id);
        remove->setAccessibleName(SelectionSettingsTexts::remove() + QStringLiteral(" ") + name);
        connect(remove, &QAbstractButton::clicked, this, [this, id] { removeApplication(id); });
        rows.push_back(new SettingsRow({name, std::nullopt}, remove));
    }
    m_add = new OndrilaButton({.title = SelectionSettingsTexts::addApp(), .symbol = QStringLiteral("chevron.down"), .style = ButtonStyle::inset});
    m_add->setAccessibleName(SelectionSettingsTexts::addApp());
    m_menu = new QMenu(m_add);
    m_menu->setAccessibleName(SelectionSettingsTexts::addApp());
    connect(m_menu, &QMenu::aboutToShow, this, &SelectionSettings::fillMenu);
    connect(m_add, &QAbstractButton::clicked, m_menu,
            [this] { m_menu->popup(m_add->mapToGlobal(QPoint(0, m_add->height()))); });
    rows.push_back(new SettingsRow({apps.isEmpty() ? SelectionSettingsTexts::noApps() : SelectionSettingsTexts::addAnother(), SelectionSettingsTexts::addDescription()}, m_add));
    m_apps->setRows(rows);
}

void SelectionSettings::fillMenu()
{
    m_menu->clear();
    for (const SelectionCandidate& candidate : candidates()) {
        // The name is the application's own: no "&" in it may become a mnemonic.
        QString label = candidate.name;
        label.replace(u'&', QStringLiteral("&&"));
        m_menu->addAction(label, this, [this, id = candidate.id] { addApplication(id); });
    }
}

QString SelectionSettings::displayName(const QString& id) const
{
    const ApplicationLookup* lookup = m_environment.platform().applicationLookup.get();
    return applicationDisplayName(id, [lookup](const QString& app) { return lookup ? lookup->name(app) : QString(); });
}

} // namespace ondrila
