#pragma once

#include "app/input/microphone_access.h"
#include "app/input/settings_panes.h"
#include "core/async/sleep.h"
#include "core/async/job.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

namespace ondrila {

class AccessibilityStatus;

// The state of what the program needs of the system: the microphone, the accessibility bus
// (other applications' text), listening to the keyboard (an X11 session), and two settings kept
// for their screens: the Fn key's usage (Linux has none) and reading the clipboard (always
// allowed). Refreshed on demand and, while a screen shows it, every second, without waiting for
// another process: the accessibility bus answers later, and its change signal is followed. Each
// field signals only real changes. Main thread only.
class PermissionsMonitor : public QObject {
    Q_OBJECT

public:
    enum class PasteboardAccess { allowed, denied, asks, notAsked };
    using MicrophonePermission = MicrophoneAccess::Permission;

    static constexpr std::chrono::milliseconds pollInterval {1000};

    // Refreshes once. keyboardAvailable answers whether the session lets the program listen to
    // the keyboard.
    PermissionsMonitor(MicrophoneAccess& microphone, AccessibilityStatus& accessibility,
                       std::function<bool()> keyboardAvailable, SettingsPanes panes = SettingsPanes(),
                       SleepFunction sleep = sleepFor, QObject* parent = nullptr);
    ~PermissionsMonitor() override;

    MicrophonePermission microphone() const { return m_microphone; }
    bool accessibility() const { return m_accessibility; }
    bool inputMonitoring() const { return m_inputMonitoring; }
    std::optional<int> fnUsage() const { return m_fnUsage; }
    PasteboardAccess pasteboardAccess() const { return m_pasteboardAccess; }

    // Called when accessibility goes from off to on (not by the first refresh, which runs before
    // anyone can set it).
    void setOnAccessibilityGranted(std::function<void()> onGranted) { m_onAccessibilityGranted = std::move(onGranted); }

    void refresh();
    // Asks for the microphone, or opens its settings when it was denied. False when the settings
    // had to be opened and no settings program could be.
    QCoro::Task<bool> requestMicrophone();
    // Turns the accessibility bus on; opens its settings when it stays off. False when it stays
    // off and no settings program could be opened.
    QCoro::Task<bool> requestAccessibility();
    // Nothing can grant it: a Wayland session stays one. Whether the keyboard can be listened to.
    bool requestInputMonitoring();

    // Refreshes at once and then every second while any screen holds the polling: each
    // startPolling() is one hold, released by one stopPolling(); the last release stops it.
    // A release without a hold does nothing.
    void startPolling();
    void stopPolling();
    bool isPolling() const { return m_polling.isActive(); }

Q_SIGNALS:
    void microphoneChanged();
    void accessibilityChanged();
    void inputMonitoringChanged();
    void fnUsageChanged();
    void pasteboardAccessChanged();

private:
    // Holds the monitor weakly.
    static QCoro::Task<> poll(QPointer<PermissionsMonitor> monitor, SleepFunction sleep, std::stop_token stop);

    // Follows the accessibility status's last answer.
    void takeAccessibility();
    template<typename T>
    void update(T& field, const T& value, void (PermissionsMonitor::*changed)());

    MicrophoneAccess& m_microphoneAccess;
    AccessibilityStatus& m_accessibilityStatus;
    const std::function<bool()> m_keyboardAvailable;
    const SettingsPanes m_panes;
    const SleepFunction m_sleep;

    MicrophonePermission m_microphone = MicrophonePermission::undetermined;
    bool m_accessibility = false;
    bool m_inputMonitoring = false;
    std::optional<int> m_fnUsage;
    PasteboardAccess m_pasteboardAccess = PasteboardAccess::notAsked;
    std::function<void()> m_onAccessibilityGranted = [] {};
    Job<> m_polling;
    int m_pollingHolds = 0;
};

} // namespace ondrila
