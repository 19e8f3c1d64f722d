#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace ondrila {

class AppEnvironment;
class OndrilaButton;
class SettingsRow;

// The control of a permission's row: "Allowed" with a check mark while granted, else "Allow",
// which asks.
class PermissionControl : public QWidget {
    Q_OBJECT

public:
    explicit PermissionControl(std::function<void()> ask, QWidget* parent = nullptr);

    void setGranted(bool granted);
    bool isGranted() const;
    OndrilaButton* allowButton() const { return m_allow; }

private:
    QWidget* m_allowed;
    OndrilaButton* m_allow;
};

// The Permissions page: the microphone, the accessibility bus and listening to the keyboard,
// each "Allowed" or with an "Allow" button, and the clipboard rule. While it is on screen it
// holds the permissions monitor's once-a-second refresh.
class PermissionSettings : public QWidget {
    Q_OBJECT

public:
    explicit PermissionSettings(AppEnvironment& environment, QWidget* parent = nullptr);
    ~PermissionSettings() override;

    PermissionControl* microphoneControl() const { return m_microphoneControl; }
    PermissionControl* accessibilityControl() const { return m_accessibilityControl; }
    PermissionControl* inputMonitoringControl() const { return m_inputMonitoringControl; }
    SettingsRow* inputMonitoringRow() const { return m_inputMonitoring; }
    QLabel* clipboardStatus() const { return m_clipboard; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void holdPolling(bool hold);

    AppEnvironment& m_environment;
    PermissionControl* m_microphoneControl;
    PermissionControl* m_accessibilityControl;
    PermissionControl* m_inputMonitoringControl;
    SettingsRow* m_microphone;
    SettingsRow* m_accessibility;
    SettingsRow* m_inputMonitoring;
    QLabel* m_clipboard;
    bool m_holdsPolling = false;
};

} // namespace ondrila
