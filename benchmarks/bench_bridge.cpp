// The voice bridge across two processes, over the runtime files and the session bus: a client
// here, a host in bridge_peer. Reports, per round trip, the time from the client's start command
// to the host's onCommand (command_*), from the host's listening state to the client's phase
// (state_*), and both together (round_trip_*), as medians and 95th percentiles.
// Goal: under 5 ms at the 95th percentile each way.

#include "core/bridge/voice_bridge_client.h"
#include "platform/bridge/dbus/dbus_bridge_doorbells.h"
#include "platform/bridge/runtime/runtime_bridge_suite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace ondrila {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int roundTrips = 300;

template<typename Ready>
bool runEventsUntil(Ready ready)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        if (timer.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 5);
    }
    return true;
}

// The steady-clock time of the peer's next "command" line.
std::optional<Clock::time_point> nextCommand(QProcess& peer)
{
    if (!runEventsUntil([&] { return peer.canReadLine(); }))
        return std::nullopt;
    const QByteArray line = peer.readLine().trimmed();
    if (!line.startsWith("command "))
        return std::nullopt;
    return Clock::time_point(std::chrono::nanoseconds(line.mid(8).toLongLong()));
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void report(benchmark::State& state, const char* name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    state.counters[std::string(name) + "_median_ms"] = values[values.size() / 2];
    state.counters[std::string(name) + "_p95_ms"] = values[std::min(values.size() - 1, values.size() * 95 / 100)];
}

void BM_CommandAndStateAcrossProcesses(benchmark::State& state)
{
    const RuntimeBridgeSuite::Opened opened = RuntimeBridgeSuite::open();
    auto doorbells = std::make_shared<DBusBridgeDoorbells>();
    if (!opened.suite || !doorbells->isConnected()) {
        state.SkipWithError("needs XDG_RUNTIME_DIR and a D-Bus session bus");
        return;
    }
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QStringLiteral(ONDRILA_BRIDGE_PEER_PATH));
    if (!peer.waitForStarted(5000) || !runEventsUntil([&] { return peer.canReadLine(); }) || peer.readLine() != "ready\n") {
        state.SkipWithError("the peer did not start");
        return;
    }
    VoiceBridgeClient client(std::make_shared<VoiceBridgeStore>(opened.suite, doorbells), QStringLiteral("ondrila"));
    std::vector<double> command, answer, roundTrip;
    for (auto _ : state) {
        for (int i = 0; i < roundTrips; ++i) {
            const Clock::time_point sent = Clock::now();
            client.start(VoiceMode::dictate);
            const bool listening =
                runEventsUntil([&] { return client.phase().value == VoiceBridgeClient::Phase::Case::listening; });
            const Clock::time_point arrived = Clock::now();
            const std::optional<Clock::time_point> handled = nextCommand(peer);
            client.cancel();
            if (!listening || !handled || !nextCommand(peer)) {
                state.SkipWithError("a round trip did not complete");
                break;
            }
            command.push_back(milliseconds(*handled - sent));
            answer.push_back(milliseconds(arrived - *handled));
            roundTrip.push_back(milliseconds(arrived - sent));
        }
    }
    if (!roundTrip.empty()) {
        state.counters["round_trips"] = double(roundTrip.size());
        report(state, "command", command);
        report(state, "state", answer);
        report(state, "round_trip", roundTrip);
    }
    peer.terminate();
    peer.waitForFinished(2000);
}

BENCHMARK(BM_CommandAndStateAcrossProcesses)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ondrila
