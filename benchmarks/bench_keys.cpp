#include "app/input/hotkey_monitor.h"
#include "benchmarks/benchmark_figures.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_source.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

// Xlib's macros (None, Bool, Status …) clash with other headers: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ondrila {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int presses = 1000;

// When each trigger event reached the consumer on the main thread.
struct Arrivals {
    std::vector<Clock::time_point> downs;
    int ups = 0;
    QEventLoop* waiting = nullptr;
};

QCoro::Task<> consume(std::shared_ptr<Channel<HotkeyEvent>> events, Arrivals& arrivals, std::stop_token stop)
{
    while (const std::optional<HotkeyEvent> event = co_await events->next(stop)) {
        if (event->kind == HotkeyEvent::Case::triggerDown)
            arrivals.downs.push_back(Clock::now());
        else if (event->kind == HotkeyEvent::Case::triggerUp)
            ++arrivals.ups;
        if (arrivals.waiting)
            arrivals.waiting->quit();
    }
}

// Runs the event loop until the condition holds, two seconds at most.
bool waitFor(Arrivals& arrivals, const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer limit;
    bool expired = false;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        expired = true;
        loop.quit();
    });
    limit.start(2000);
    arrivals.waiting = &loop;
    while (!done() && !expired)
        loop.exec();
    arrivals.waiting = nullptr;
    return done();
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// From an XTest press of the trigger key to its triggerDown reaching the consumer, under Xvfb
// (goal: under 1 ms).
void BM_XTestPressToTriggerDown(benchmark::State& state)
{
    Display* typist = XOpenDisplay(nullptr);
    if (!typist) {
        state.SkipWithError("needs an X display");
        return;
    }
    SyntheticKeyLedger ledger;
    HotkeyMonitor monitor(std::make_unique<X11KeySource>(ledger));
    if (!monitor.start()) {
        XCloseDisplay(typist);
        state.SkipWithError("the key source did not start");
        return;
    }
    Arrivals arrivals;
    std::stop_source stop;
    QCoro::Task<> consumer = consume(monitor.events(), arrivals, stop.get_token());
    const unsigned trigger = XKeysymToKeycode(typist, XK_Control_R);

    std::vector<double> latencies;
    for (auto _ : state) {
        latencies.clear();
        for (int i = 0; i < presses; ++i) {
            const std::size_t downsBefore = arrivals.downs.size();
            const int upsBefore = arrivals.ups;
            const Clock::time_point sent = Clock::now();
            XTestFakeKeyEvent(typist, trigger, True, 0);
            XFlush(typist);
            if (!waitFor(arrivals, [&] { return arrivals.downs.size() > downsBefore; })) {
                state.SkipWithError("a triggerDown never came");
                break;
            }
            latencies.push_back(milliseconds(arrivals.downs.back() - sent));
            XTestFakeKeyEvent(typist, trigger, False, 0);
            XFlush(typist);
            if (!waitFor(arrivals, [&] { return arrivals.ups > upsBefore; })) {
                state.SkipWithError("a triggerUp never came");
                break;
            }
        }
    }
    bench::reportSamples(state, latencies, 1.0);
    stop.request_stop();
    QCoreApplication::processEvents();
    XCloseDisplay(typist);
}

BENCHMARK(BM_XTestPressToTriggerDown)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ondrila
