#include "core/audio/unmute_decision.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(UnmuteDecisionTest, SendsOnlyWhatTheDeviceNeedsAndNeverBehindAHeldWrite)
{
    using enum UnmuteStep;
    constexpr bool mute = true;
    constexpr bool unmute = false;
    const std::optional<bool> unread;
    struct Row {
        const char* name;
        std::optional<LateOutcome> lastWrite;
        bool lastWriteMuted;
        bool read;
        std::optional<bool> muted;
        UnmuteStep step;
    };
    const Row rows[] = {
        {"a mute answered in time: read the device", std::nullopt, mute, false, unread, read},
        {"it reads muted: send", std::nullopt, mute, true, true, send},
        {"it reads unmuted (the user unmuted): nothing left", std::nullopt, mute, true, false, done},
        {"it gives nothing (server busy, device gone): wait", std::nullopt, mute, true, unread, wait},
        {"a mute the server holds: wait, as PipeWire drops an unmute behind it", LateOutcome::pending, mute, false, unread, wait},
        {"an unmute the server holds: wait for it", LateOutcome::pending, unmute, false, unread, wait},
        {"a mute answered late: read", LateOutcome::applied, mute, false, unread, read},
        {"a mute refused late: nothing of ours", LateOutcome::refused, mute, false, unread, done},
        {"an unmute answered late: done", LateOutcome::applied, unmute, false, unread, done},
        {"an unmute refused late: read", LateOutcome::refused, unmute, false, unread, read},
        {"an unmute refused late, the device muted: send again", LateOutcome::refused, unmute, true, true, send},
        {"a mute lost with its connection: read", LateOutcome::lost, mute, false, unread, read},
        {"a mute lost, the device muted (kept across a restart): send", LateOutcome::lost, mute, true, true, send},
        {"a mute lost, the device unmuted: nothing left", LateOutcome::lost, mute, true, false, done},
        {"an unmute lost, the device muted: send again", LateOutcome::lost, unmute, true, true, send},
        {"a mute whose answer the client gave up on: read", LateOutcome::unheard, mute, false, unread, read},
        {"a mute unheard, the device read muted after it: send", LateOutcome::unheard, mute, true, true, send},
        {"an unmute unheard, the device read after it: taken; a mute now is the user's", LateOutcome::unheard, unmute,
         true, true, done},
        {"an unmute unheard, the read unanswered: wait", LateOutcome::unheard, unmute, true, unread, wait},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nextUnmuteStep({row.lastWrite, row.lastWriteMuted, row.read, row.muted}), row.step);
    }
}

} // namespace
} // namespace ondrila
