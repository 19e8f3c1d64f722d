// Launches of the program beside the benchmarks' reference Qt program (a tray icon and, when
// launched again, a window of the main window's size), launch by launch interleaved, on a desktop
// with a window manager and a tray (scripts/bench-startup), each figure judged by the ratio of the
// program's 95th percentile to the reference's and measured from outside the programs. The program
// runs as a user has it after the first day: signed in to the development server's account (whose
// History the script fills), past the onboarding, with the desktop's accessibility switch on.
// - launch to its tray icon viewable in the tray (goal: within 1.25x);
// - "Open" (a second launch, as a person opens it again) to the window's first frame read back
//   from the screen (goal: within 1.5x).
// Each program's own count from main() to ready (once its event loop has run) is shown beside.
// Usage: startup_latency [launches]   (default 20)
#include "app/shell/main_window.h"
#include "benchmarks/figure.h"
#include "benchmarks/launched_program.h"
#include "benchmarks/process_windows.h"
#include "platform/secrets/keychain/keychain_store.h"
#include "tests/e2e/e2e_desktop.h"
#include "tests/e2e/screen_pixels.h"
#include "tests/e2e/set_up_user.h"
#include "tests/support/spin_until.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <thread>
#include <vector>

namespace ondrila::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int patienceMs = 10000;
// Larger than a tray icon or a panel: a main window.
constexpr QSize minimumWindow(400, 300);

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
    std::vector<double> toWindow;
};

// One program measured the same way each time: launched, its icon in the tray, then opened again
// to its window's first frame in its place on the screen, then quit.
class Measured {
public:
    Measured(const char* name, QString path, QStringList arguments)
        : m_name(name)
        , m_program(std::move(path), std::move(arguments))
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
        const std::optional<Clock::time_point> frame =
            pixels.waitForDrawing(*place, before.copy(*place), std::chrono::milliseconds(patienceMs));
        if (!frame)
            return failed("its window was never drawn");
        if (!m_program.waitForAgain())
            return failed("its second launch did not end cleanly");
        samples.toWindow.push_back(since(opened, *frame));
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

int run(int launches)
{
    ProcessWindows windows;
    const e2e::ScreenPixels pixels;
    if (!windows.isOpen() || !pixels.isOpen()) {
        std::fprintf(stderr, "startup_latency: needs an X display\n");
        return 1;
    }
    if (!setUpUser())
        return 1;
    Measured program("Ondrila", QStringLiteral(ONDRILA_APP_PATH),
                     {QStringLiteral("--login-item"), QStringLiteral("--report-ready")});
    if (!program.learnWindowPlace(windows))
        return 1;
    const QSize size = program.windowSize();
    Measured reference("the reference program", QStringLiteral(ONDRILA_REFERENCE_APP_PATH),
                       {QStringLiteral("--report-ready"), QStringLiteral("--window"),
                        QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    if (!reference.learnWindowPlace(windows))
        return 1;

    Samples ofProgram;
    Samples ofReference;
    for (int i = 0; i < launches; ++i) {
        if (!program.measure(windows, pixels, ofProgram) || !reference.measure(windows, pixels, ofReference))
            return 1;
    }
    std::printf("%d launches of each, interleaved, with a window manager and a tray\n", launches);
    printRatio("launch to the tray icon viewable in the tray", ofProgram.toIcon, ofReference.toIcon, "ms", 1.25);
    printRatio("(main() to ready, each program's own count)", ofProgram.toReady, ofReference.toReady, "ms");
    printRatio("Open (a second launch) to the window's first frame", ofProgram.toWindow, ofReference.toWindow, "ms", 1.5);
    return 0;
}

} // namespace
} // namespace ondrila::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int launches = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 20;
    return ondrila::bench::run(launches);
}
