#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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

} // namespace ondrila::test
