#pragma once

#include "platform/audio/output_devices.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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
    // The server goes away as a mute is sent, before it applied it: that call times out, and it
    // and every later one find no server until `reachable` is set again.
    bool goesAwayAtMute = false;
    bool reachable = true;
    // The server stalls as the next unmute is sent: that call times out, and every later one gets
    // no answer in time (reads give none, writes wait) until catchUp().
    bool stallsAtUnmute = false;

    QStringList writes; // "mute <uid>" / "unmute <uid>", for every write that was applied
    int calls = 0;      // of every kind
    std::function<void()> onCall; // run as each call reaches the sound server

    // The stalled server runs again: it applies the writes it holds, in order, and answers them.
    void catchUp()
    {
        m_stalled = false;
        for (const auto& [muted, uid] : std::exchange(m_held, {})) {
            const bool present = mutedByUID.contains(uid);
            if (present)
                write(muted, uid);
            m_late[uid] = present ? MuteOutcome::done : MuteOutcome::refused;
        }
    }

    std::optional<QString> defaultOutputUID() override
    {
        call();
        return answering() ? defaultUID : std::nullopt;
    }

    std::optional<bool> isMuted(const QString& uid) override
    {
        call();
        const auto device = mutedByUID.find(uid);
        if (!answering() || device == mutedByUID.end())
            return std::nullopt;
        return device->second;
    }

    MuteOutcome setMuted(bool muted, const QString& uid) override
    {
        call();
        if (muted && goesAwayAtMute && reachable) {
            reachable = false;
            m_late[uid] = MuteOutcome::refused;
            return MuteOutcome::timedOut;
        }
        if (!muted && std::exchange(stallsAtUnmute, false))
            m_stalled = true;
        if (!reachable)
            return MuteOutcome::refused;
        if (m_stalled) {
            m_held.emplace_back(muted, uid);
            m_late[uid] = MuteOutcome::timedOut;
            return MuteOutcome::timedOut;
        }
        const auto device = mutedByUID.find(uid);
        if (device == mutedByUID.end() || (muted ? muteRefused : unmuteRefused))
            return MuteOutcome::refused;
        if (muted && muteTimesOut) {
            m_lateMute = uid;
            m_late[uid] = MuteOutcome::timedOut;
            return MuteOutcome::timedOut;
        }
        write(muted, uid);
        m_late.erase(uid);
        return MuteOutcome::done;
    }

    std::optional<MuteOutcome> lateOutcome(const QString& uid) override
    {
        const auto late = m_late.find(uid);
        return late == m_late.end() ? std::nullopt : std::optional(late->second);
    }

private:
    bool answering() const { return reachable && !m_stalled; }

    void call()
    {
        ++calls;
        if (onCall)
            onCall();
        if (const std::optional<QString> uid = std::exchange(m_lateMute, std::nullopt)) {
            write(true, *uid);
            m_late[*uid] = MuteOutcome::done;
        }
    }

    void write(bool muted, const QString& uid)
    {
        mutedByUID[uid] = muted;
        writes.append((muted ? QStringLiteral("mute ") : QStringLiteral("unmute ")) + uid);
    }

    std::optional<QString> m_lateMute;               // a mute the server has yet to apply
    bool m_stalled = false;                          // answers nothing in time
    std::vector<std::pair<bool, QString>> m_held;    // the writes the stalled server holds
    std::map<QString, MuteOutcome> m_late;           // the fate of each device's late write
};

} // namespace ondrila
