#pragma once

#include "app/input/settings_panes.h"
#include "core/async/sleep.h"
#include "core/async/clock.h"
#include "core/auth/supabase_session.h"
#include "ui/design/appearance.h"

#include <QSettings>
#include <QStandardPaths>

#include <chrono>
#include <functional>
#include <memory>

namespace ondrila {

class AccessibilityAccess;
class AccessibilityStatus;
class ActivityInhibitor;
class AppearanceSource;
class ApplicationLookup;
class AudioInput;
class AudioSources;
class Clipboard;
class FnUsageStore;
class KeySource;
class KeySynthesizer;
class PrimarySelection;
class RunningApplications;
class KeyboardLayouts;
class LoginItem;
class MouseDownMonitor;
class OutputDevices;
class PanelWindowSystem;
class ScreenGeometry;
class SecureInputProbe;
class SecureStore;
class SecureStoreWatcher;
class SessionSounds;
class SleepWatcher;
class UrlOpener;
class UrlSchemeHandler;

// Every system service the object graph is built on: the desktop's in the program
// (linuxAppPlatform), fakes in tests. The graph takes it whole and keeps it for its life.
struct AppPlatform {
    // What the services below borrow from (the audio server connection, the synthetic key
    // ledger); declared first so that it goes last.
    std::shared_ptr<void> foundations;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<KeyboardLayouts> keyboardLayouts;
    std::unique_ptr<AccessibilityStatus> accessibilityStatus;
    std::function<bool()> keyboardAvailable;
    SettingsPanes settingsPanes;
    std::unique_ptr<AccessibilityAccess> accessibility;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Clipboard> primaryClipboard; // PRIMARY, pasted by some terminals
    std::unique_ptr<KeySynthesizer> keySynthesizer;
    std::unique_ptr<PrimarySelection> primarySelection;
    std::unique_ptr<KeySource> keySource; // handed to the hotkey monitor
    std::unique_ptr<FnUsageStore> fnUsage;
    std::unique_ptr<OutputDevices> outputDevices;
    std::unique_ptr<AudioInput> audioInput; // handed to the audio capture
    // Another input on the same sound server, for a recording beside the sessions' (the microphone test).
    std::function<std::unique_ptr<AudioInput>()> makeAudioInput;
    std::unique_ptr<AudioSources> audioSources;
    std::unique_ptr<SessionSounds> sessionSounds;
    std::unique_ptr<ActivityInhibitor> activity; // held while a voice session runs
    std::unique_ptr<PanelWindowSystem> panelWindows;
    std::unique_ptr<ScreenGeometry> screens;
    std::unique_ptr<MouseDownMonitor> mouseDowns;
    std::shared_ptr<SecureStore> secureStore;
    std::unique_ptr<SecureStoreWatcher> secureStoreWatcher; // none: the store is never read again
    // A store behind another process is read at launch off the main thread.
    SupabaseSession::Restore sessionRestore = SupabaseSession::Restore::atOnce;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<ApplicationLookup> applicationLookup; // names the applications history recorded
    std::unique_ptr<LoginItem> loginItem; // none when the program may not start at login
    std::unique_ptr<UrlSchemeHandler> urlSchemeHandler; // makes the program the handler of its links
    std::unique_ptr<RunningApplications> runningApplications;
    std::unique_ptr<SecureInputProbe> secureInput;
    std::unique_ptr<SleepWatcher> sleepWatcher;
    std::unique_ptr<AppearanceSource> appearance;
    // Where the local store's folder is made; the in-memory store is used when it cannot be.
    QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Draws the program's windows in the appearance (the program sets the application palette).
    std::function<void(Appearance)> applyAppearance = [](Appearance) {};
    SleepFunction sleep = sleepFor; // the waits of the watchdog and the models
    const Clock* clock = &Clock::steady();
    // At a session save: sends what the secure store has not stored yet, without waiting for it.
    std::function<void()> sendSecrets = [] {};
    // In the shutdown, and again once the event loop is over: sends what the secure store has not
    // stored yet and waits for it, a bounded time.
    std::function<void()> landSecrets = [] {};
    // Then, once the event loop is over: stops every thread of the program's (the workers, their
    // queued jobs dropped, the key source's, the keyring's, the sound server's loop), every wait
    // bounded; false when one still runs, and the statics it uses must stay.
    std::function<bool()> stopThreads = [] { return true; };

    AppPlatform();
    AppPlatform(AppPlatform&&) noexcept;
    ~AppPlatform();
};

// The desktop's services: X11, AT-SPI, PulseAudio, the Secret Service, logind, the settings
// portal and the user's settings file.
std::unique_ptr<AppPlatform> linuxAppPlatform();
// The longest the shutdown and the finish of the desktop's services wait on other processes, all
// added up: the output muter's calls to the sound server at the quit, the keyring's writes, the
// stop of the threads.
std::chrono::milliseconds linuxShutdownLimit();

} // namespace ondrila
