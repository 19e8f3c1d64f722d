#pragma once

#include "app/shell/app_platform.h"
#include "app/shell/settings_page.h"
#include "app/shell/sidebar_section.h"
#include "app/shell/status_line.h"
#include "core/async/job.h"
#include "core/auth/app_config.h"
#include "platform/desktop/url_scheme_handler.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ondrila {

class ActionsStore;
class AppSettings;
class AudioCapture;
class AuthModel;
class BillingModel;
class DictationStore;
class GlobeKeyTakeover;
class HUDModel;
class HistoryStore;
class HotkeyMonitor;
class MicrophoneAccess;
class OndrilaAPI;
class OndrilaContainer;
class OutputMuter;
class OwnTextField;
class PanelController;
class Pasteboard;
class PermissionsMonitor;
class QuickActionsModel;
class ResultModel;
class SelectionPillPresenter;
class SelectionWatcher;
class SessionAccount;
class CaptureSessionAudio;
class SessionCoordinator;
class CopyFallback;
class ModeFlows;
class SessionFlags;
class SessionText;
class SessionUI;
class ShortcutProbe;
class SupabaseSession;
class TextIO;

// The program's one object graph: every service and model, built in a fixed order and kept for
// the life of the process, with the few pieces of state that several windows share. Building it
// starts nothing and wires nothing; start() does, once. Main thread only.
class AppEnvironment : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hotkeysRunning READ hotkeysRunning NOTIFY hotkeysRunningChanged)
    Q_PROPERTY(bool secureInputActive READ secureInputActive NOTIFY secureInputActiveChanged)
    Q_PROPERTY(bool showsSettings READ showsSettings WRITE setShowsSettings NOTIFY showsSettingsChanged)

public:
    static constexpr std::chrono::seconds watchdogInterval {3};

    // The one instance, built on first use from the program's configuration and the platform
    // that `makePlatform` gives (called only then).
    static AppEnvironment& shared(const std::function<std::unique_ptr<AppPlatform>()>& makePlatform = linuxAppPlatform);

    // For shared(), and for tests that need a graph of their own.
    AppEnvironment(AppConfig config, std::unique_ptr<AppPlatform> platform, QObject* parent = nullptr);
    ~AppEnvironment() override;

    const AppConfig& config() const { return m_config; }
    AppPlatform& platform() { return *m_platform; }
    AppSettings& settings() { return *m_settings; }
    PermissionsMonitor& permissions() { return *m_permissions; }
    OndrilaContainer& store() { return *m_store; }
    SupabaseSession& session() { return *m_session; }
    const std::shared_ptr<OndrilaAPI>& api() const { return m_api; }
    AuthModel& auth() { return *m_auth; }
    BillingModel& billing() { return *m_billing; }
    ActionsStore& actions() { return *m_actions; }
    DictationStore& dictation() { return *m_dictation; }
    HistoryStore& history() { return *m_history; }
    HUDModel& hud() { return *m_hud; }
    QuickActionsModel& quickActions() { return *m_quickActions; }
    ResultModel& result() { return *m_result; }
    PanelController& panels() { return *m_panels; }
    Pasteboard& pasteboard() { return *m_pasteboard; }
    TextIO& textIO() { return *m_textIO; }
    HotkeyMonitor& hotkeys() { return *m_hotkeys; }
    GlobeKeyTakeover& globeKey() { return *m_globeKey; }
    OutputMuter& outputMuter() { return *m_outputMuter; }
    ShortcutProbe& shortcutProbe() { return *m_shortcutProbe; }
    AudioCapture& capture() { return *m_capture; }
    SessionUI& sessionUI() { return *m_sessionUI; }
    SessionCoordinator& coordinator() { return *m_coordinator; }
    SelectionWatcher& selectionWatcher() { return *m_selectionWatcher; }
    bool isDemoMode() const { return m_isDemoMode; }

    bool hotkeysRunning() const { return m_hotkeysRunning; }
    bool secureInputActive() const { return m_secureInputActive; }
    bool showsSettings() const { return m_showsSettings; }
    void setShowsSettings(bool shows);
    SettingsPage settingsPage() const { return m_settingsPage; }
    void setSettingsPage(SettingsPage page);
    // None means Home.
    std::optional<SidebarSection> sidebarSelection() const { return m_sidebarSelection; }
    void setSidebarSelection(std::optional<SidebarSection> section);

    // The program that the desktop opens the links of the program's scheme with, where start()
    // found that it keeps opening them with another one; none while they open this program.
    const std::optional<UrlSchemeHandler::OpensElsewhere>& linksOpenElsewhere() const { return m_linksOpenElsewhere; }

    // Brings the main window forward; until a window host replaces it, it only activates the
    // program's active window, if any.
    std::function<void()> openMainWindow;

    bool isStarted() const { return m_started; }
    // Wires the callbacks, starts the account session, undoes a mute left behind, registers the
    // login item on the first run, makes the program the desktop's handler of its links, applies the preferences and keeps them applied, starts the
    // keyboard tap and the selection watcher, and observes the system. Once; later calls do
    // nothing.
    void start();
    // At the session manager's save: the settings are written to their file and the keyring is
    // sent what it has not stored yet, without waiting on it; the program goes on as it was.
    void saveForTheSession();
    // Puts back what the program changed: first what a kill would lose (the Fn key setting, a
    // clipboard whose restore is pending, the keyring's writes landed), then the output mute,
    // whose sound server may stall.
    void shutdown();

    void applySettings();
    void applyShortcuts();
    void openSettings(std::optional<SettingsPage> page = std::nullopt);
    void checkSetupState();
    // Moves the old raw-dictation switch to the account's "verbatim" style once signed in; the
    // switch stays on until that succeeds.
    QCoro::Task<> migrateLegacyRawDictation();

    bool isReady() const;
    StatusInputs statusInputs() const;
    QString statusText() const { return ondrila::statusText(statusInputs()); }
    std::optional<QString> statusSymbol() const { return ondrila::statusSymbol(statusInputs()); }
    // The titles of the shortcuts whose key the keyboard layout lacks; statusChanged() tells when
    // they change.
    QStringList unavailableShortcuts() const;

    // One pass of the watchdog: keeps the keyboard tap running and reads Secure Input.
    void checkHotkeys();
    // Starts the keyboard tap again and keeps whether it runs.
    void retryHotkeys();
    // The reactions to the system: the computer woke, is going to sleep, the program became the
    // active application.
    void handleWake();
    void handleSleep();
    void handleActivation();

