#pragma once

#include "core/auth/auth_time.h"
#include "core/bridge/voice_mode.h"

#include <QJsonObject>

#include <optional>

namespace ondrila {

enum class VoiceFailure { signedOut, quota, offline, microphone, interrupted, tooShort, timeLimit, appStopped, failed };

struct VoiceResult {
    QString text;
    qint64 words = 0;
    qint64 audioMs = 0;

    friend bool operator==(const VoiceResult&, const VoiceResult&) = default;
};

// Where the host's session is, kept under "voice.state".
struct VoiceState {
    enum class Phase { idle, ready, starting, listening, transcribing, result, failed };

    qint64 seq = 0;
    Phase phase = Phase::idle;
    VoiceMode mode = VoiceMode::dictate;
    float level = 0;
    AuthTime heartbeat;
    std::optional<AuthTime> readyUntil;
    std::optional<VoiceResult> result;
    std::optional<VoiceFailure> failure;

    friend bool operator==(const VoiceState&, const VoiceState&) = default;

    // A host that is running, heard from under 3 seconds ago and ready until after `now`.
    bool isReady(AuthTime now) const;

    // Throws JsonDecodingError on a missing key, a wrong type or an unknown raw string.
    static VoiceState fromJson(const JsonReader& reader);
    // None when the level or a date is not a finite number.
    std::optional<QJsonObject> toJson() const;
};

template<>
struct WireEnum<VoiceState::Phase> {
    static constexpr std::array cases {std::pair {VoiceState::Phase::idle, QStringView(u"idle")},
                                       std::pair {VoiceState::Phase::ready, QStringView(u"ready")},
                                       std::pair {VoiceState::Phase::starting, QStringView(u"starting")},
                                       std::pair {VoiceState::Phase::listening, QStringView(u"listening")},
                                       std::pair {VoiceState::Phase::transcribing, QStringView(u"transcribing")},
                                       std::pair {VoiceState::Phase::result, QStringView(u"result")},
                                       std::pair {VoiceState::Phase::failed, QStringView(u"failed")}};
};

template<>
struct WireEnum<VoiceFailure> {
    static constexpr std::array cases {std::pair {VoiceFailure::signedOut, QStringView(u"signedOut")},
                                       std::pair {VoiceFailure::quota, QStringView(u"quota")},
                                       std::pair {VoiceFailure::offline, QStringView(u"offline")},
                                       std::pair {VoiceFailure::microphone, QStringView(u"microphone")},
                                       std::pair {VoiceFailure::interrupted, QStringView(u"interrupted")},
                                       std::pair {VoiceFailure::tooShort, QStringView(u"tooShort")},
                                       std::pair {VoiceFailure::timeLimit, QStringView(u"timeLimit")},
                                       std::pair {VoiceFailure::appStopped, QStringView(u"appStopped")},
                                       std::pair {VoiceFailure::failed, QStringView(u"failed")}};
};

} // namespace ondrila
