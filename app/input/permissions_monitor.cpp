#include "app/input/permissions_monitor.h"

#include "platform/accessibility/accessibility_status.h"

namespace ondrila {

PermissionsMonitor::PermissionsMonitor(MicrophoneAccess& microphone, AccessibilityStatus& accessibility,
                                       std::function<bool()> keyboardAvailable, SettingsPanes panes,
                                       SleepFunction sleep, QObject* parent)
    : QObject(parent)
    , m_microphoneAccess(microphone)
    , m_accessibilityStatus(accessibility)
    , m_keyboardAvailable(std::move(keyboardAvailable))
    , m_panes(std::move(panes))
    , m_sleep(std::move(sleep))
{
    connect(&m_accessibilityStatus, &AccessibilityStatus::changed, this, &PermissionsMonitor::takeAccessibility);
    refresh();
}

PermissionsMonitor::~PermissionsMonitor()
{
    m_polling.cancel();
}

template<typename T>
void PermissionsMonitor::update(T& field, const T& value, void (PermissionsMonitor::*changed)())
{
    if (field == value)
        return;
    field = value;
    Q_EMIT(this->*changed)();
}

void PermissionsMonitor::refresh()
{
    update(m_microphone, m_microphoneAccess.permission(), &PermissionsMonitor::microphoneChanged);
    m_accessibilityStatus.update();
    takeAccessibility();
    update(m_inputMonitoring, m_keyboardAvailable(), &PermissionsMonitor::inputMonitoringChanged);
    update(m_fnUsage, std::optional<int>(), &PermissionsMonitor::fnUsageChanged); // no such setting
    update(m_pasteboardAccess, PasteboardAccess::allowed, &PermissionsMonitor::pasteboardAccessChanged);
}

void PermissionsMonitor::takeAccessibility()
{
    const bool enabled = m_accessibilityStatus.isEnabled();
    if (enabled && !m_accessibility && m_onAccessibilityGranted)
        m_onAccessibilityGranted();
    update(m_accessibility, enabled, &PermissionsMonitor::accessibilityChanged);
}

QCoro::Task<bool> PermissionsMonitor::requestMicrophone()
{
    if (m_microphone == MicrophonePermission::denied) {
        const bool opened = m_panes.open(SettingsPanes::Pane::microphone);
        refresh();
        co_return opened;
    }
    QPointer<PermissionsMonitor> self(this);
    co_await m_microphoneAccess.requestPermission();
    if (self)
        self->refresh();
    co_return true;
}

QCoro::Task<bool> PermissionsMonitor::requestAccessibility()
{
    QPointer<PermissionsMonitor> self(this);
    const bool enabled = co_await m_accessibilityStatus.enable();
    if (!self)
        co_return false;
    const bool opened = enabled || self->m_panes.open(SettingsPanes::Pane::accessibility);
    self->refresh();
    co_return opened;
}

bool PermissionsMonitor::requestInputMonitoring()
{
    refresh();
    return m_inputMonitoring;
}

void PermissionsMonitor::startPolling()
{
    ++m_pollingHolds;
    if (m_polling.isActive())
        return;
    m_polling.start([this](std::stop_token stop) { return poll(QPointer(this), m_sleep, std::move(stop)); });
}

void PermissionsMonitor::stopPolling()
{
    if (m_pollingHolds == 0)
        return;
    if (--m_pollingHolds == 0)
        m_polling.cancel();
}

QCoro::Task<> PermissionsMonitor::poll(QPointer<PermissionsMonitor> monitor, SleepFunction sleep, std::stop_token stop)
{
    while (!stop.stop_requested() && monitor) {
        monitor->refresh();
        const bool slept = co_await sleep(pollInterval, stop);
        if (!slept)
            co_return;
    }
}

} // namespace ondrila
