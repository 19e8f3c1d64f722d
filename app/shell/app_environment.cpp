#include "app/shell/app_environment.h"

#include "app/account/billing_model.h"
#include "app/session/copy_fallback.h"
#include "app/session/mode_flows.h"

#include "app/input/globe_key_takeover.h"
#include "app/input/hotkey_monitor.h"
#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "app/input/permissions_monitor.h"
#include "app/input/selection_watcher.h"
#include "app/input/shortcut_probe.h"
#include "app/input/shortcut_recorder_texts.h"
#include "app/input/text_io.h"
#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "ui/design/view_environment.h"
#include "app/panels/quick_actions_model.h"
#include "app/panels/result_model.h"
#include "app/session/session_account.h"
#include "app/session/session_audio.h"
#include "app/session/session_coordinator.h"
#include "app/session/session_flags.h"
#include "app/session/session_text.h"
#include "app/session/session_ui.h"
#include "app/shell/app_settings.h"
#include "app/shell/capture_microphone_access.h"
#include "app/shell/panel_pill_presenter.h"
#include "core/audio/audio_capture.h"
#include "core/audio/output_muter.h"
#include "core/auth/auth_model.h"
#include "core/auth/ondrila_services.h"
#include "core/auth/supabase_session.h"
#include "core/stores/actions_store.h"
#include "core/stores/dictation_store.h"
#include "core/stores/history_account.h"
#include "core/stores/history_store.h"
#include "core/stores/ondrila_store.h"
#include "platform/appearance/appearance_source.h"
#include "platform/desktop/login_item.h"
#include "platform/secrets/secure_store_watcher.h"
#include "platform/desktop/secure_input_probe.h"
#include "platform/desktop/sleep_watcher.h"
#include "platform/desktop/url_opener.h"
#include "platform/desktop/url_scheme_handler.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QWidget>

