#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// How a write of a device's mute ended, as far as the sound server told.
enum class MuteOutcome {
    applied,
    // Not applied, and never will be: the server said no, or the write was never sent (no server,
    // no device of that UID).
    refused,
    // Sent without an answer (the client's time-out, or the connection broke): the server may have
    // applied it, may still apply it, or never will.
    unknown,
};

// What became of a write whose outcome was unknown.
enum class LateOutcome {
    // Still unanswered on the connection that carried it: the server applies it, or has, before it
    // answers any later call.
    pending,
    // As pending, but the client gave up waiting for its answer (libpulse's own time-out), which
    // will never be heard: a later call that the server answers shows that it took it.
    unheard,
    applied,
    refused,
    // The connection that carried it broke first: the server may have applied it, or never will.
    lost,
};

// The system's output devices, addressed by UID.
class OutputDevices {
public:
    virtual ~OutputDevices() = default;

    // The UID of the default output device; none when there is none or it can't be read.
    virtual std::optional<QString> defaultOutputUID() = 0;
    // Whether that device is muted; none when no device has that UID, it has no usable mute or
    // its mute can't be read.
    virtual std::optional<bool> isMuted(const QString& uid) = 0;
    // Sets the device's mute.
    virtual MuteOutcome setMuted(bool muted, const QString& uid) = 0;
    // What became of the device's last write, when its outcome was unknown; none when it was
    // answered in time, or no write was sent. Asks the server nothing.
    virtual std::optional<LateOutcome> lateOutcome(const QString& uid) = 0;
};

} // namespace ondrila
