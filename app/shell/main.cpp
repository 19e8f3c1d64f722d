#include "app/shell/app_delegate.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_platform.h"
#include "app/shell/first_paint_report.h"
#include "app/shell/gtk_theme_only.h"
#include "app/shell/launch_arguments.h"
#include "app/shell/main_window.h"
#include "app/shell/main_window_views.h"
#include "app/shell/tray_menu.h"
#include "app/shell/updater.h"
#include "core/stores/ondrila_store.h"
#include "platform/accessibility/atspi/glib_off_gui_thread.h"
#include "platform/desktop/local/local_single_instance.h"
#include "platform/desktop/posix/posix_quit_requests.h"
#include "platform/desktop/qt/qt_session_saves.h"
#include "platform/x11/x11_display_loss.h"
#include "ui/design/scroll_area_accessible.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSystemTrayIcon>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {
Q_LOGGING_CATEGORY(lcLaunch, "com.ondrila.app.launch")

// Qt ends the process with exit(1) when the X server goes away (a log-out, a display server
// restart). Whatever calls exit() on the main thread, the end below runs before any static is
// destroyed, as the thread's thread_local objects go first: while the application runs, the
// delegate still puts back what the program changed, as for a system quit, the keyring's writes
// land, every thread stops, and the process ends at once, with 0 when a quit was under way
// already. While the application is torn down after its event loop, the process ends at once with
// the loop's status. Either way the static destructors exit() would run next are skipped.
ondrila::AppPlatform* platformAtExit = nullptr; // from its build until its threads are stopped
ondrila::AppDelegate* delegateAtExit = nullptr; // until the event loop is over
std::optional<int> statusAtTeardown;

[[noreturn]] void endNow(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

// The keyring's writes land, then every thread of the program's stops; false when one still runs.
bool finish(ondrila::AppPlatform& platform)
{
    platform.landSecrets();
    return platform.stopThreads();
}

struct EndAtExit {
    ~EndAtExit()
    {
        std::optional<int> status = statusAtTeardown;
        if (delegateAtExit) {
            status = delegateAtExit->isTerminating() ? 0 : 1;
            delegateAtExit->requestTermination(true);
        }
        if (platformAtExit) {
            finish(*platformAtExit);
            status = status.value_or(1);
        }
        if (status)
            endNow(*status);
    }
};

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Made before the application, so that it outlives the application's teardown.
struct TeardownStatus {
    ~TeardownStatus() { statusAtTeardown.reset(); }
};
}

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // A later launch hands its URLs (or a reopen) to the running program and ends, before it
    // starts a GUI of its own. Qt's own options, and the values they take, are left to the
    // application to take out.
    const auto early = ondrila::LaunchArguments::parse(argumentsOf(argc, argv));
    if (!early.otherOptions
        && ondrila::LocalSingleInstance().send(early.messages(ondrila::AppDelegate::reopenMessage)))
        return 0;

    thread_local const EndAtExit endAtExit;
    const TeardownStatus teardownStatus;
    ondrila::keepGlibOffTheGuiThread();
    ondrila::keepGtkToTheTheme();
    QApplication app(argc, argv);
    // Before any other thread can open an X connection: only the main thread ends the process
    // when the X server goes away, so the shutdown below runs there. A thread that lost the server
    // inside another library's call gives it longer than the shutdown's waits added up (and a
    // margin for a busy machine) before it ends the process itself.
    ondrila::installX11DisplayLossHandling(ondrila::linuxShutdownLimit() + std::chrono::seconds(2));
    ondrila::installScrollAreaAccessibility();
    QApplication::setOrganizationName(QStringLiteral("Ondrila"));
    QApplication::setApplicationName(QStringLiteral("Ondrila"));
    QApplication::setDesktopFileName(QStringLiteral("com.ondrila.app"));
    QApplication::setQuitOnLastWindowClosed(false);
    const auto launch = ondrila::LaunchArguments::parse(QApplication::arguments().mid(1));

    // Another launch may have claimed the instance since.
    ondrila::LocalSingleInstance instance;
    if (!instance.claim())
        return instance.send(launch.messages(ondrila::AppDelegate::reopenMessage)) ? 0 : 1;

    ondrila::AppEnvironment* shared = nullptr;
    try {
        shared = &ondrila::AppEnvironment::shared();
    } catch (const ondrila::LocalStoreError& error) {
        // Not even the in-memory store opened: the program cannot run without one.
        qCCritical(lcLaunch) << "Ondrila cannot open its local store:" << error.what();
        return 1;
    }
    ondrila::AppEnvironment& environment = *shared;
    platformAtExit = &environment.platform();
    ondrila::Updater updater;
    ondrila::AppDelegate delegate(environment, updater);
    delegateAtExit = &delegate;
    ondrila::MainWindow window(environment, ondrila::mainWindowViews());
    environment.openMainWindow = [&window] { window.present(); };
    window.setQuitHandler([&delegate] { delegate.quitFromWindow(); });
    if (launch.reportReady)
        ondrila::reportFirstPaint(window, environment);
    ondrila::TrayMenu tray(environment, delegate, updater);

    ondrila::PosixQuitRequests quitRequests;
    QObject::connect(&quitRequests, &ondrila::SystemQuitRequests::quitRequested, &delegate,
                     [&delegate](const QString& reason) {
                         qCInfo(lcLaunch).noquote() << "System quit:" << reason;
                         delegate.requestTermination(true);
                     });
    // A save (a checkpoint, a logout that may still be cancelled) ends nothing: the manager's
    // "Die" comes as a Quit event.
    ondrila::QtSessionSaves sessionSaves;
    QObject::connect(&sessionSaves, &ondrila::SessionSaves::saveRequested, &delegate,
                     [&environment] { environment.saveForTheSession(); });
    QObject::connect(&delegate, &ondrila::AppDelegate::terminating, [] { qCInfo(lcLaunch) << "Shut down"; });
    QObject::connect(&instance, &ondrila::SingleInstance::messagesReceived, &delegate,
                     &ondrila::AppDelegate::handleMessages);

    delegate.finishLaunching(launch.loginItem);
    tray.icon().show();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        qCWarning(lcLaunch) << "This desktop shows no tray icons: launch Ondrila again to reopen its window,"
                               " Ctrl+Q in it to quit";
    if (launch.reportReady) {
        // Ready once the event loop has run: the tray icon is embedded from there.
        QTimer::singleShot(0, [&sinceStart] {
            std::printf("ready %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
    }
    delegate.handleOpenURLs(launch.urls);
    const int status = QApplication::exec();
    // An end of the loop past the delegate (QCoreApplication::exit from anywhere) puts back what
    // the program changed too.
    delegate.requestTermination(true);
    delegateAtExit = nullptr;
    statusAtTeardown = status;
    // No thread of the program's may run on while exit() destroys what it uses.
    const bool stopped = finish(environment.platform());
    platformAtExit = nullptr;
    if (!stopped)
        endNow(status);
    return status;
}
