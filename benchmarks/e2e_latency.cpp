// Dictation latency and memory through the real program on the test desktop (scripts/bench-e2e),
// each figure measured beside its limit in the same run, sample by sample, and judged by the ratio
// of the program's 95th percentile to the limit's:
// - the Dictate key-down to the listening HUD's first frame on the screen, read back from the X
//   server until the HUD's pixels are there, beside the benchmarks' reference panel (a plain X
//   client mapping and drawing a window of the HUD's place and shape on a key of its own, pressed
//   and read back the same way). Goal without a compositor: within 1.25x of the reference;
// - the stop press to the text in the editor, less the server's own answer time (the program's
//   share), beside the sum of what a dictation's end cannot skip: the key reaching an X client
//   (the reference's), a message over loopback to the loop where the server reads, and one
//   accessibility insertion of the same text into the same editor. Goal: within 2x;
// - resident memory, idle after launch and idle after every dictation and the main window opened
//   (on Home) and closed, beside the reference Qt program's idle after launch and after its window
//   opened and closed. Goals: after use under 1.5x the reference's; no growth from the 10th
//   dictation to the last.
// The program runs as a user has it after the first day: signed in, past the onboarding (the
// desktop's accessibility switch on), with a History of a few hundred entries on the server. Both
// programs leave their accessibility trees to that switch, as without a screen reader.
// Usage: e2e_latency [dictations] [--compositor] (default 20; with a compositor, xcompmgr runs
// throughout); ONDRILA_BENCH_PROGRAM_LOG=1 prints the program's log.
#include "app/shell/main_window.h"
#include "benchmarks/figure.h"
#include "benchmarks/launched_program.h"
#include "benchmarks/process_windows.h"
#include "platform/accessibility/atspi/atspi_accessibility.h"
#include "tests/e2e/e2e_desktop.h"
#include "tests/e2e/reference_hud.h"
#include "tests/e2e/screen_pixels.h"
#include "tests/e2e/window_shape.h"
#include "tests/support/spin_until.h"

#include <QApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace ondrila::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int historyEntries = 300;

double since(Clock::time_point from, Clock::time_point to)
{
    return Milliseconds(to - from).count();
}

// Resident memory once the process has been idle a while, as a person leaves it between uses.
double idleResidentMb(qint64 pid)
{
    QTest::qWait(2000);
    return bench::residentMb(pid);
}

// One small message over loopback TCP to this thread's event loop, where the development server
// reads the program's audio: the least the end of the audio takes to reach the server.
class LoopbackMessage {
public:
    bool open()
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            return false;
        m_client.connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        if (!test::spinUntil([&] { return m_server.hasPendingConnections(); }, 5000))
            return false;
        m_accepted = m_server.nextPendingConnection();
        QObject::connect(m_accepted, &QTcpSocket::readyRead, [this] {
            m_arrived = Clock::now();
            m_accepted->readAll();
        });
        return test::spinUntil([&] { return m_client.state() == QAbstractSocket::ConnectedState; }, 5000);
    }

    std::optional<double> send()
    {
        m_arrived.reset();
        const Clock::time_point sent = Clock::now();
        m_client.write("e");
        m_client.flush();
        if (!test::spinUntil([&] { return m_arrived.has_value(); }, 5000))
            return std::nullopt;
        return since(sent, *m_arrived);
    }

private:
    QTcpServer m_server;
    QTcpSocket m_client;
    QTcpSocket* m_accepted = nullptr;
    std::optional<Clock::time_point> m_arrived;
};

// Opens the program's window as a person does, launching it again, and closes it through the
// window manager, each seen from outside.
bool openAndClose(qint64 pid, const std::function<bool()>& launchAgain, bench::ProcessWindows& windows)
{
    const QSize window = MainWindow::defaultSize / 2;
    const auto shown = [&] { return windows.viewableWindow(pid, window).has_value(); };
    if (!launchAgain() || !test::spinUntil(shown, 10000))
        return false;
    QTest::qWait(500);
    return windows.closeViewableWindow(pid, window) && test::spinUntil([&] { return !shown(); }, 5000);
}

int fail(const char* what, int dictation, const EndToEndDesktop& desktop)
{
    std::fprintf(stderr, "e2e_latency: dictation %d: %s\n%s\n", dictation, what, qPrintable(desktop.program.log()));
    return 1;
}

