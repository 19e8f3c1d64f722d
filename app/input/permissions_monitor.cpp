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
    const bool enabled = m_accessibilityStatus.isEnabled();
    if (enabled && !m_accessibility && m_onAccessibilityGranted)
        m_onAccessibilityGranted();
    update(m_accessibility, enabled, &PermissionsMonitor::accessibilityChanged);
    update(m_inputMonitoring, m_keyboardAvailable(), &PermissionsMonitor::inputMonitoringChanged);
    update(m_fnUsage, std::optional<int>(), &PermissionsMonitor::fnUsageChanged); // no such setting
    update(m_pasteboardAccess, PasteboardAccess::allowed, &PermissionsMonitor::pasteboardAccessChanged);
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

bool PermissionsMonitor::requestAccessibility()
{
    m_accessibilityStatus.enable();
    const bool opened = m_accessibilityStatus.isEnabled() || m_panes.open(SettingsPanes::Pane::accessibility);
    refresh();
    return opened;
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
