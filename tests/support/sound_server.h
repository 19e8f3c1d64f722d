#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <sys/types.h>

// The sound server the tests of sound talk to: the test desktop's PulseAudio, in its runtime
// folder, or, for the tests registered a second time as "PipeWire.<test>", PipeWire's PulseAudio
// server, whose address scripts/test gives in ONDRILA_TEST_PIPEWIRE_SERVER. Each keeps the process
// that speaks the protocol in a file "pid" beside its socket.
namespace ondrila::test {

inline const char* const soundServerVariable = "ONDRILA_TEST_SOUND_SERVER";

// For the test process's start: points it, and what it starts (the program, pactl), at the run's
// server. False when the run asks for PipeWire and no test desktop started it.
inline bool useTheRunsSoundServer()
{
    if (qgetenv(soundServerVariable) != "PipeWire")
        return true;
    const QByteArray address = qgetenv("ONDRILA_TEST_PIPEWIRE_SERVER");
    if (address.isEmpty())
        return false;
    qputenv("PULSE_SERVER", address);
    return true;
}

// The server's socket path.
inline QString soundServerSocket()
{
    const QString address = qEnvironmentVariable("PULSE_SERVER");
    if (address.startsWith(QStringLiteral("unix:")))
        return address.mid(5);
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native");
}

// The process that speaks the protocol; 0 when it is not known.
inline pid_t soundServerPid()
{
    const QString socket = soundServerSocket();
    QFile file(socket.left(socket.lastIndexOf(u'/')) + QStringLiteral("/pid"));
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

// Whether the run's server is PipeWire's.
inline bool onPipeWire()
{
    return qgetenv(soundServerVariable) == "PipeWire";
}

// Ends PipeWire's pipewire-pulse at once, as a crash or a restart of the user's service does, and
// waits until the one the test desktop starts in its place answers (the speakers, PipeWire's own,
// keep their mute); the microphone's sink and source, which went with it, are made again. False
// when that did not happen within 10 s.
inline bool restartPipeWirePulse()
{
    const auto pactl = [](const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        return process.waitForFinished(5000) && process.exitCode() == 0;
    };
    const pid_t ended = soundServerPid();
    if (ended <= 0 || ::kill(ended, SIGKILL) != 0)
        return false;
    for (int tries = 0; tries < 100; ++tries) {
        QThread::msleep(100);
        if (soundServerPid() != ended && pactl({QStringLiteral("info")}))
            return pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=micsink")})
                && pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                          QStringLiteral("master=micsink.monitor"), QStringLiteral("source_name=mic")})
                && pactl({QStringLiteral("set-default-source"), QStringLiteral("mic")});
    }
    return false;
}

} // namespace ondrila::test
