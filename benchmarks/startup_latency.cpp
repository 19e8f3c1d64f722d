// Launches of the program beside the benchmarks' reference Qt program (a tray icon and, when
// launched again, a window of the main window's size), launch by launch interleaved, on a desktop
// with a window manager and a tray (scripts/bench-startup), each figure judged by the ratio of the
// program's 95th percentile to the reference's and measured from outside the programs. The program
// runs as a user has it after the first day: signed in to the development server's account (whose
// History the script fills), past the onboarding, with the desktop's accessibility switch on.
// - launch to its tray icon viewable in the tray (goal: within 1.25x);
// - "Open" (a second launch, as a person opens it again) to the frame from which the window stays
//   as it is, read back from the screen (goal: within 1.5x): the program's Home with its Recent
//   entries, its History fetched from the account server and drawn; the reference's window with the
//   first three entries of a History page it asks the same server for as it opens. The window's
//   first frame is shown beside.
// Each program's own count from main() to ready (once its event loop has run) is shown beside.
// With --gtk-theme both programs run with the GTK platform theme (XDG_CURRENT_DESKTOP=GNOME), and
// the figures' names say so.
// Usage: startup_latency [launches] [--gtk-theme]   (default 20)
#include "app/shell/main_window.h"
#include "benchmarks/figure.h"
#include "benchmarks/launched_program.h"
#include "benchmarks/process_windows.h"
#include "core/stores/history_store.h"
#include "devserver/dev_server.h"
#include "platform/secrets/keychain/keychain_store.h"
#include "tests/e2e/e2e_desktop.h"
#include "tests/e2e/screen_pixels.h"
#include "tests/e2e/set_up_user.h"
#include "tests/support/spin_until.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>

namespace ondrila::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int patienceMs = 10000;
// Larger than a tray icon or a panel: a main window.
constexpr QSize minimumWindow(400, 300);
// A window that shows the same for this long has settled.
constexpr std::chrono::milliseconds settledAfter(1000);

