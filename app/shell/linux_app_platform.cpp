#include "app/shell/app_platform.h"

#include "app/input/insertion_rules.h"
#include "core/async/serial_worker.h"
#include "core/audio/output_muter.h"
#include "core/settings/json_settings_format.h"
#include "platform/accessibility/atspi/atspi_accessibility.h"
#include "platform/accessibility/dbus/dbus_accessibility_status.h"
#include "platform/appearance/portal/portal_appearance_source.h"
#include "platform/audio/pulse/pulse_audio_input.h"
#include "platform/audio/pulse/pulse_audio_sources.h"
#include "platform/audio/pulse/pulse_connection.h"
#include "platform/audio/pulse/pulse_output_devices.h"
#include "platform/audio/pulse/pulse_session_sounds.h"
#include "platform/audio/session_sounds.h"
#include "platform/desktop/logind/logind_idle_inhibitor.h"
#include "platform/desktop/logind/logind_sleep_watcher.h"
#include "platform/desktop/qt/desktop_url_opener.h"
#include "platform/desktop/application_lookup.h"
#include "platform/desktop/running_applications.h"
#include "platform/desktop/secure_input_probe.h"
#include "platform/desktop/x11/x11_running_applications.h"
#include "platform/desktop/xdg/xdg_application_lookup.h"
#include "platform/desktop/xdg/xdg_autostart_login_item.h"
#include "platform/desktop/xdg/xdg_url_scheme_handler.h"
#include "platform/keys/fn_usage_store.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_source.h"
#include "platform/keys/x11/x11_key_synthesizer.h"
#include "platform/keys/x11/x11_keyboard_layouts.h"
#include "platform/pasteboard/qt/qt_clipboard.h"
#include "platform/pasteboard/x11/x11_clipboard_reader.h"
#include "platform/pasteboard/x11/x11_clipboard_requestors.h"
#include "platform/pasteboard/x11/x11_primary_selection.h"
#include "platform/secrets/keychain/keychain_store.h"
#include "platform/secrets/keychain/secret_service_watcher.h"
#include "platform/windows/qt/qt_screen_geometry.h"
#include "platform/windows/x11/x11_mouse_down_monitor.h"
#include "platform/windows/x11/x11_panel_window_system.h"

#include "ui/design/ondrila_palette.h"

#include <QApplication>
#include <QStyle>

