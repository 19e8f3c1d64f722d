#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "platform/accessibility/atspi/atspi_accessibility.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_synthesizer.h"
#include "platform/pasteboard/qt/qt_clipboard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace ondrila {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int insertions = 100;

QString fieldAppPath()
{
    return QStringLiteral(ONDRILA_TEXT_FIELD_APP_PATH);
}

// Runs the event loop until the condition holds, for the given milliseconds at most.
bool waitFor(const std::function<bool()>& done, int limit)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(limit);
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class FieldApp {
public:
    explicit FieldApp(const QStringList& arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(fieldAppPath(), arguments);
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
    X11KeySynthesizer keys {ledger};
    Pasteboard pasteboard {clipboard, keys};
    OwnTextField own {QStringLiteral("ondrila")};
    AtspiAccessibility access;
    TextIO textIO {access, pasteboard, keys, own};
};

Services& services()
{
    static auto* instance = new Services;
    return *instance;
}

// From TextIO.write to the text present in a field of the text-field program, under Xvfb with
// the accessibility bus. The "stubborn" field ignores accessibility writes, so its application
// is pasted into from the first write on.
void insertInto(benchmark::State& state, const QString& field, const QString& appId, InsertMethod expected)
{
    FieldApp app({QStringLiteral("--app-id"), appId});
    if (!app.ready()) {
        state.SkipWithError("needs the text-field program, an X display and the accessibility bus");
        return;
    }
    TextIO& textIO = services().textIO;
    app.command(QStringLiteral("set %1 start").arg(field));
    app.command(QStringLiteral("focus ") + field);
    app.command(QStringLiteral("caret %1 5").arg(field));
    std::optional<FocusSnapshot> target;
    waitFor(
        [&] {
            target = finish(textIO.snapshot()).value_or(std::nullopt);
            return target && target->pid == app.pid() && target->element;
        },
        10000);
    if (!target || !target->element) {
        state.SkipWithError("the field never showed on the accessibility bus");
        return;
    }

    std::vector<double> latencies;
    QString expectedText = QStringLiteral("start");
    for (auto _ : state) {
        latencies.clear();
        for (int i = 0; i < insertions; ++i) {
            const QString word = QStringLiteral(" w%1").arg(i);
            expectedText += word;
            const Clock::time_point sent = Clock::now();
            const std::optional<InsertOutcome> outcome =
                finish(textIO.write(word, *target, std::nullopt, QString()));
            const bool present = waitFor(
                [&] { return app.command(QStringLiteral("text ") + field) == expectedText; }, 5000);
            const Clock::time_point arrived = Clock::now();
            if (!outcome || !present || !outcome->insertion
                || (i > 0 && outcome->insertion->method != expected)) {
                state.SkipWithError("an insertion did not arrive");
                break;
            }
            latencies.push_back(milliseconds(arrived - sent));
            // The paste path borrows the clipboard: the next paste waits for its restore, which
            // is not part of an insertion's time.
            QCoro::Task<> restored = services().pasteboard.awaitPendingRestore();
            waitFor([&] { return restored.isReady(); }, 5000);
        }
    }
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        state.counters["insertions"] = double(latencies.size());
        state.counters["median_ms"] = latencies[latencies.size() / 2];
        state.counters["p90_ms"] = latencies[latencies.size() * 9 / 10];
    }
}

void BM_InsertByAccessibility(benchmark::State& state)
{
    insertInto(state, QStringLiteral("plain"), QStringLiteral("ondrila-bench-field-app"), InsertMethod::accessibility);
}

void BM_InsertByPaste(benchmark::State& state)
{
    insertInto(state, QStringLiteral("stubborn"), QStringLiteral("ondrila-bench-stubborn-app"), InsertMethod::paste);
}

BENCHMARK(BM_InsertByAccessibility)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertByPaste)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ondrila
