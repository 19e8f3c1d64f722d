#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// How a write of a device's mute ended.
enum class MuteOutcome {
    done,
    // Nothing will land: no device has that UID, the server could not be reached or said no.
    refused,
    // Sent and not answered in time: it may still land.
    timedOut,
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
    // What became of the device's last write that timed out, followed until the server answers
    // it: timedOut while still unanswered, refused when the server said no or went away first.
    // None when no write of it timed out, or a later one was answered in time. Asks the server
    // nothing.
    virtual std::optional<MuteOutcome> lateOutcome(const QString& uid) = 0;
};

} // namespace ondrila
