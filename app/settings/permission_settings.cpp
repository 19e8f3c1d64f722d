#include "app/settings/permission_settings.h"

#include "app/input/permissions_monitor.h"
#include "app/settings/settings_page_texts.h"
#include "app/shell/app_environment.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ondrila {

namespace {

using Access = PermissionsMonitor::PasteboardAccess;

constexpr int checkSize = 14;
constexpr int checkSpacing = 4;

// "Allowed" with a check mark, in green.
QWidget* allowedLabel()
{
    auto* label = new QWidget;
    label->setAccessibleName(PermissionSettingsTexts::allowed());
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(checkSpacing);
    auto* check = new QLabel;
    check->setPixmap(symbolPixmap(QStringLiteral("checkmark.circle.fill"), QSize(checkSize, checkSize),
                                  OndrilaColor::green.resolved(appearanceOf(*label)), label->devicePixelRatioF()));
    auto* text = new TextLabel({.text = TextStyle::callout, .weight = QFont::Medium, .tint = OndrilaColor::green},
                               PermissionSettingsTexts::allowed());
    text->setAccessibleName(PermissionSettingsTexts::allowed());
    row->addWidget(check);
    row->addWidget(text);
    return label;
}

QString clipboardText(Access access)
{
    switch (access) {
    case Access::allowed:
        return PermissionSettingsTexts::clipboardAllowed();
    case Access::denied:
        return PermissionSettingsTexts::clipboardDenied();
    case Access::asks:
        return PermissionSettingsTexts::clipboardAsks();
    case Access::notAsked:
        return PermissionSettingsTexts::clipboardNotAsked();
    }
    return {};
}

} // namespace

PermissionSettings::PermissionSettings(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_microphoneControl(new PermissionControl([this] {
        // Runs on by itself; the refresh it ends with updates the row.
        [[maybe_unused]] auto request = m_environment.permissions().requestMicrophone();
    }))
    , m_accessibilityControl(new PermissionControl([this] {
        [[maybe_unused]] auto request = m_environment.permissions().requestAccessibility();
    }))
    , m_inputMonitoringControl(new PermissionControl([this] { m_environment.permissions().requestInputMonitoring(); }))
    , m_microphone(new SettingsRow({PermissionSettingsTexts::microphone(), PermissionSettingsTexts::microphoneDescription()}, m_microphoneControl))
    , m_accessibility(new SettingsRow({PermissionSettingsTexts::accessibility(), PermissionSettingsTexts::accessibilityDescription()}, m_accessibilityControl))
    , m_inputMonitoring(new SettingsRow({PermissionSettingsTexts::inputMonitoring(), PermissionSettingsTexts::inputMonitoringDescription(true)},
                                        m_inputMonitoringControl))
    , m_clipboard(new TextLabel({.foreground = ForegroundStyle::secondary, .wraps = true}))
{
    m_clipboard->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SettingsSection::pageSpacing);
    column->addWidget(new SettingsSection({.title = PermissionSettingsTexts::requiredSection()},
                                          {m_microphone, m_accessibility, m_inputMonitoring}));
    column->addWidget(new SettingsSection(
        {.title = PermissionSettingsTexts::recommendedSection()},
        {new SettingsRow({PermissionSettingsTexts::clipboard(), PermissionSettingsTexts::clipboardDescription()}, m_clipboard)}));

    const PermissionsMonitor& monitor = environment.permissions();
    for (auto changed : {&PermissionsMonitor::microphoneChanged, &PermissionsMonitor::accessibilityChanged,
                         &PermissionsMonitor::inputMonitoringChanged, &PermissionsMonitor::pasteboardAccessChanged})
        connect(&monitor, changed, this, &PermissionSettings::refresh);
    refresh();
}

PermissionSettings::~PermissionSettings()
{
    holdPolling(false);
}

void PermissionSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    holdPolling(true);
}

void PermissionSettings::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    holdPolling(false);
}

void PermissionSettings::holdPolling(bool hold)
{
    if (hold == m_holdsPolling)
        return;
    m_holdsPolling = hold;
    if (hold)
        m_environment.permissions().startPolling();
    else
        m_environment.permissions().stopPolling();
}

void PermissionSettings::refresh()
{
    const PermissionsMonitor& monitor = m_environment.permissions();
    m_microphoneControl->setGranted(monitor.microphone() == PermissionsMonitor::MicrophonePermission::granted);
    m_accessibilityControl->setGranted(monitor.accessibility());
    m_inputMonitoringControl->setGranted(monitor.inputMonitoring());
    m_inputMonitoring->setData({PermissionSettingsTexts::inputMonitoring(), PermissionSettingsTexts::inputMonitoringDescription(monitor.inputMonitoring())});
    m_clipboard->setText(clipboardText(monitor.pasteboardAccess()));
    m_clipboard->setAccessibleName(m_clipboard->text());
}

PermissionControl::PermissionControl(std::function<void()> ask, QWidget* parent)
    : QWidget(parent)
    , m_allowed(allowedLabel())
    , m_allow(new OndrilaButton({.title = PermissionSettingsTexts::allow(), .style = ButtonStyle::inset}))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_allowed);
    row->addWidget(m_allow);
    m_allow->setAccessibleName(PermissionSettingsTexts::allow());
    connect(m_allow, &QAbstractButton::clicked, this, std::move(ask));
    setGranted(false);
}

void PermissionControl::setGranted(bool granted)
{
    m_allowed->setVisible(granted);
    m_allow->setVisible(!granted);
}

bool PermissionControl::isGranted() const
{
    return !m_allow->isVisibleTo(this);
}

} // namespace ondrila
