// Dictation latency through the real program on the test desktop (scripts/bench-e2e), each figure
// judged by its 95th percentile:
// - from the Dictate key-down to the listening HUD's first frame on the screen, read back from the
//   X server until the HUD's pixels are there (goal: one frame at 60 Hz); the moment its window
//   mapped is shown beside it;
// - from the stop press to the text in the editor, less the server's own answer time: the
//   program's share (goal: under 10 ms).
// Usage: e2e_latency [dictations] [--compositor] (default 20; with a compositor, xcompmgr runs
// throughout); ONDRILA_BENCH_PROGRAM_LOG=1 prints the program's log.
#include "benchmarks/figure.h"
#include "tests/e2e/e2e_desktop.h"
#include "tests/e2e/screen_pixels.h"
#include "tests/support/spin_until.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <future>
#include <vector>

namespace ondrila::e2e {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

void print(const char* what, const std::vector<double>& values, std::optional<double> goal = std::nullopt)
{
    std::printf("%s\n", bench::figureLine(what, bench::summarise(values), "ms", goal).c_str());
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
    EndToEndDesktop desktop;
    QString why;
    if (!desktop.start(why)) {
        std::fprintf(stderr, "e2e_latency: %s\n", qPrintable(why));
        return 1;
    }
    std::vector<double> toMap;
    std::vector<double> toFrame;
    std::vector<double> programShare;
    std::vector<double> serverShare;
    for (int i = 0; i < dictations; ++i) {
        desktop.prepareEditor(QStringLiteral("Hello"));
        QTest::qWait(300); // let the focus settle, as between a person's dictations
        const QImage before = pixels.grab();
        const auto down = desktop.pressDictate();
        const std::optional<PanelWatch::Change> hud = desktop.waitForPanel(down);
        const std::optional<QRect> area = hud ? desktop.panels.frameOf(hud->window) : std::nullopt;
        const std::optional<ScreenPixels::TimePoint> frame =
            area ? pixels.waitForDrawing(*area, before.copy(*area), std::chrono::seconds(5)) : std::nullopt;
        if (!frame || !desktop.speak()) {
            std::fprintf(stderr, "e2e_latency: dictation %d did not start\n%s\n", i + 1, qPrintable(desktop.program.log()));
            return 1;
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
        if (!desktop.waitForEditorText(QStringLiteral("Hello and then some."))) {
            std::fprintf(stderr, "e2e_latency: dictation %d inserted nothing\n%s\n", i + 1,
                         qPrintable(desktop.program.log()));
            return 1;
        }
        const double server = desktop.requestsTo(socketPath).constLast().answerMs;
        const double stopToText = Milliseconds(desktop.editorChangedAt() - stop).count();
        toMap.push_back(Milliseconds(hud->at - down).count());
        toFrame.push_back(Milliseconds(*frame - down).count());
        serverShare.push_back(server);
        programShare.push_back(stopToText - server);
        if (!QTest::qWaitFor([&] { return !desktop.panels.anyMapped(); }, 5000)) {
            std::fprintf(stderr, "e2e_latency: the HUD of dictation %d stayed on screen\n", i + 1);
            return 1;
        }
    }
    std::printf("%d dictations through the real program, %s\n", dictations,
                withCompositor ? "xcompmgr compositing" : "no compositor");
    print("Dictate key-down to the HUD's first frame on screen", toFrame, 1000.0 / 60);
    print("(key-down to the HUD window mapped)", toMap);
    print("stop to text, the program's share", programShare, 10);
    print("(the server's own answer time)", serverShare);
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