namespace ondrila {

AppPlatform::AppPlatform() = default;
AppPlatform::AppPlatform(AppPlatform&&) noexcept = default;
AppPlatform::~AppPlatform() = default;

namespace {

// How long one wait for the sound server may take; a call may connect, subscribe, then ask.
constexpr std::chrono::milliseconds soundServerTimeout {2000};
constexpr std::chrono::milliseconds soundServerCallLimit = 3 * soundServerTimeout;
// The longest job of a worker: the text worker's write into a busy target, its wait included.
constexpr std::chrono::milliseconds workerJobLimit = InsertionRules::busyTargetWait + std::chrono::seconds(2);

struct LinuxFoundations {
    SyntheticKeyLedger ledger;
    PulseConnection pulse {soundServerTimeout};
};

} // namespace

std::chrono::milliseconds linuxShutdownLimit()
{
    return OutputMuter::quitCalls * soundServerCallLimit + OutputMuter::quitPatience + KeychainStore::landingLimit
        + workerJobLimit + X11KeySource::startTimeout + KeychainStore::threadStopLimit;
}

std::unique_ptr<AppPlatform> linuxAppPlatform()
{
    auto foundations = std::make_shared<LinuxFoundations>();
    auto platform = std::make_unique<AppPlatform>();
    platform->foundations = foundations;
    platform->defaults.reset(openUserSettings());
    platform->keyboardLayouts = std::make_unique<X11KeyboardLayouts>();
    platform->accessibilityStatus = std::make_unique<DBusAccessibilityStatus>();
    platform->accessibility = std::make_unique<AtspiAccessibility>();
    const auto requestors = std::make_shared<X11ClipboardRequestors>();
    auto clipboard = std::make_unique<QtClipboard>();
    clipboard->setReader(std::make_unique<X11ClipboardReader>());
    clipboard->setRequestors(requestors);
    platform->clipboard = std::move(clipboard);
    auto primary = std::make_unique<QtClipboard>(QClipboard::Selection);
    primary->setReader(std::make_unique<X11ClipboardReader>(QByteArrayLiteral("PRIMARY"), QByteArrayLiteral("ondrila-primary")));
    primary->setRequestors(requestors);
    platform->primaryClipboard = std::move(primary);
    platform->keySynthesizer = std::make_unique<X11KeySynthesizer>(foundations->ledger);
    platform->primarySelection = std::make_unique<X11PrimarySelection>();
    auto keySource = std::make_unique<X11KeySource>(foundations->ledger);
    X11KeySource* source = keySource.get(); // the hotkey monitor's, which lives as long as the program
    platform->keySource = std::move(keySource);
    platform->keyboardAvailable = [source] { return source->isAvailable(); };
    platform->fnUsage = std::make_unique<NoFnUsageStore>();
    platform->outputDevices = std::make_unique<PulseOutputDevices>(foundations->pulse);
    platform->audioInput = std::make_unique<PulseAudioInput>(foundations->pulse);
    platform->makeAudioInput = [foundations]() -> std::unique_ptr<AudioInput> {
        return std::make_unique<PulseAudioInput>(foundations->pulse);
    };
    platform->audioSources = std::make_unique<PulseAudioSources>(foundations->pulse);
    platform->sessionSounds = std::make_unique<PulseSessionSounds>(foundations->pulse);
    platform->activity = std::make_unique<LogindIdleInhibitor>();
    platform->panelWindows = std::make_unique<X11PanelWindowSystem>();
    platform->screens = std::make_unique<QtScreenGeometry>();
    platform->mouseDowns = std::make_unique<X11MouseDownMonitor>();
    platform->secureStore = std::make_shared<KeychainStore>(QStringLiteral("com.ondrila.app.auth"));
    platform->secureStoreWatcher = std::make_unique<SecretServiceWatcher>();
    platform->sessionRestore = SupabaseSession::Restore::inBackground;
    platform->urlOpener = std::make_unique<DesktopUrlOpener>();
    platform->applicationLookup = std::make_unique<XdgApplicationLookup>();
    platform->loginItem = XdgAutostartLoginItem::forProgram(XdgAutostartLoginItem::defaultAutostartFolder(),
                                                            QApplication::applicationFilePath(),
                                                            QStringLiteral(ONDRILA_INSTALLED_DESKTOP_ENTRY));
    platform->urlSchemeHandler = std::make_unique<XdgUrlSchemeHandler>(QApplication::applicationFilePath());
    platform->runningApplications = std::make_unique<X11RunningApplications>();
    platform->secureInput = std::make_unique<NoSecureInputProbe>();
    platform->sleepWatcher = std::make_unique<LogindSleepWatcher>();
    platform->appearance = std::make_unique<PortalAppearanceSource>();
    platform->sendSecrets = &KeychainStore::sendEveryWaiting;
    platform->landSecrets = &KeychainStore::landBeforeExit;
    platform->stopThreads = [source, foundations] {
        // The workers first: their jobs use the others.
        const bool workers = SerialWorker::stopAll(workerJobLimit);
        const bool keys = source->stop();
        const bool keyring = KeychainStore::stopKeyringThread();
        foundations->pulse.stop();
        return workers && keys && keyring;
    };
    platform->applyAppearance = [](Appearance appearance) {
        // A new style polishes every widget again: only when it is not Fusion already.
        if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(ondrilaPalette(appearance));
    };
    return platform;
}

} // namespace ondrila
