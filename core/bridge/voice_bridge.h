#pragma once

#include "core/bridge/voice_command.h"

#include <QUrl>

#include <chrono>
#include <optional>

namespace ondrila {

// The channel host and client share: two records, each written whole to its key and followed by
// a ring of its doorbell, and the URL that opens the host.
struct VoiceBridge {
    static constexpr QStringView commandKey = u"voice.command";
    static constexpr QStringView stateKey = u"voice.state";
    static constexpr QStringView commandNotification = u"com.ondrila.app.voice.command";
    static constexpr QStringView stateNotification = u"com.ondrila.app.voice.state";
    // A heartbeat this old or older means the host runs no session.
    static constexpr std::chrono::seconds heartbeatTimeout {3};
    // A result of another session this old or older is not taken over.
    static constexpr std::chrono::seconds resultLifetime {120};

    // scheme://voice?mode=<mode>&seq=<seq>; none when the scheme is not a valid one.
    static std::optional<QUrl> url(const QString& scheme, VoiceMode mode, qint64 seq);
    // The start an open-host URL asks for, sent `now`: host exactly "voice" as written, a
    // decimal 64-bit "seq", the mode ask when "mode" is exactly "ask" and dictate otherwise. The
    // scheme is not examined (AppConfig::isVoiceURL is the test of scheme and host).
    static std::optional<VoiceCommand> parse(const QString& url, AuthTime now);
};

// How old `then` is at `now`, in seconds (negative when it lies ahead).
inline double secondsOld(AuthTime then, AuthTime now)
{
    return now.secondsSince(then);
}

} // namespace ondrila
