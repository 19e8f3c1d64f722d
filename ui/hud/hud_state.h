#pragma once

#include "ui/hud/follow_up_chip.h"
#include "ui/hud/hud_mode.h"
#include "ui/hud/hud_notice.h"

#include <chrono>
#include <optional>
#include <vector>

namespace ondrila {

// The phase the HUD is showing. Each case carries only its own payload; the other fields keep
// their defaults, so equality compares exactly the case and its payload.
struct HUDState {
    enum class Case { listening, transcribing, thinking, finished, done, followUp, notice };

    Case kind = Case::listening;
    HUDMode modePayload = HUDMode::dictate(); // listening, transcribing, thinking, finished
    std::chrono::steady_clock::time_point startedAt; // listening
    std::optional<QString> label; // thinking: replaces the default working text when present
    QString text; // done
    std::vector<FollowUpChip> chips; // followUp
    HUDNotice noticePayload; // notice

    // Recording, with the elapsed time counted from startedAt.
    static HUDState listening(HUDMode mode, std::chrono::steady_clock::time_point startedAt);
    static HUDState transcribing(HUDMode mode);
    static HUDState thinking(HUDMode mode, std::optional<QString> label = std::nullopt);
    static HUDState finished(HUDMode mode);
    static HUDState done(QString text);
    static HUDState followUp(std::vector<FollowUpChip> chips);
    static HUDState notice(HUDNotice notice);

    // The session's mode; Dictate for done, followUp and notice.
    HUDMode mode() const;
    // True while transcribing or thinking.
    bool isProcessing() const;

    friend bool operator==(const HUDState&, const HUDState&) = default;
};

} // namespace ondrila
