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
    bool muteFails = false;
    bool unmuteFails = false;
    // The mute's call times out (fails), and the server applies the mute later: before it answers
    // the next call.
    bool muteTimesOut = false;

    QStringList writes; // "mute <uid>" / "unmute <uid>", for every write that succeeded
    int calls = 0;      // of every kind
    std::function<void()> onCall; // run as each call reaches the sound server

    std::optional<QString> defaultOutputUID() override
    {
        call();
        return defaultUID;
    }

    std::optional<bool> isMuted(const QString& uid) override
    {
        call();
        const auto device = mutedByUID.find(uid);
        if (device == mutedByUID.end())
            return std::nullopt;
        return device->second;
    }

    bool setMuted(bool muted, const QString& uid) override
    {
        call();
        const auto device = mutedByUID.find(uid);
        if (device == mutedByUID.end() || (muted ? muteFails : unmuteFails))
            return false;
        if (muted && muteTimesOut) {
            m_lateMute = uid;
            return false;
        }
        write(muted, uid);
        return true;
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