namespace ondrila {

namespace {

Q_LOGGING_CATEGORY(lcShell, "com.ondrila.app.shell")

// Fire and forget: failures end here, logged.
QCoro::Task<> refreshSession(std::shared_ptr<SupabaseSession> session)
{
    try {
        co_await session->refreshIfNeeded();
    } catch (const std::exception& error) {
        qCWarning(lcShell) << "Session refresh after wake failed:" << error.what();
    }
}

QCoro::Task<> finishFromHUD(SessionCoordinator* coordinator)
{
    if (coordinator->machine().state.kind == SessionMachine::State::Case::recording)
        co_await coordinator->send(SessionMachine::Event::timeLimit());
}

QCoro::Task<> closeResultPanel(SessionCoordinator* coordinator)
{
    coordinator->closePanel();
    if (coordinator->machine().state.kind == SessionMachine::State::Case::panel)
        co_await coordinator->send(SessionMachine::Event::panelClosed());
}

QCoro::Task<> refreshActions(QPointer<ActionsStore> actions)
{
    if (actions)
        co_await actions->refresh();
}

} // namespace

AppEnvironment& AppEnvironment::shared(const std::function<std::unique_ptr<AppPlatform>()>& makePlatform)
{
    static AppEnvironment* const instance = new AppEnvironment(AppConfig::current(), makePlatform());
    return *instance;
}

AppEnvironment::AppEnvironment(AppConfig config, std::unique_ptr<AppPlatform> platform, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_platform(std::move(platform))
{
    AppPlatform& p = *m_platform;
    m_capture = std::make_unique<AudioCapture>(std::move(p.audioInput), *p.audioSources);
    m_microphone = std::make_unique<CaptureMicrophoneAccess>(*m_capture);
    m_settings = std::make_unique<AppSettings>(*p.defaults, *p.keyboardLayouts);
    m_permissions = std::make_unique<PermissionsMonitor>(*m_microphone, *p.accessibilityStatus, p.keyboardAvailable,
                                                         p.settingsPanes, p.sleep);
    m_hud = std::make_unique<HUDModel>();
    m_quickActions = std::make_unique<QuickActionsModel>();
    m_result = std::make_unique<ResultModel>();
    m_ownTextField = std::make_unique<OwnTextField>(m_config.bundleID);
    m_pasteboard = std::make_unique<Pasteboard>(*p.clipboard, *p.primaryClipboard, *p.keySynthesizer, p.sleep, *p.clock);
    m_textIO = std::make_unique<TextIO>(*p.accessibility, *m_pasteboard, *p.keySynthesizer, *m_ownTextField, *p.screens,
                                       p.sleep);
    m_hotkeys = std::make_unique<HotkeyMonitor>(std::move(p.keySource));
    m_hotkeys->setUnavailableChordsHandler(
        [this] { QMetaObject::invokeMethod(this, &AppEnvironment::statusChanged, Qt::QueuedConnection); });
    m_hotkeys->setKeyboardWaitHandler(
        [this] { QMetaObject::invokeMethod(this, &AppEnvironment::keyboardWaitChanged, Qt::QueuedConnection); });
    m_globeKey = std::make_unique<GlobeKeyTakeover>(*p.defaults, *p.fnUsage);
    m_outputMuter = std::make_unique<OutputMuter>(*p.outputDevices, *p.defaults);
    m_shortcutProbe = std::make_unique<ShortcutProbe>(p.sleep);

    m_store = OndrilaStore::openOrInMemory(m_config.bundleID, p.dataFolder);
    OndrilaServices services = OndrilaServices::make(m_config, p.secureStore, true, p.sessionRestore);
    m_session = services.session;
    m_api = services.api;
    m_isDemoMode = services.isDemo();
    m_auth = std::make_unique<AuthModel>(m_session, m_api, m_config.isAuthConfigured(), services.developerLabel,
                                         [opener = p.urlOpener.get()](const QUrl& url) { return opener->open(url); });
    m_billing = std::make_unique<BillingModel>(services.billingAPI, *m_auth,
                                               [opener = p.urlOpener.get()](const QUrl& url) { return opener->open(url); },
                                               p.sleep);
    m_actions = std::make_unique<ActionsStore>(m_store->mainContext(), m_api, ActionsStore::loadFallbackCatalogue(),
                                               *p.defaults);
    m_dictation = std::make_unique<DictationStore>(m_api);
    m_history = std::make_unique<HistoryStore>(m_api, HistoryAccount::of(*m_auth));

    m_panels = std::make_unique<PanelController>(
        *m_hud, *m_quickActions, *m_result,
        PanelController::Services {*p.panelWindows, *p.screens, *p.mouseDowns, p.sleep, *p.clock});
    m_sessionAccount = std::make_unique<AuthSessionAccount>(*m_auth);
    m_sessionAudio = std::make_unique<CaptureSessionAudio>(*m_capture, *m_outputMuter, *p.sessionSounds);
    SessionSounds& sessionSounds = m_sessionAudio->sounds();
    m_sessionUI = std::make_unique<SessionUI>(SessionUI::Services {
        .hud = *m_hud,
        .quickActions = *m_quickActions,
        .result = *m_result,
        .panels = *m_panels,
        .settings = *m_settings,
        .account = *m_sessionAccount,
        .probe = *m_shortcutProbe,
        .sounds = sessionSounds,
        .microphone = [permissions = m_permissions.get()] { return permissions->microphone(); },
        .popoverItems = [actions = m_actions.get()] {
            const QList<ActionItem> items = actions->popoverItems();
            return std::vector<ActionItem>(items.begin(), items.end());
        },
        .clock = *p.clock,
    });
    m_sessionFlags = std::make_unique<HotkeySessionFlags>(*m_hotkeys);
    m_sessionText = std::make_unique<TextIOSessionText>(*m_textIO);
    m_copyFallback = std::make_unique<CopyFallback>(CopyFallback::Services {
        .focusedApplication = [textIO = m_textIO.get()] { return textIO->focusedApplication(); },
        .primary = *p.primarySelection,
        .pasteboard = *m_pasteboard,
        .ownPid = QCoreApplication::applicationPid(),
    });
    m_coordinator = std::make_unique<SessionCoordinator>(SessionCoordinator::Services {
        .events = m_hotkeys->events(),
        .flags = *m_sessionFlags,
        .ui = *m_sessionUI,
        .text = *m_sessionText,
        .audio = *m_sessionAudio,
        .api = *m_api,
        .activity = *p.activity,
        .copyToClipboard = [pasteboard = m_pasteboard.get()](const QString& text) { pasteboard->copyToClipboard(text); },
        .sleep = p.sleep,
        .clock = *p.clock,
        .copyFallback = m_copyFallback.get(),
    });

    m_pill = std::make_unique<PanelPillPresenter>(*m_panels);
    m_selectionWatcher = std::make_unique<SelectionWatcher>(
        *m_textIO, *m_settings, *m_pill,
        [this] {
            return m_auth->isSignedIn() && !m_settings->isPaused() && !m_panels->quickActionsPanel().isVisible()
                && !m_panels->resultPanel().isVisible() && !m_panels->hudPanel().isVisible();
        },
        p.sleep);

    openMainWindow = [] {
        if (QWidget* window = QApplication::activeWindow())
            window->activateWindow();
    };

    for (auto changed : {&AppSettings::isPausedChanged, &AppSettings::shortcutsChanged})
        connect(m_settings.get(), changed, this, &AppEnvironment::statusChanged);
    connect(m_auth.get(), &AuthModel::statusChanged, this, &AppEnvironment::statusChanged);
    if (p.secureStoreWatcher) // a session the keyring could not give at launch is adopted when it comes
        connect(p.secureStoreWatcher.get(), &SecureStoreWatcher::appeared, m_auth.get(), &AuthModel::reloadFromStore);
    connect(m_permissions.get(), &PermissionsMonitor::microphoneChanged, this, &AppEnvironment::statusChanged);
    connect(m_permissions.get(), &PermissionsMonitor::accessibilityChanged, this, &AppEnvironment::statusChanged);
    connect(this, &AppEnvironment::hotkeysRunningChanged, this, &AppEnvironment::statusChanged);
    connect(this, &AppEnvironment::secureInputActiveChanged, this, &AppEnvironment::statusChanged);
    connect(m_panels.get(), &PanelController::panelsBuilt, this, &AppEnvironment::applyDesktopLook);
}

AppEnvironment::~AppEnvironment()
{
    m_watchdog.cancel();
}

void AppEnvironment::setShowsSettings(bool shows)
{
    if (m_showsSettings == shows)
        return;
    m_showsSettings = shows;
    Q_EMIT showsSettingsChanged();
}

void AppEnvironment::setSettingsPage(SettingsPage page)
{
    if (m_settingsPage == page)
        return;
    m_settingsPage = page;
    Q_EMIT settingsPageChanged();
}

void AppEnvironment::setSidebarSelection(std::optional<SidebarSection> section)
{
    if (m_sidebarSelection == section)
        return;
    m_sidebarSelection = section;
    Q_EMIT sidebarSelectionChanged();
}

void AppEnvironment::setHotkeysRunning(bool running)
{
    if (m_hotkeysRunning == running)
        return;
    m_hotkeysRunning = running;
    Q_EMIT hotkeysRunningChanged();
}

void AppEnvironment::setSecureInputActive(bool active)
{
    if (m_secureInputActive == active)
        return;
    m_secureInputActive = active;
    Q_EMIT secureInputActiveChanged();
}

void AppEnvironment::start()
{
    if (m_started)
        return;
    m_started = true;
    wire();
    m_auth->start();
    m_sessionAudio->restoreLeftoverMute();
    if (m_platform->loginItem) // none for a build tree's program
        m_settings->applyLoginItemDefault(*m_platform->loginItem);
    claimUrlScheme();

    applySettings();
    for (auto changed : {&AppSettings::isPausedChanged, &AppSettings::shortcutsChanged, &AppSettings::appearanceChanged})
        connect(m_settings.get(), changed, this, &AppEnvironment::applySettings);
    connect(m_platform->appearance.get(), &AppearanceSource::changed, this, &AppEnvironment::applyAppearance);

    setHotkeysRunning(m_hotkeys->start());
    m_selectionWatcher->start();
    m_hotkeyLoop.start([coordinator = m_coordinator.get()](std::stop_token) { return coordinator->runHotkeyLoop(); });
    observeSystem();
    // Once the event loop runs, after the tray has shown; a key pressed before builds them itself.
    QMetaObject::invokeMethod(m_panels.get(), &PanelController::buildPanels, Qt::QueuedConnection);
}

void AppEnvironment::claimUrlScheme()
{
    if (!m_platform->urlSchemeHandler)
        return;
    // A failure only logs: the program runs on, and links of its scheme may not reach it.
    const UrlSchemeHandler::Outcome outcome = m_platform->urlSchemeHandler->claim(m_config.urlScheme);
    if (!outcome.ok)
        qCWarning(lcShell).noquote() << outcome.message;
    else if (!outcome.message.isEmpty())
        qCInfo(lcShell).noquote() << outcome.message;
    if (outcome.opensElsewhere != m_linksOpenElsewhere) {
        m_linksOpenElsewhere = outcome.opensElsewhere;
        Q_EMIT linksOpenElsewhereChanged();
    }
}

void AppEnvironment::wire()
{
    wireSession();
    QPointer<AppEnvironment> self(this);
    m_permissions->setOnAccessibilityGranted([self] {
        if (!self)
            return;
        self->setHotkeysRunning(self->m_hotkeys->start());
        self->selectionWatcher().watchFocusedApplication();
    });
    m_auth->setOnSignedOut([self] {
        if (self)
            self->handleSignedOut();
    });
    m_auth->setOnSignedIn([self] {
        if (self)
            self->handleSignedIn();
    });
}

// The callbacks of the HUD, the popover, the result card and the panels reach the session
// coordinator; a "task" one starts a coroutine and returns at once.
void AppEnvironment::wireSession()
{
    SessionCoordinator* coordinator = m_coordinator.get();
    m_hud->onCancel = [coordinator] { coordinator->cancelFromHUD(); };
    m_hud->onFinish = [coordinator] { finishFromHUD(coordinator); };
    m_hud->onChip = [coordinator](const FollowUpChip& chip) { coordinator->undo(chip.id); };
    m_hud->onNoticeAction = [ui = m_sessionUI.get()] { ui->hideHUD(); };
    m_result->onAction = [coordinator](ResultCard::Action action) {
        switch (action) {
        case ResultCard::Action::insert: coordinator->insertResult(); break;
        case ResultCard::Action::copy: coordinator->copyResult(); break;
        }
    };
    m_result->onClose = [coordinator] { closeResultPanel(coordinator); };
    m_panels->onDismiss = [coordinator] { closeResultPanel(coordinator); };
    m_panels->onClickOutsideHUD = [coordinator] { coordinator->dismiss(); };
    m_flows = installModeFlows({*m_coordinator, *m_sessionUI, *m_sessionFlags, *m_sessionText, *m_api,
                                historyRecorder(*m_history), actionsRefresher(*m_actions),
                                m_platform->sleep, *m_platform->clock});
    m_panels->onPillClick = [self = QPointer<AppEnvironment>(this)] {
        if (self)
            self->openQuickActionsFromPill();
    };

    QPointer<AppEnvironment> self(this);
    m_sessionUI->openMainWindow = [self] {
        if (self)
            self->openMainWindow();
    };
    m_sessionUI->openMicrophonePane = [panes = m_platform->settingsPanes] {
        return panes.open(SettingsPanes::Pane::microphone);
    };
    m_sessionUI->openAudioSettings = [self] {
        if (self)
            self->openSettings(SettingsPage::audio);
    };
    QPointer<BillingModel> billing(m_billing.get());
    m_sessionUI->showPlans = [billing] {
        if (billing)
            billing->showPlans();
    };
    m_sessionUI->openPortal = [billing] {
        if (billing)
            billing->openPortal();
    };
    m_billing->openMainWindow = [self] {
        if (self)
            self->openMainWindow();
    };
}

void AppEnvironment::handleSignedOut()
{
    m_actions->clearCache();
    m_dictation->reset();
    m_history->reset();
    setShowsSettings(false);
    m_billing->setShowsPicker(false);
    setSidebarSelection(SidebarSection::home);
}

void AppEnvironment::handleSignedIn()
{
    checkSetupState();
    refreshActions(m_actions.get());
    migrateLegacyRawDictation();
    m_billing->plans().load();
}

QCoro::Task<> AppEnvironment::migrateLegacyRawDictation()
{
    if (!m_settings->rawDictation() || !m_auth->isSignedIn())
        co_return;
    const QPointer<AppEnvironment> self(this);
    const bool moved = co_await m_dictation->applyLegacyRawDictation(true);
    if (moved && self)
        self->m_settings->setRawDictation(false);
}

void AppEnvironment::checkSetupState()
{
    m_permissions->refresh();
    if (!m_settings->hasCompletedOnboarding() || !m_auth->isSignedIn())
        return;
    if (m_permissions->microphone() == PermissionsMonitor::MicrophonePermission::granted
        && m_permissions->accessibility())
        return;
    m_settings->setSetupAccessOnly(true);
    m_settings->setOnboardingStep(std::nullopt);
    m_settings->setHasCompletedOnboarding(false);
}

void AppEnvironment::applySettings()
{
    applyShortcuts();
    m_hotkeys->setPaused(m_settings->isPaused());
    if (m_settings->shortcuts().usesFn() && !m_settings->isPaused())
        m_globeKey->takeOver();
    else
        m_globeKey->giveBack();
    applyAppearance();
}

void AppEnvironment::applyShortcuts()
{
    m_hotkeys->setShortcuts(m_settings->shortcuts());
    m_shortcutProbe->setShortcuts(m_settings->shortcuts());
}

void AppEnvironment::applyAppearance()
{
    Appearance appearance = Appearance::light;
    switch (m_settings->appearance()) {
    case AppAppearance::light: appearance = Appearance::light; break;
    case AppAppearance::dark: appearance = Appearance::dark; break;
    case AppAppearance::system:
        appearance = m_platform->appearance->appearance().colorScheme == ColorScheme::dark ? Appearance::dark
                                                                                           : Appearance::light;
        break;
    }
    m_platform->applyAppearance(appearance);
    applyDesktopLook();
}

// The desktop's Reduce Motion and Reduce Transparency hold in every window, panels included.
void AppEnvironment::applyDesktopLook()
{
    const DesktopAppearance desktop = m_platform->appearance->appearance();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        ViewEnvironment environment = viewEnvironment(*window);
        environment.reduceMotion = desktop.reduceMotion();
        environment.reduceTransparency = desktop.reduceTransparency();
        if (environment != viewEnvironment(*window))
            setViewEnvironment(*window, environment);
    }
}

void AppEnvironment::openSettings(std::optional<SettingsPage> page)
{
    if (page)
        setSettingsPage(*page);
    setShowsSettings(true);
    openMainWindow();
}

bool AppEnvironment::isReady() const
{
    return m_auth->isSignedIn() && m_permissions->microphone() == PermissionsMonitor::MicrophonePermission::granted
        && m_permissions->accessibility();
}

StatusInputs AppEnvironment::statusInputs() const
{
    return StatusInputs {
        .isPaused = m_settings->isPaused(),
        .notConfigured = m_auth->status().kind == AuthModel::Status::Kind::notConfigured,
        .isSignedIn = m_auth->isSignedIn(),
        .accountRestoring = m_auth->isRestoring(),
        .microphoneGranted = m_permissions->microphone() == PermissionsMonitor::MicrophonePermission::granted,
        .accessibility = m_permissions->accessibility(),
        .secureInputActive = m_secureInputActive,
        .hotkeysRunning = m_hotkeysRunning,
        .dictateLabels = m_settings->shortcuts().dictate.keyLabels(),
        .unavailableShortcuts = unavailableShortcuts(),
    };
}

QStringList AppEnvironment::unavailableShortcuts() const
{
    QStringList titles;
    for (const auto chord : m_hotkeys->unavailableChords())
        titles.push_back(ShortcutRecorderTexts::chordTitle(chord));
    return titles;
}

void AppEnvironment::observeSystem()
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            handleActivation();
    });
    connect(m_platform->sleepWatcher.get(), &SleepWatcher::didWake, this, &AppEnvironment::handleWake);
    connect(m_platform->sleepWatcher.get(), &SleepWatcher::willSleep, this, &AppEnvironment::handleSleep);
    m_watchdog.start([this](std::stop_token stop) { return watchdog(this, m_platform->sleep, std::move(stop)); });
}

