// Dictation latency through the real program on the test desktop (scripts/bench-e2e):
// - from the Dictate key-down to the listening HUD on screen (goal: under 50 ms);
// - from the stop press to the text in the editor, less the server's own answer time: the
//   program's share (goal: under 30 ms).
// Usage: e2e_latency [dictations] (default 20).
#include "tests/e2e/e2e_desktop.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ondrila::e2e {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

struct Summary {
    double median = 0;
    double p95 = 0;
};

Summary summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))]; };
    return {at(0.5), at(0.95)};
}

void print(const char* what, const std::vector<double>& values, double goal)
{
    const Summary summary = summarise(values);
    std::printf("%-44s median %7.2f ms   p95 %7.2f ms   goal < %.0f ms   %s\n", what, summary.median, summary.p95, goal,
                summary.median < goal ? "met" : "MISSED");
}

int run(int dictations)
{
    EndToEndDesktop desktop;
    QString why;
    if (!desktop.start(why)) {
        std::fprintf(stderr, "e2e_latency: %s\n", qPrintable(why));
        return 1;
    }
    std::vector<double> toHUD;
    std::vector<double> programShare;
    std::vector<double> serverShare;
    for (int i = 0; i < dictations; ++i) {
        desktop.prepareEditor(QStringLiteral("Hello"));
        QTest::qWait(300); // let the focus settle, as between a person's dictations
        const auto down = desktop.pressDictate();
        const std::optional<PanelWatch::Change> hud = desktop.waitForPanel(down);
        if (!hud || !desktop.speak()) {
            std::fprintf(stderr, "e2e_latency: dictation %d did not start\n%s\n", i + 1, qPrintable(desktop.program.log()));
            return 1;
        }
        const auto stop = desktop.pressDictate();
        if (!desktop.waitForEditorText(QStringLiteral("Hello and then some."))) {
            std::fprintf(stderr, "e2e_latency: dictation %d inserted nothing\n%s\n", i + 1,
                         qPrintable(desktop.program.log()));
            return 1;
        }
        const double server = desktop.requestsTo(QStringLiteral("/v1/transcribe/socket")).constLast().answerMs;
        const double stopToText = Milliseconds(desktop.editorChangedAt() - stop).count();
        toHUD.push_back(Milliseconds(hud->at - down).count());
        serverShare.push_back(server);
        programShare.push_back(stopToText - server);
        if (!QTest::qWaitFor([&] { return !desktop.panels.anyMapped(); }, 5000)) {
            std::fprintf(stderr, "e2e_latency: the HUD of dictation %d stayed on screen\n", i + 1);
            return 1;
        }
    }
    std::printf("%d dictations through the real program\n", dictations);
    print("Dictate key-down to listening HUD", toHUD, 50);
    print("stop to text, the program's share", programShare, 30);
    std::printf("%-44s median %7.2f ms\n", "(the server's own answer time)", summarise(serverShare).median);
    return 0;
}

} // namespace
} // namespace ondrila::e2e

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const int dictations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    return ondrila::e2e::run(dictations);
}
