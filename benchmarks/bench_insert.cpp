#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "benchmarks/benchmark_figures.h"
#include "benchmarks/figure.h"
#include "platform/accessibility/atspi/atspi_accessibility.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_synthesizer.h"
#include "platform/pasteboard/qt/qt_clipboard.h"
#include "platform/windows/qt/qt_screen_geometry.h"
#include "tests/support/spin_until.h"

#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace ondrila {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int insertions = 100;

// Runs the event loop until the condition holds, for the given milliseconds at most.
bool waitFor(const std::function<bool()>& done, int limit)
{
    return test::spinUntil(done, limit);
}

class FieldApp {
public:
    explicit FieldApp(const QStringList& arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(ONDRILA_TEXT_FIELD_APP_PATH), arguments);
        m_ready = m_process.waitForStarted(5000) && readLine() == QStringLiteral("ready");
    }
    ~FieldApp()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(2000))
            m_process.kill();
    }

    bool ready() const { return m_ready; }
    qint64 pid() const { return m_process.processId(); }
    QString command(const QString& line)
    {
        m_process.write((line + u'\n').toUtf8());
        return readLine();
    }
    QString text(const QString& field) { return command(QStringLiteral("text ") + field); }
    // When the field's text last changed, stamped by the field's own program as it happened.
    Clock::time_point changedAt(const QString& field)
    {
        return Clock::time_point(std::chrono::nanoseconds(command(QStringLiteral("changed ") + field).toLongLong()));
    }

private:
    QString readLine()
    {
        if (!waitFor([&] { return m_process.canReadLine(); }, 5000))
            return {};
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    QProcess m_process;
    bool m_ready = false;
};

template<typename T>
std::optional<T> finish(QCoro::Task<T> task)
{
    if (!waitFor([&] { return task.isReady(); }, 5000))
        return std::nullopt;
    return QCoro::waitFor(std::move(task));
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The program's text road over the desktop services, kept for the process: libatspi stays with
// the first thread that used it.
struct Services {
    SyntheticKeyLedger ledger;
    QtClipboard clipboard;
    QtClipboard primary {QClipboard::Selection};
    X11KeySynthesizer keys {ledger};
    Pasteboard pasteboard {clipboard, primary, keys};
    OwnTextField own {QStringLiteral("ondrila")};
    AtspiAccessibility access;
    QtScreenGeometry screens;
    TextIO textIO {access, pasteboard, keys, own, screens};
};

Services& services()
{
    static auto* instance = new Services;
    return *instance;
}

// The text-field program with the caret in one of its fields, found on the accessibility bus.
struct FocusedField {
    FocusedField(const QString& field, const QString& appId)
        : app({QStringLiteral("--app-id"), appId})
        , name(field)
    {
        if (!app.ready()) {
            why = "needs the text-field program, an X display and the accessibility bus";
            return;
        }
        app.command(QStringLiteral("set %1 start").arg(field));
        app.command(QStringLiteral("focus ") + field);
        app.command(QStringLiteral("caret %1 5").arg(field));
        waitFor(
            [&] {
                target = finish(services().textIO.snapshot()).value_or(std::nullopt);
                return target && target->pid == app.pid() && target->element;
            },
            10000);
        if (!target || !target->element)
            why = "the field never showed on the accessibility bus";
    }

    // From the write to the text in the field, as the field's program saw it change; absent when
    // the text did not arrive whole or came another way than expected (any way without `method`).
    std::optional<double> write(const QString& text, const QString& expected, std::optional<InsertMethod> method)
    {
        const Clock::time_point sent = Clock::now();
        const std::optional<InsertOutcome> outcome =
            finish(services().textIO.write(text, *target, std::nullopt, QString()));
        if (!outcome || !outcome->insertion || (method && outcome->insertion->method != *method)
            || !waitFor([&] { return app.text(name) == expected; }, 5000))
            return std::nullopt;
        return milliseconds(app.changedAt(name) - sent);
    }

    FieldApp app;
    QString name;
    std::optional<FocusSnapshot> target;
    const char* why = nullptr;
};

// From TextIO.write to the text present in a field of the text-field program, under Xvfb with
// the accessibility bus. The "stubborn" field ignores accessibility writes, so its application
// is pasted into from the first write on.
void insertInto(benchmark::State& state, const QString& field, const QString& appId, InsertMethod expected,
                std::optional<double> goalMs)
{
    FocusedField focused(field, appId);
    if (focused.why) {
        state.SkipWithError(focused.why);
        return;
    }
    std::vector<double> latencies;
    QString expectedText = QStringLiteral("start");
    for (auto _ : state) {
        latencies.clear();
        for (int i = 0; i < insertions; ++i) {
            const QString word = QStringLiteral(" w%1").arg(i);
            expectedText += word;
            // The first write to the stubborn field learns that it needs pasting.
            const std::optional<double> latency =
                focused.write(word, expectedText, i > 0 ? std::optional(expected) : std::nullopt);
            if (!latency) {
                state.SkipWithError("an insertion did not arrive");
                break;
            }
            latencies.push_back(*latency);
            // The paste path borrows the clipboard: the next paste waits for its restore, which
            // is not part of an insertion's time.
            QCoro::Task<> restored = services().pasteboard.awaitPendingRestore();
            waitFor([&] { return restored.isReady(); }, 5000);
        }
    }
    bench::reportSamples(state, latencies, goalMs);
}

void BM_InsertByAccessibility(benchmark::State& state)
{
    insertInto(state, QStringLiteral("plain"), QStringLiteral("ondrila-bench-field-app"), InsertMethod::accessibility,
               5.0);
}

void BM_InsertByPaste(benchmark::State& state)
{
    insertInto(state, QStringLiteral("stubborn"), QStringLiteral("ondrila-bench-stubborn-app"), InsertMethod::paste,
               std::nullopt);
}

BENCHMARK(BM_InsertByAccessibility)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertByPaste)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// Dictated texts of the lengths people speak, one with emoji.
struct Dictation {
    const char* name;
    QString text;
};

