#include "ui/hud/hud_state.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

TEST(HUDModeTest, Titles)
{
    EXPECT_EQ(HUDMode::ask(true).title(), QStringLiteral("Ask about selection"));
    EXPECT_EQ(HUDMode::ask(false).title(), QStringLiteral("Ask Ondrila"));
    EXPECT_EQ(HUDMode::dictate().title(), std::nullopt);
    EXPECT_EQ(HUDMode::edit().title(), std::nullopt);
}

TEST(HUDModeTest, AskModesAreEqualOnlyWithEqualFlags)
{
    EXPECT_EQ(HUDMode::ask(true), HUDMode::ask(true));
    EXPECT_NE(HUDMode::ask(true), HUDMode::ask(false));
    EXPECT_NE(HUDMode::dictate(), HUDMode::edit());
}

TEST(HUDStateTest, EqualityComparesTheCaseAndItsPayload)
{
    const auto start = std::chrono::steady_clock::time_point(10s);
    const HUDMode edit = HUDMode::edit();
    const FollowUpChip undo {QStringLiteral("undo"), QStringLiteral("Undo"),
                             QStringLiteral("arrow.uturn.backward"), ChipState::idle};
    FollowUpChip undoRunning = undo;
    undoRunning.state = ChipState::running;
    const HUDNotice notice {QStringLiteral("wifi.slash"), QStringLiteral("Offline"),
                            HUDNotice::Tone::warning, std::nullopt};
    HUDNotice noticeWithAction = notice;
    noticeWithAction.actionTitle = QStringLiteral("Retry");

    struct Row {
        const char* name;
        HUDState a;
        HUDState b;
        bool equal;
    };
    const std::vector<Row> rows {
        {"thinking, no labels", HUDState::thinking(edit), HUDState::thinking(edit), true},
        {"thinking, none and empty label", HUDState::thinking(edit, std::nullopt),
         HUDState::thinking(edit, QString()), false},
        {"thinking, other labels", HUDState::thinking(edit, QStringLiteral("a")),
         HUDState::thinking(edit, QStringLiteral("b")), false},
        {"thinking, other modes", HUDState::thinking(HUDMode::ask(true)),
         HUDState::thinking(HUDMode::ask(false)), false},
        {"listening, same start", HUDState::listening(edit, start), HUDState::listening(edit, start),
         true},
        {"listening, start a nanosecond apart", HUDState::listening(edit, start),
         HUDState::listening(edit, start + 1ns), false},
        {"transcribing and finished", HUDState::transcribing(edit), HUDState::finished(edit), false},
        {"done texts", HUDState::done(QStringLiteral("Inserted")),
         HUDState::done(QStringLiteral("Copied")), false},
        {"chips, same", HUDState::followUp({undo}), HUDState::followUp({undo}), true},
        {"chips, other state", HUDState::followUp({undo}), HUDState::followUp({undoRunning}), false},
        {"chips, other order", HUDState::followUp({undo, undoRunning}),
         HUDState::followUp({undoRunning, undo}), false},
        {"notices, same", HUDState::notice(notice), HUDState::notice(notice), true},
        {"notices, with and without action", HUDState::notice(notice),
         HUDState::notice(noticeWithAction), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a == row.b, row.equal);
    }
}

TEST(HUDStateTest, ModeAndProcessing)
{
    struct Row {
        const char* name;
        HUDState state;
        HUDMode mode;
        bool processing;
    };
    const std::vector<Row> rows {
        {"listening", HUDState::listening(HUDMode::edit(), {}), HUDMode::edit(), false},
        {"transcribing", HUDState::transcribing(HUDMode::ask(true)), HUDMode::ask(true), true},
        {"thinking", HUDState::thinking(HUDMode::edit()), HUDMode::edit(), true},
        {"finished", HUDState::finished(HUDMode::ask(false)), HUDMode::ask(false), false},
        {"done", HUDState::done(QStringLiteral("Done")), HUDMode::dictate(), false},
        {"followUp", HUDState::followUp({}), HUDMode::dictate(), false},
        {"notice", HUDState::notice({}), HUDMode::dictate(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.state.mode(), row.mode);
        EXPECT_EQ(row.state.isProcessing(), row.processing);
    }
}

} // namespace
} // namespace ondrila
