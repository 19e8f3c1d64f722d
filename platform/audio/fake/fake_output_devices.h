#pragma once

#include "platform/audio/output_devices.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace ondrila {

class FakeOutputDevices : public OutputDevices {
public:
    std::map<QString, bool> mutedByUID; // the connected devices and their mute
    std::optional<QString> defaultUID;
    bool muteRefused = false;
    bool unmuteRefused = false;
    // The mute's call times out, and the server applies the mute later: before it answers the
    // next call.
    bool muteTimesOut = false;
    // The server goes away as a mute is sent: that call and every later one find no server until
    // `reachable` is set again.
    bool goesAwayAtMute = false;
    bool reachable = true;

    QStringList writes; // "mute <uid>" / "unmute <uid>", for every write that succeeded
    int calls = 0;      // of every kind
    std::function<void()> onCall; // run as each call reaches the sound server

    std::optional<QString> defaultOutputUID() override
    {
        call();
        return reachable ? defaultUID : std::nullopt;
    }

    std::optional<bool> isMuted(const QString& uid) override
    {
        call();
        const auto device = mutedByUID.find(uid);
        if (!reachable || device == mutedByUID.end())
            return std::nullopt;
        return device->second;
    }

    MuteOutcome setMuted(bool muted, const QString& uid) override
    {
        call();
        if (muted && goesAwayAtMute)
            reachable = false;
        const auto device = mutedByUID.find(uid);
        if (!reachable || device == mutedByUID.end() || (muted ? muteRefused : unmuteRefused))
            return MuteOutcome::refused;
        if (muted && muteTimesOut) {
            m_lateMute = uid;
            return MuteOutcome::timedOut;
        }
        write(muted, uid);
        return MuteOutcome::done;
    }

private:
    void call()
    {
        ++calls;
        if (onCall)
            onCall();
        if (const std::optional<QString> uid = std::exchange(m_lateMute, std::nullopt))
            write(true, *uid);
    }

    void write(bool muted, const QString& uid)
    {
        mutedByUID[uid] = muted;
        writes.append((muted ? QStringLiteral("mute ") : QStringLiteral("unmute ")) + uid);
    }

    std::optional<QString> m_lateMute; // a mute the server has yet to apply
};

} // namespace ondrila
