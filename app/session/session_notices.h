#pragma once

#include "app/session/readiness.h"
#include "core/api/api_error.h"
#include "core/api/me_response.h"
#include "core/api/plan.h"
#include "ui/hud/hud_notice.h"

#include <chrono>
#include <optional>

namespace ondrila {

// How long each outcome of a session stays on the HUD.
namespace hold {
using namespace std::chrono_literals;
inline constexpr std::chrono::milliseconds finished = 550ms;
inline constexpr std::chrono::milliseconds undoChip = 4000ms;
inline constexpr std::chrono::milliseconds copiedInstead = 3000ms;
inline constexpr std::chrono::milliseconds refused = 2000ms;
inline constexpr std::chrono::milliseconds quota = 4000ms;
inline constexpr std::chrono::milliseconds unauthorized = 4000ms;
inline constexpr std::chrono::milliseconds otherError = 3000ms;
inline constexpr std::chrono::milliseconds copied = 900ms;
inline constexpr std::chrono::milliseconds canceled = 1200ms;
inline constexpr std::chrono::milliseconds blocked = 3000ms; // readiness and microphone notices
inline constexpr std::chrono::milliseconds undoFailed = 2000ms;
} // namespace hold

// What a notice's button does.
enum class NoticeAction { none, openMainWindow, openMicrophoneSettings, showPlans, openPortal };

struct SessionNotice {
    HUDNotice notice;
    NoticeAction action = NoticeAction::none;

    friend bool operator==(const SessionNotice&, const SessionNotice&) = default;
};

// The notice of a block; the quota notice depends on the plan and a past-due subscription.
SessionNotice blockNotice(Readiness::Block block, Plan plan, std::optional<SubscriptionInfo::Status> subscription);

HUDNotice canceledNotice();
HUDNotice copiedInsteadNotice(); // the text went to the clipboard: the user switched apps
HUDNotice refusedNotice(); // a password field
HUDNotice undoFailedNotice();

// How a failed session ends.
struct ErrorEnding {
    enum class Kind {
        hide, // the HUD goes at once, no notice
        quota, // the quota notice, and the account record is reloaded
        notice, // `notice` with its action
    };

    Kind kind = Kind::hide;
    SessionNotice notice; // notice only
    std::chrono::milliseconds hold {0};
};

// Cancellations and recordings the server found too short hide the HUD quietly.
ErrorEnding errorEnding(const APIError& error);

} // namespace ondrila