double since(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The first moment the condition holds, asked every half millisecond.
template<typename Condition>
std::optional<Clock::time_point> whenHolds(Condition holds)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(patienceMs);
    while (Clock::now() < deadline) {
        if (holds())
            return Clock::now();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return std::nullopt;
}

struct Samples {
    std::vector<double> toIcon;
    std::vector<double> toReady;
    std::vector<double> toFirstFrame;
    std::vector<double> toSettled;
};

// When a window's area, read back from the screen again and again, first showed a drawing over
// `before` (what the area showed before the window mapped), and when it first showed what it then
// went on to show for `settledAfter`.
struct Frames {
    Clock::time_point first;
    Clock::time_point settled;
};

std::optional<Frames> whenDrawnAndSettled(const e2e::ScreenPixels& pixels, const QRect& area, const QImage& before)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(patienceMs);
    std::optional<Clock::time_point> first;
    QImage shown;
    Clock::time_point changed;
    while (Clock::now() < deadline) {
        QImage now = pixels.grab(area);
        const Clock::time_point at = Clock::now(); // the server showed this by then
        if (!first) {
            if (e2e::ScreenPixels::showsDrawing(before, now)) {
                first = changed = at;
                shown = std::move(now);
            }
        } else if (now != shown) {
            shown = std::move(now);
            changed = at;
        } else if (at - changed >= settledAfter) {
            return Frames {*first, changed};
        }
        QCoreApplication::processEvents();
        // Each read keeps the X server busy while it copies the area out: read back to back, the
        // reads would hold up the very drawing they wait for.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return std::nullopt;
}

// One program measured the same way each time: launched, its icon in the tray, then opened again
// to its window's first frame in its place on the screen and on until it settles, then quit.
class Measured {
public:
    // `shownLine`: the line the program prints once its window shows what it fetched, if it does.
    Measured(const char* name, QString path, QStringList arguments, std::optional<QByteArray> shownLine = {})
        : m_name(name)
        , m_program(std::move(path), std::move(arguments))
        , m_shownLine(std::move(shownLine))
    {
    }

    // A first launch (which makes the user's files) and an opening, to learn the window's place.
    bool learnWindowPlace(ProcessWindows& windows)
    {
        for (int launch = 0; launch < 2; ++launch) {
            if (!launchToIcon(windows))
                return false;
            m_program.waitForLine("ready");
            if (launch == 1) {
                m_program.launchAgain();
                whenHolds([&] {
                    return (m_place = windows.viewableWindow(m_program.pid(), minimumWindow)).has_value();
                });
                m_program.waitForAgain();
                QTest::qWait(1000); // drawn and settled
            }
            m_program.quit();
        }
        return m_place.has_value() || failed("its window never showed");
    }

    QSize windowSize() const { return m_place ? m_place->size() : QSize(); }

    bool measure(ProcessWindows& windows, const e2e::ScreenPixels& pixels, Samples& samples)
    {
        const std::optional<Clock::time_point> launched = launchToIcon(windows);
        if (!launched)
            return false;
        samples.toIcon.push_back(since(*launched, m_iconAt));
        const std::optional<QByteArray> ready = m_program.waitForLine("ready");
        if (!ready)
            return failed("it did not report ready");
        samples.toReady.push_back(ready->split(' ').value(1).toDouble());
        QTest::qWait(300); // as a person opens it, a while after the login
        // The window's place is read once it maps (the window manager may move it from launch to
        // launch); the screen from before the launch tells what its drawing covers.
        const QImage before = pixels.grab();
        const Clock::time_point opened = m_program.launchAgain();
        std::optional<QRect> place;
        whenHolds([&] { return (place = windows.viewableWindow(m_program.pid(), minimumWindow)).has_value(); });
        if (!place)
            return failed("its window did not map");
        const std::optional<Frames> frames = whenDrawnAndSettled(pixels, *place, before.copy(*place));
        if (!frames)
            return failed("its window was never drawn, or never settled");
        if (m_shownLine && !m_program.waitForLine(*m_shownLine).value_or("").startsWith(*m_shownLine + " 3"))
            return failed("its window did not show the three entries it fetched");
        if (!m_program.waitForAgain())
            return failed("its second launch did not end cleanly");
        samples.toFirstFrame.push_back(since(opened, frames->first));
        samples.toSettled.push_back(since(opened, frames->settled));
        m_program.quit();
        return true;
    }

private:
    std::optional<Clock::time_point> launchToIcon(ProcessWindows& windows)
    {
        windows.forget();
        const std::optional<Clock::time_point> launched = m_program.start();
        if (!launched) {
            failed("it did not start");
            return std::nullopt;
        }
        const std::optional<Clock::time_point> icon =
            whenHolds([&] { return windows.embeddedIconViewable(m_program.pid()); });
        if (!icon) {
            failed("its tray icon never showed in the tray");
            return std::nullopt;
        }
        m_iconAt = *icon;
        return launched;
    }

    bool failed(const char* why)
    {
        std::fprintf(stderr, "startup_latency: %s: %s\n", m_name, why);
        return false;
    }

    const char* m_name;
    LaunchedProgram m_program;
    std::optional<QByteArray> m_shownLine;
    std::optional<QRect> m_place;
    Clock::time_point m_iconAt;
};

// The keyring, the settings and the desktop of a user who has set the program up.
bool setUpUser()
{
    try {
        e2e::seedSignedInSession(DevState::seeded().accounts.front());
    } catch (const KeychainError& error) {
        std::fprintf(stderr, "startup_latency: %s\n", qPrintable(error.description()));
        return false;
    }
    const QString settings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Ondrila/Ondrila.json");
    if (!e2e::writeOnboardingDone(settings) || !e2e::EndToEndDesktop::setAccessibility(true)) {
        std::fprintf(stderr, "startup_latency: the user's settings or the accessibility switch could not be set\n");
        return false;
    }
    return true;
}

// Puts the pointer in the screen's top right corner, away from the windows, so that no part of
// them changes under it as it appears.
void movePointerAway()
{
    if (Display* display = XOpenDisplay(nullptr)) {
        const int screen = DefaultScreen(display);
        XWarpPointer(display, None, RootWindow(display, screen), 0, 0, 0, 0, DisplayWidth(display, screen) - 1, 0);
        XCloseDisplay(display);
    }
}

int run(int launches, const std::string& variant)
{
    ProcessWindows windows;
    const e2e::ScreenPixels pixels;
    if (!windows.isOpen() || !pixels.isOpen()) {
        std::fprintf(stderr, "startup_latency: needs an X display\n");
        return 1;
    }
    if (!setUpUser())
        return 1;
    movePointerAway();
    Measured program("Ondrila", QStringLiteral(ONDRILA_APP_PATH),
                     {QStringLiteral("--login-item"), QStringLiteral("--report-ready")});
    if (!program.learnWindowPlace(windows))
        return 1;
    const QSize size = program.windowSize();
    Measured reference("the reference program", QStringLiteral(ONDRILA_REFERENCE_APP_PATH),
                       {QStringLiteral("--report-ready"), QStringLiteral("--window"),
                        QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("--history"),
                        QStringLiteral("http://127.0.0.1:%1/v1/me/history?limit=%2")
                            .arg(ONDRILA_DEVSERVER_PORT)
                            .arg(HistoryStore::pageSize),
                        DevServer::seededToken()},
                       QByteArray("entries"));
    if (!reference.learnWindowPlace(windows))
        return 1;

    Samples ofProgram;
    Samples ofReference;
    for (int i = 0; i < launches; ++i) {
        if (!program.measure(windows, pixels, ofProgram) || !reference.measure(windows, pixels, ofReference))
            return 1;
    }
    std::printf("%d launches of each, interleaved, with a window manager and a tray%s\n", launches, variant.c_str());
    printRatio("launch to the tray icon viewable in the tray" + variant, ofProgram.toIcon, ofReference.toIcon, "ms",
               1.25);
    printRatio("(main() to ready, each program's own count)" + variant, ofProgram.toReady, ofReference.toReady, "ms");
    printRatio("Open (a second launch) to Home with its Recent entries" + variant, ofProgram.toSettled,
               ofReference.toSettled, "ms", 1.5);
    printRatio("(Open to the window's first frame)" + variant, ofProgram.toFirstFrame, ofReference.toFirstFrame, "ms");
    return 0;
}

} // namespace
} // namespace ondrila::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    int launches = 20;
    std::string variant;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--gtk-theme") == 0) {
            // For the programs launched, not for this one: Qt loads the GTK theme on GNOME.
            qputenv("XDG_CURRENT_DESKTOP", "GNOME");
            variant = ", GTK theme";
        } else if (std::atoi(argv[index]) > 0) {
            launches = std::atoi(argv[index]);
        }
    }
    return ondrila::bench::run(launches, variant);
}
