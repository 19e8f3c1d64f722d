// The other process of bench_bridge: a voice-bridge host on the session bus and the runtime
// files that answers every start with a listening state. It prints "ready" once it listens, and
// for each command handed on "command <steady-clock nanoseconds>" (the clock all processes share).
#include "core/bridge/voice_bridge_host.h"
#include "platform/bridge/dbus/dbus_bridge_doorbells.h"
#include "platform/bridge/runtime/runtime_bridge_suite.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace ondrila;
    QCoreApplication app(argc, argv);
    const RuntimeBridgeSuite::Opened opened = RuntimeBridgeSuite::open();
    auto doorbells = std::make_shared<DBusBridgeDoorbells>();
    if (!opened.suite || !doorbells->isConnected()) {
        std::fputs("needs XDG_RUNTIME_DIR and a D-Bus session bus\n", stderr);
        return 1;
    }
    VoiceBridgeHost host(std::make_shared<VoiceBridgeStore>(opened.suite, doorbells));
    host.onCommand = [&host](const VoiceCommand& command) {
        const auto arrived = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("command %lld\n", static_cast<long long>(std::chrono::nanoseconds(arrived).count()));
        std::fflush(stdout);
        if (command.kind == VoiceCommand::Kind::start)
            host.publish({command.seq, VoiceState::Phase::listening, command.mode, 0.5f, AuthTime::now(), std::nullopt,
                          std::nullopt, std::nullopt});
    };
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
