#pragma once

#include "core/auth/auth_time.h"
#include "core/bridge/voice_mode.h"

#include <QJsonObject>

#include <optional>

namespace ondrila {

// What a client asks the host to do, kept under "voice.command".
struct VoiceCommand {
    enum class Kind { start, stop, cancel };

    qint64 seq = 0;
    Kind kind = Kind::start;
    VoiceMode mode = VoiceMode::dictate;
    AuthTime sentAt;

    friend bool operator==(const VoiceCommand&, const VoiceCommand&) = default;

    // Throws JsonDecodingError on a missing key, a wrong type or an unknown raw string.
    static VoiceCommand fromJson(const JsonReader& reader);
    // None when a date is not a finite number.
    std::optional<QJsonObject> toJson() const;
};

template<>
struct WireEnum<VoiceCommand::Kind> {
    static constexpr std::array cases {std::pair {VoiceCommand::Kind::start, QStringView(u"start")},
                                       std::pair {VoiceCommand::Kind::stop, QStringView(u"stop")},
                                       std::pair {VoiceCommand::Kind::cancel, QStringView(u"cancel")}};
};

} // namespace ondrila