Q_SIGNALS:
    void hotkeysRunningChanged();
    void secureInputActiveChanged();
    void showsSettingsChanged();
    void settingsPageChanged();
    void sidebarSelectionChanged();
    // Any input of the status line or the tray icon changed.
    void statusChanged();
    // Recording a shortcut, the keyboard tap began or ended waiting for another program to let
    // the keyboard go (HotkeyMonitor::isWaitingForKeyboard).
    void keyboardWaitChanged();
    void linksOpenElsewhereChanged();

private:
    void wire();
    void wireSession();
    void claimUrlScheme();
    QCoro::Task<> openQuickActionsFromPill();
    void observeSystem();
    void handleSignedIn();
    void handleSignedOut();
    void setHotkeysRunning(bool running);
    void setSecureInputActive(bool active);
    void applyAppearance();
    void applyDesktopLook();
    static QCoro::Task<> watchdog(QPointer<AppEnvironment> environment, SleepFunction sleep, std::stop_token stop);

    // Fields in construction order.
    const AppConfig m_config;
    const std::unique_ptr<AppPlatform> m_platform;
    std::unique_ptr<AudioCapture> m_capture;
    std::unique_ptr<MicrophoneAccess> m_microphone;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<PermissionsMonitor> m_permissions;
    std::unique_ptr<HUDModel> m_hud;
    std::unique_ptr<QuickActionsModel> m_quickActions;
    std::unique_ptr<ResultModel> m_result;
    std::unique_ptr<OwnTextField> m_ownTextField;
    std::unique_ptr<Pasteboard> m_pasteboard;
    std::unique_ptr<TextIO> m_textIO;
    std::unique_ptr<HotkeyMonitor> m_hotkeys;
    std::unique_ptr<GlobeKeyTakeover> m_globeKey;
    std::unique_ptr<OutputMuter> m_outputMuter;
    std::unique_ptr<ShortcutProbe> m_shortcutProbe;
    std::unique_ptr<OndrilaContainer> m_store;
    std::shared_ptr<SupabaseSession> m_session;
    std::shared_ptr<OndrilaAPI> m_api;
    bool m_isDemoMode = false;
    std::unique_ptr<AuthModel> m_auth;
    std::unique_ptr<BillingModel> m_billing;
    std::unique_ptr<ActionsStore> m_actions;
    std::unique_ptr<DictationStore> m_dictation;
    std::unique_ptr<HistoryStore> m_history;
    std::unique_ptr<PanelController> m_panels;
    std::unique_ptr<SessionAccount> m_sessionAccount;
    std::unique_ptr<SessionUI> m_sessionUI;
    std::unique_ptr<SessionFlags> m_sessionFlags;
    std::unique_ptr<SessionText> m_sessionText;
    std::unique_ptr<CaptureSessionAudio> m_sessionAudio;
    std::unique_ptr<CopyFallback> m_copyFallback;
    std::unique_ptr<SessionCoordinator> m_coordinator;
    std::shared_ptr<ModeFlows> m_flows;
    std::unique_ptr<SelectionPillPresenter> m_pill;
    std::unique_ptr<SelectionWatcher> m_selectionWatcher;

    bool m_hotkeysRunning = false;
    bool m_secureInputActive = false;
    bool m_showsSettings = false;
    SettingsPage m_settingsPage = SettingsPage::general;
    std::optional<SidebarSection> m_sidebarSelection = SidebarSection::home;
    std::optional<UrlSchemeHandler::OpensElsewhere> m_linksOpenElsewhere;
    bool m_started = false;
    Job<> m_hotkeyLoop;
    Job<> m_watchdog;
};

} // namespace ondrila
