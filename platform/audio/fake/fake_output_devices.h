#pragma once

#include "platform/audio/output_devices.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ondrila {

// Answers as libpulse does: the server applies and answers the calls of one connection in the
// order they were sent; a write unanswered in time stays pending while the connection lasts, even
// once the client gave up on it, and is lost when the connection breaks.
class FakeOutputDevices : public OutputDevices {
public:
    std::map<QString, bool> mutedByUID; // the connected devices and their mute
    std::optional<QString> defaultUID;
    bool muteRefused = false;
    bool unmuteRefused = false;
    // The mute's call times out, and the server applies and answers the mute later: before the
    // next call, or the next look at late answers.
    bool muteTimesOut = false;
    // The server goes away as the next write of that kind is sent, having applied it first or not
    // (a server that restarts keeps a sink's mute): the connection breaks, and every later call
    // finds no server until `reachable` is set again.
    bool goesAwayAtMute = false;
    bool goesAwayAtUnmute = false;
    bool appliesBeforeGoingAway = false;
    bool reachable = true;
    // The server stalls as the next write of that kind is sent: that write and every later one
    // wait unanswered, and reads give none, until catchUp().
    bool stallsAtMute = false;
    bool stallsAtUnmute = false;
    // Answers as PipeWire's PulseAudio server does: a write is compared with the device's mute as
    // the server last knew it, so that of the writes a stalled server holds, one that undoes an
    // earlier one is answered as applied and does nothing; and the calls of a client that went are
    // dropped (clientGone()).
    bool likePipeWire = false;
    // The stalled server catches up as the default output is next asked for.
    bool catchesUpAtDefaultRead = false;
    // The server restarts as a device is next read, before it answers: the connection breaks, the
    // writes it held are lost, and the read goes on a new connection. The devices keep their mute.
    bool restartsAtRead = false;

    QStringList writes; // "mute <uid>" / "unmute <uid>", for every write that was applied
    int calls = 0;      // of every kind
    std::function<void()> onCall; // run as each call reaches the sound server

    // The client gives up waiting on the writes the stalled server holds (libpulse's own
    // time-out): their answers, when they come, are never heard.
    void clientGivesUp()
    {
        for (Held& held : m_held) {
            held.answered = false;
            const auto late = m_late.find(held.uid);
            if (late != m_late.end() && late->second.write == held.write)
                late->second.givenUp = true;
        }
    }

    // The client process ended: a later one has a connection of its own.
    void clientGone()
    {
        if (likePipeWire)
            m_held.clear();
        m_late.clear();
        ++m_connection;
    }

    // The server stalls at once: every write waits unanswered, and reads give none, until catchUp().
    void stall() { m_stalled = true; }

    // The stalled server runs again: it applies the writes it holds, in order, and answers them.
    void catchUp()
    {
        m_stalled = false;
        const std::map<QString, bool> known = mutedByUID;
        for (const Held& held : std::exchange(m_held, {})) {
            const bool present = mutedByUID.contains(held.uid);
            if (present && !(likePipeWire && known.at(held.uid) == held.muted))
                write(held.muted, held.uid);
            const auto late = m_late.find(held.uid);
            if (held.answered && late != m_late.end() && late->second.write == held.write)
                late->second.answer = present ? LateOutcome::applied : LateOutcome::refused;
        }
    }

    std::optional<QString> defaultOutputUID() override
    {
        call();
        if (std::exchange(catchesUpAtDefaultRead, false))
            catchUp();
        return answering() ? defaultUID : std::nullopt;
    }

    std::optional<bool> isMuted(const QString& uid) override
    {
        call();
        if (std::exchange(restartsAtRead, false)) {
            m_stalled = false;
            m_held.clear();
            ++m_connection;
        }
        const auto device = mutedByUID.find(uid);
        if (!answering() || device == mutedByUID.end())
            return std::nullopt;
        return device->second;
    }

    MuteOutcome setMuted(bool muted, const QString& uid) override
    {
        call();
        m_late.erase(uid); // only the device's last write is followed
        if (!reachable)
            return MuteOutcome::refused;
        const bool present = mutedByUID.contains(uid);
        if (std::exchange(muted ? goesAwayAtMute : goesAwayAtUnmute, false)) {
            if (appliesBeforeGoingAway && present)
                write(muted, uid);
            sendLate(uid);
            reachable = false;
            ++m_connection;
            return MuteOutcome::unknown;
        }
        if (std::exchange(muted ? stallsAtMute : stallsAtUnmute, false))
            m_stalled = true;
        if (m_stalled) {
            m_held.push_back({muted, uid, sendLate(uid)});
            return MuteOutcome::unknown;
        }
        if (!present || (muted ? muteRefused : unmuteRefused))
            return MuteOutcome::refused;
        if (muted && muteTimesOut) {
            m_lateMute = uid;
            sendLate(uid);
            return MuteOutcome::unknown;
        }
        write(muted, uid);
        return MuteOutcome::applied;
    }

    std::optional<LateOutcome> lateOutcome(const QString& uid) override
    {
        landLateMute();
        const auto late = m_late.find(uid);
        if (late == m_late.end())
            return std::nullopt;
        if (late->second.answer)
            return late->second.answer;
        if (late->second.connection != m_connection)
            return LateOutcome::lost;
        return late->second.givenUp ? LateOutcome::unheard : LateOutcome::pending;
    }

private:
    struct Held {
        bool muted;
        QString uid;
        int write;
        bool answered = true; // the client still waits for the answer
    };
    struct Late {
        int write;
        int connection;
        std::optional<LateOutcome> answer;
        bool givenUp = false;
    };

    bool answering() const { return reachable && !m_stalled; }

    void call()
    {
        ++calls;
        if (onCall)
            onCall();
        landLateMute();
    }

    void landLateMute()
    {
        if (const std::optional<QString> uid = std::exchange(m_lateMute, std::nullopt)) {
            write(true, *uid);
            m_late[*uid].answer = LateOutcome::applied;
        }
    }

    int sendLate(const QString& uid)
    {
        m_late[uid] = {++m_writes, m_connection, std::nullopt};
        return m_writes;
    }

    void write(bool muted, const QString& uid)
    {
        mutedByUID[uid] = muted;
        writes.append((muted ? QStringLiteral("mute ") : QStringLiteral("unmute ")) + uid);
    }

    std::optional<QString> m_lateMute; // a mute the server has yet to apply
    bool m_stalled = false;            // answers nothing in time
    std::vector<Held> m_held;          // the writes the stalled server holds
    std::map<QString, Late> m_late;    // each device's last write unanswered in time
    int m_writes = 0;
    int m_connection = 0;
};

} // namespace ondrila