std::vector<Dictation> dictations()
{
    const QString prose = QStringLiteral(
        "The quarterly numbers came in higher than we planned, so the team can start hiring for the two open "
        "roles next month. Please send me the draft of the announcement before Friday, and copy Dana on it. ");
    QString paragraphs;
    while (paragraphs.size() < 2000)
        paragraphs += prose;
    return {
        {"20 characters", QStringLiteral("Meet me at the park.")},
        {"200 characters", prose.left(200)},
        {"2,000 characters", paragraphs.left(2000)},
        {"20 characters with emoji", QStringLiteral("Great work, team \U0001F389\U0001F680\U0001F44D")},
    };
}

struct Timings {
    std::vector<double> milliseconds;
    QString mangled; // what the field held instead of the text, when it did not arrive whole
};

// Types the text with xdotool, as dictation scripts do, into the focused field: from the start of
// the command to the field's last change. xdotool waits 12 ms between keys unless given a delay.
Timings typeWithXdotool(FocusedField& focused, const QString& text, int runs, std::optional<int> delayMs = std::nullopt)
{
    Timings timings;
    for (int run = 0; run < runs; ++run) {
        focused.app.command(QStringLiteral("set %1 ").arg(focused.name));
        QProcess xdotool;
        const Clock::time_point sent = Clock::now();
        QStringList arguments {QStringLiteral("type")};
        if (delayMs)
            arguments << QStringLiteral("--delay") << QString::number(*delayMs);
        xdotool.start(QStringLiteral("xdotool"), arguments << QStringLiteral("--") << text);
        waitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 120000);
        // The last keys may still be on their way through the field's event queue.
        const bool whole = waitFor([&] { return focused.app.text(focused.name) == text; }, 2000);
        if (!whole) {
            timings.mangled = focused.app.text(focused.name);
            return timings;
        }
        timings.milliseconds.push_back(milliseconds(focused.app.changedAt(focused.name) - sent));
    }
    return timings;
}

Timings writeWithTextIO(FocusedField& focused, const QString& text, int runs)
{
    Timings timings;
    for (int run = 0; run < runs; ++run) {
        focused.app.command(QStringLiteral("set %1 ").arg(focused.name));
        const std::optional<double> latency = focused.write(text, text, InsertMethod::accessibility);
        if (!latency) {
            timings.mangled = focused.app.text(focused.name);
            return timings;
        }
        timings.milliseconds.push_back(*latency);
    }
    return timings;
}

std::string cell(const Timings& timings)
{
    if (!timings.mangled.isNull())
        return "mangled: left \"" + timings.mangled.left(24).toStdString() + (timings.mangled.size() > 24 ? "…\"" : "\"");
    const bench::Summary summary = bench::summarise(timings.milliseconds);
    char text[64];
    std::snprintf(text, sizeof text, "%8.2f / %8.2f ms", summary.median, summary.p95);
    return text;
}

// The same dictations inserted by the program (accessibility) and typed by xdotool, into the same
// field of the text-field program; both texts are checked, and the ratio is of the medians.
void BM_InsertBesideXdotool(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        state.SkipWithError("needs xdotool (scripts/install-deps installs it)");
        return;
    }
    FocusedField focused(QStringLiteral("plain"), QStringLiteral("ondrila-bench-peer-app"));
    if (focused.why) {
        state.SkipWithError(focused.why);
        return;
    }
    constexpr int ownRuns = 20;
    constexpr int peerRuns = 5;
    for (auto _ : state) {
        std::printf("\nThe same text inserted into a Qt line edit, median / p95 (%d runs by the program, %d by xdotool)\n",
                    ownRuns, peerRuns);
        std::printf("%-26s %-24s %-24s %-10s %-24s %s\n", "text", "Ondrila (accessibility)", "xdotool type",
                    "÷ Ondrila", "xdotool type --delay 0", "÷ Ondrila");
        const auto ratio = [](const Timings& own, const Timings& peer) {
            if (!own.mangled.isNull() || !peer.mangled.isNull())
                return std::string("-");
            char text[32];
            std::snprintf(text, sizeof text, "%.1f×",
                          bench::summarise(peer.milliseconds).median / bench::summarise(own.milliseconds).median);
            return std::string(text);
        };
        for (const Dictation& dictation : dictations()) {
            const Timings own = writeWithTextIO(focused, dictation.text, ownRuns);
            const Timings peer = typeWithXdotool(focused, dictation.text, peerRuns);
            const Timings undelayed = typeWithXdotool(focused, dictation.text, peerRuns, 0);
            std::printf("%-26s %-24s %-24s %-10s %-24s %s\n", dictation.name, cell(own).c_str(), cell(peer).c_str(),
                        ratio(own, peer).c_str(), cell(undelayed).c_str(), ratio(own, undelayed).c_str());
        }
        std::fflush(stdout);
    }
}

BENCHMARK(BM_InsertBesideXdotool)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ondrila