void AppEnvironment::handleActivation()
{
    if (m_billing->isAwaitingCheckout())
        m_billing->startPolling(std::nullopt);
}

void AppEnvironment::handleWake()
{
    refreshSession(m_session);
    m_hotkeys->ensureRunning();
}

void AppEnvironment::handleSleep()
{
    m_coordinator->end(QStringLiteral("system sleep"));
}

void AppEnvironment::checkHotkeys()
{
    setHotkeysRunning(m_hotkeys->ensureRunning());
    setSecureInputActive(m_platform->secureInput->isActive());
    // A compositor started after the program (at login) restyles the panels within a round.
    m_panels->followCompositing();
}

void AppEnvironment::retryHotkeys()
{
    setHotkeysRunning(m_hotkeys->start());
}

QCoro::Task<> AppEnvironment::watchdog(QPointer<AppEnvironment> environment, SleepFunction sleep, std::stop_token stop)
{
    while (!stop.stop_requested()) {
        if (!environment)
            co_return;
        environment->checkHotkeys();
        const bool slept = co_await sleep(std::chrono::milliseconds(watchdogInterval), stop);
        if (!slept)
            co_return;
    }
}

void AppEnvironment::saveForTheSession()
{
    qCInfo(lcShell) << "Saving for the session manager";
    m_platform->defaults->sync();
    m_platform->sendSecrets();
}

void AppEnvironment::shutdown()
{
    // What a kill cut short would lose goes first; the sound server, which may stall, last.
    m_outputMuter->stopMuting(); // the sound server's work under way ends meanwhile
    qCInfo(lcShell) << "Putting back the Fn key setting and the clipboard, landing the keyring's writes";
    m_globeKey->giveBack();
    if (m_pasteboard->hasPendingRestore())
        m_pasteboard->restorePendingNow();
    m_platform->landSecrets();
    qCInfo(lcShell) << "Done; putting back the output mute";
    m_outputMuter->unmuteForGood();
}

QCoro::Task<> AppEnvironment::openQuickActionsFromPill()
{
    QPointer<AppEnvironment> self(this);
    const std::optional<FocusSnapshot> snapshot = co_await m_textIO->snapshot();
    if (!self)
        co_return;
    co_await m_flows->openQuickActions(snapshot);
}

} // namespace ondrila
