#pragma once

#include "app/shell/app_platform.h"
#include "core/auth/app_config.h"
#include "core/auth/auth_session.h"
#include "core/auth/in_memory_secure_store.h"
#include "core/settings/json_settings_format.h"
#include "platform/accessibility/fake/fake_accessibility_access.h"
#include "platform/accessibility/fake/fake_accessibility_status.h"
#include "platform/appearance/fake/fake_appearance_source.h"
#include "platform/audio/fake/fake_audio_input.h"
#include "platform/audio/fake/fake_audio_sources.h"
#include "platform/audio/fake/fake_output_devices.h"
#include "platform/audio/fake/fake_session_sounds.h"
#include "platform/desktop/fake/fake_activity_inhibitor.h"
#include "platform/desktop/fake/fake_application_lookup.h"
#include "platform/desktop/fake/fake_login_item.h"
#include "platform/desktop/fake/fake_running_applications.h"
#include "platform/desktop/fake/fake_secure_input_probe.h"
#include "platform/desktop/fake/fake_sleep_watcher.h"
#include "platform/desktop/fake/fake_url_opener.h"
#include "platform/desktop/fake/fake_url_scheme_handler.h"
#include "platform/keys/fake/fake_fn_usage_store.h"
#include "platform/keys/fake/fake_key_source.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/keys/fake/fake_keyboard_layouts.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "platform/pasteboard/fake/fake_primary_selection.h"
#include "platform/windows/fake/fake_mouse_down_monitor.h"
#include "platform/windows/fake/fake_panel_window_system.h"
#include "platform/windows/fake/fake_screen_geometry.h"
#include "tests/app/input/fake_sleeper.h"

#include <QTemporaryDir>

namespace ondrila::test {

// A platform of fakes for the object graph, with a handle on each fake after the graph took it.
struct FakeAppPlatform {
    QTemporaryDir dir;
    FakeKeySource* keySource = nullptr;
    FakeAccessibilityStatus* accessibilityStatus = nullptr;
    FakeClipboard* clipboard = nullptr;
    FakeOutputDevices* outputDevices = nullptr;
    FakeLoginItem* loginItem = nullptr;
    FakeUrlSchemeHandler* urlSchemeHandler = nullptr;
    FakeRunningApplications* runningApplications = nullptr;
    FakeSecureInputProbe* secureInput = nullptr;
    FakeSleepWatcher* sleepWatcher = nullptr;
    FakeFnUsageStore* fnUsage = nullptr;
    std::vector<Appearance> appearances;
    FakePanelWindowSystem* panelWindows = nullptr;
    FakeAppearanceSource* appearance = nullptr;
    FakeAudioInput* madeAudioInput = nullptr; // the newest of makeAudioInput's
    FakeSleeper sleeper;

    std::unique_ptr<AppPlatform> make()
    {
        auto platform = std::make_unique<AppPlatform>();
        platform->defaults = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.json")), jsonSettingsFormat());
        auto layouts = std::make_unique<FakeKeyboardLayouts>();
        layouts->languageList = {QStringLiteral("en")};
        platform->keyboardLayouts = std::move(layouts);
        auto status = std::make_unique<FakeAccessibilityStatus>();
        accessibilityStatus = status.get();
        platform->accessibilityStatus = std::move(status);
        platform->keyboardAvailable = [] { return true; };
        platform->accessibility = std::make_unique<FakeAccessibilityAccess>();
        auto board = std::make_unique<FakeClipboard>();
        clipboard = board.get();
        platform->clipboard = std::move(board);
        platform->primaryClipboard = std::make_unique<FakeClipboard>();
        platform->keySynthesizer = std::make_unique<FakeKeySynthesizer>();
        platform->primarySelection = std::make_unique<FakePrimarySelection>();
        auto source = std::make_unique<FakeKeySource>();
        keySource = source.get();
        platform->keySource = std::move(source);
        auto fn = std::make_unique<FakeFnUsageStore>();
        fnUsage = fn.get();
        platform->fnUsage = std::move(fn);
        auto outputs = std::make_unique<FakeOutputDevices>();
        outputDevices = outputs.get();
        platform->outputDevices = std::move(outputs);
        platform->audioInput = std::make_unique<FakeAudioInput>();
        platform->makeAudioInput = [this]() -> std::unique_ptr<AudioInput> {
            auto input = std::make_unique<FakeAudioInput>();
            madeAudioInput = input.get();
            return input;
        };
        platform->audioSources = std::make_unique<FakeAudioSources>();
        platform->sessionSounds = std::make_unique<FakeSessionSounds>();
        platform->activity = std::make_unique<FakeActivityInhibitor>();
        auto windows = std::make_unique<FakePanelWindowSystem>();
        panelWindows = windows.get();
        platform->panelWindows = std::move(windows);
        platform->screens = std::make_unique<FakeScreenGeometry>();
        platform->mouseDowns = std::make_unique<FakeMouseDownMonitor>();
        platform->secureStore = std::make_shared<InMemorySecureStore>();
        platform->urlOpener = std::make_unique<FakeUrlOpener>();
        platform->applicationLookup = std::make_unique<FakeApplicationLookup>();
        auto login = std::make_unique<FakeLoginItem>();
        loginItem = login.get();
        platform->loginItem = std::move(login);
        auto handler = std::make_unique<FakeUrlSchemeHandler>();
        urlSchemeHandler = handler.get();
        platform->urlSchemeHandler = std::move(handler);
        auto running = std::make_unique<FakeRunningApplications>();
        runningApplications = running.get();
        platform->runningApplications = std::move(running);
        auto secure = std::make_unique<FakeSecureInputProbe>();
        secureInput = secure.get();
        platform->secureInput = std::move(secure);
        auto sleepSource = std::make_unique<FakeSleepWatcher>();
        sleepWatcher = sleepSource.get();
        platform->sleepWatcher = std::move(sleepSource);
        auto desktopAppearance = std::make_unique<FakeAppearanceSource>();
        appearance = desktopAppearance.get();
        platform->appearance = std::move(desktopAppearance);
        platform->dataFolder = dir.path();
        platform->applyAppearance = [this](Appearance appearance) { appearances.push_back(appearance); };
        platform->sleep = sleeper.function();
        return platform;
    }

    // make() with a session in the secure store, as a user who signed in has it.
    std::unique_ptr<AppPlatform> makeSignedIn()
    {
        std::unique_ptr<AppPlatform> platform = make();
        const AuthSession session {QStringLiteral("a1"), QStringLiteral("r1"), AuthTime::now().plusSeconds(3600),
                                   AuthUser {QStringLiteral("user-1"), QStringLiteral("ada@ondrila.test")}};
        platform->secureStore->write(session.toJson(), QStringLiteral("session"));
        return platform;
    }

    // A build whose servers are set (a session can be restored) or not.
    static AppConfig config(bool configured = true, const QString& apiBaseURL = QStringLiteral("http://127.0.0.1:1"))
    {
        QVariantHash info {
            {QStringLiteral("OndrilaAPIBaseURL"), apiBaseURL},
            {QStringLiteral("OndrilaWebURL"), QStringLiteral("http://127.0.0.1:1")},
            {QStringLiteral("OndrilaURLScheme"), QStringLiteral("ondrila")},
        };
        if (configured) {
            info.insert(QStringLiteral("OndrilaSupabaseURL"), QStringLiteral("http://127.0.0.1:1"));
            info.insert(QStringLiteral("OndrilaSupabasePublishableKey"), QStringLiteral("key"));
        }
        return AppConfig::fromInfo(info);
    }
};

} // namespace ondrila::test