int run(int dictations, bool withCompositor)
{
    QProcess compositor;
    if (withCompositor) {
        compositor.start(QStringLiteral("xcompmgr"));
        if (!compositor.waitForStarted(5000)) {
            std::fprintf(stderr, "e2e_latency: xcompmgr did not start\n");
            return 1;
        }
    }
    const ScreenPixels pixels;
    const WindowShape shapes;
    bench::ProcessWindows windows; // from before the programs start, to see every window they make
    EndToEndDesktop desktop;
    desktop.programArguments = {QStringLiteral("--login-item")}; // as the reference: a tray icon, no window
    desktop.onboardingDone = true;
    desktop.program.accessibilityAlwaysOn = false;
    desktop.server.state().userData.fillHistory(historyEntries, QDateTime::currentDateTimeUtc());
    const QSize size = MainWindow::defaultSize;
    bench::LaunchedProgram referenceApp(QStringLiteral(ONDRILA_REFERENCE_APP_PATH),
                                        {QStringLiteral("--report-ready"), QStringLiteral("--window"),
                                         QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    LoopbackMessage loopback;
    QString why;
    if (!desktop.start(why) || !referenceApp.start() || !referenceApp.waitForLine("ready") || !loopback.open()) {
        std::fprintf(stderr, "e2e_latency: %s\n", why.isEmpty() ? "the reference program did not start" : qPrintable(why));
        return 1;
    }
    const double programLaunchedMb = idleResidentMb(desktop.program.pid());
    const double referenceLaunchedMb = bench::residentMb(referenceApp.pid());
    AtspiAccessibility accessibility;
    std::unique_ptr<ReferenceHud> reference;

    std::vector<double> toMap, toFrame, referenceToMap, referenceToFrame;
    std::vector<double> programShare, serverShare, limit, keyReach, message, insertion;
    double tenthMb = 0;
    for (int i = 0; i < dictations; ++i) {
        desktop.prepareEditor(QStringLiteral("Hello"));
        QTest::qWait(300); // let the focus settle, as between a person's dictations
        const QImage before = pixels.grab();
        const auto down = desktop.pressDictate();
        const std::optional<PanelWatch::Change> hud = desktop.waitForPanel(down);
        const std::optional<QRect> area = hud ? desktop.panels.frameOf(hud->window) : std::nullopt;
        const std::optional<ScreenPixels::TimePoint> frame =
            area ? pixels.waitForDrawing(*area, before.copy(*area), std::chrono::seconds(5)) : std::nullopt;
        if (!frame || !desktop.speak())
            return fail("did not start", i + 1, desktop);
        if (!reference) {
            reference = std::make_unique<ReferenceHud>(*area, shapes.drawn(hud->window));
            if (!reference->start(why))
                return fail(qPrintable(why), i + 1, desktop);
        }
        // The stop goes in from another thread: the development server answers on this one, and
        // must take the audio's end when it comes, not once the X server has taken the key.
        std::future<EndToEndDesktop::TimePoint> pressing =
            std::async(std::launch::async, [&desktop] { return desktop.pressDictate(); });
        test::spinUntil([&] { return pressing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000);
        const auto stop = pressing.get();
        // The editor is asked for its text only once the server has answered: each question
        // holds this thread, where the server reads the end of the audio. The editor's own clock
        // tells when its text changed.
        const QString socketPath = QStringLiteral("/v1/transcribe/socket");
        test::spinUntil([&] { return desktop.requestsTo(socketPath).constLast().answerMs >= 0; }, 5000);
        const QString dictated = QStringLiteral("Hello and then some.");
        if (!desktop.waitForEditorText(dictated))
            return fail("inserted nothing", i + 1, desktop);
        const double server = desktop.requestsTo(socketPath).constLast().answerMs;
        toMap.push_back(since(down, hud->at));
        toFrame.push_back(since(down, *frame));
        serverShare.push_back(server);
        programShare.push_back(since(stop, desktop.editorChangedAt()) - server);
        if (!QTest::qWaitFor([&] { return !desktop.panels.anyMapped(); }, 5000))
            return fail("its HUD stayed on screen", i + 1, desktop);

        // The limits, measured next, in the same state of the machine.
        const std::optional<ReferenceHud::Sample> shown = reference->show(desktop.input, pixels);
        if (!shown || !reference->hide(desktop.input))
            return fail("the reference panel did not show and go", i + 1, desktop);
        referenceToMap.push_back(since(shown->down, shown->mapped));
        referenceToFrame.push_back(since(shown->down, shown->drawn));
        desktop.prepareEditor(QStringLiteral("Hello"));
        const std::optional<AccessibleElement> field = accessibility.focusedElement(
            accessibility.focusedApplication().value_or(FocusedApplication {desktop.editor.pid()}));
        const Clock::time_point sent = Clock::now();
        if (!field
            || accessibility.replaceText(*field, TextRange {5, 0}, QStringLiteral(" and then some.")) != WriteAnswer::done
            || !desktop.waitForEditorText(dictated))
            return fail("the reference insertion did not arrive", i + 1, desktop);
        const std::optional<double> messageMs = loopback.send();
        if (!messageMs)
            return fail("the loopback message did not arrive", i + 1, desktop);
        keyReach.push_back(since(shown->down, shown->keyArrived));
        insertion.push_back(since(sent, desktop.editorChangedAt()));
        message.push_back(*messageMs);
        limit.push_back(keyReach.back() + insertion.back() + message.back());
        if (i == 9)
            tenthMb = idleResidentMb(desktop.program.pid());
    }
    const double lastMb = idleResidentMb(desktop.program.pid());

    // The main windows opened and closed.
    if (!openAndClose(desktop.program.pid(), [&] { return desktop.program.launchAgain(); }, windows))
        return fail("the main window did not open and close", dictations, desktop);
    const double programUsedMb = idleResidentMb(desktop.program.pid());
    const auto launchReferenceAgain = [&] {
        referenceApp.launchAgain();
        return referenceApp.waitForAgain();
    };
    if (!openAndClose(referenceApp.pid(), launchReferenceAgain, windows))
        return fail("the reference program's window did not open and close", dictations, desktop);
    const double referenceUsedMb = idleResidentMb(referenceApp.pid());

    std::printf("%d dictations through the real program, each beside its limits, %s\n", dictations,
                withCompositor ? "xcompmgr compositing" : "no compositor");
    // Each figure named with the compositor's state: the results file holds both runs.
    const std::string desktopState = withCompositor ? ", xcompmgr" : ", no compositor";
    const auto named = [&](const char* what) { return what + desktopState; };
    using bench::printFigure;
    using bench::printRatio;
    printRatio(named("Dictate key-down to the HUD's first frame"), toFrame, referenceToFrame, "ms",
               withCompositor ? std::nullopt : std::optional(1.25));
    printRatio(named("(key-down to the HUD's window mapped)"), toMap, referenceToMap, "ms");
    printRatio(named("stop to text, the program's share"), programShare, limit, "ms", 2.0);
    printFigure(named("(limit: the key reaching an X client)"), keyReach, "ms");
    printFigure(named("(limit: a message to the server's loop)"), message, "ms");
    printFigure(named("(limit: one accessibility insertion)"), insertion, "ms");
    printFigure(named("(the server's own answer time)"), serverShare, "ms");
    printRatio(named("resident memory, idle after launch"), {programLaunchedMb}, {referenceLaunchedMb}, "MB");
    printRatio(named("resident memory, idle after use"), {programUsedMb}, {referenceUsedMb}, "MB", 1.5);
    if (dictations >= 10)
        printFigure(named("growth from the 10th dictation to the last"), {lastMb - tenthMb}, "MB", 1.0);
    // With QT_LOGGING_RULES="com.ondrila.app.latency=true" the log holds the program's own times.
    if (qEnvironmentVariableIsSet("ONDRILA_BENCH_PROGRAM_LOG"))
        std::fprintf(stderr, "%s\n", qPrintable(desktop.program.log()));
    compositor.kill();
    compositor.waitForFinished(5000);
    return 0;
}

} // namespace
} // namespace ondrila::e2e

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool withCompositor = arguments.contains(QStringLiteral("--compositor"));
    int dictations = 20;
    for (const QString& argument : arguments) {
        if (argument.toInt() > 0)
            dictations = argument.toInt();
    }
    return ondrila::e2e::run(dictations, withCompositor);
}
