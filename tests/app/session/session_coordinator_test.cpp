#include "core/async/channel.h"
#include "tests/app/session/session_fixture.h"

#include "core/api/api_error.h"

#include <gtest/gtest.h>

namespace ondrila::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Chord = SessionMachine::Chord;

class SessionCoordinatorTest : public SessionFixture {
protected:
    SessionCoordinatorTest()
    {
        // Stand-in flows: note the work and hold it until the test ends it.
        for (Chord chord : {Chord::dictate, Chord::ask}) {
            coordinator->setModeWork(chord, [this, chord](SessionCoordinator::ModeRequest request) {
                return standIn(this, chord, std::move(request));
            });
        }
        coordinator->setQuickActionsOpener([this](std::optional<FocusSnapshot>) { return openQuickActions(this); });
    }

    static QCoro::Task<> standIn(SessionCoordinatorTest* self, Chord chord, SessionCoordinator::ModeRequest request)
    {
        self->log.push_back("work:" + chordName(chord).toStdString());
        self->requests.push_back(request);
        co_return;
    }
    static QCoro::Task<> openQuickActions(SessionCoordinatorTest* self)
    {
        self->log.push_back("openQuickActions");
        co_return;
    }

    bool contains(const std::string& call) const { return std::find(log.begin(), log.end(), call) != log.end(); }
    std::optional<HUDState> hudState() const { return hud.state(); }
    void finish(const SessionCoordinator::ModeRequest& request)
    {
        auto task = coordinator->finishSession(request.session);
        settle();
    }

    std::vector<SessionCoordinator::ModeRequest> requests;
};

TEST_F(SessionCoordinatorTest, DefaultShortcutsGiveTheThreeChords)
{
    struct Row {
        const char* name;
        std::vector<HotkeyEvent> between;
        CallLog expected;
        SessionMachine::State state;
    };
    const std::vector<Row> rows {
        {"dictate", {}, {"snapshot", "snapshotDone", "startRecording", "work:dictate"}, State::recording(Chord::dictate)},
        {"ask", {HotkeyEvent::space()}, {"snapshot", "snapshotDone", "startRecording", "work:ask"},
         State::recording(Chord::ask)},
        {"edit", {HotkeyEvent::shift(true)},
         {"snapshot", "snapshotDone", "startRecording", "stopRecording", "unmute", "openQuickActions"}, State::panel(Chord::edit)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        tap(HotkeyEvent::escape()); // back to idle
        tap(HotkeyEvent::shift(false));
        log.clear();
        press(row.between);
        EXPECT_EQ(log, row.expected);
        EXPECT_EQ(state(), row.state);
    }
}

// The work waits for the focused program's snapshot; Dictate's HUD does not (it needs nothing of
// that program), Ask's does (it says whether the question is about a selection).
TEST_F(SessionCoordinatorTest, ASlowSnapshotDelaysTheWorkAndOnlyAsksHUD)
{
    struct Row {
        const char* name;
        std::vector<HotkeyEvent> between;
        bool hudAtOnce;
        std::string work;
    };
    const std::vector<Row> rows {
        {"dictate", {}, true, "work:dictate"},
        {"ask", {HotkeyEvent::space()}, false, "work:ask"},
    };
    text.slow = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tap(HotkeyEvent::escape());
        sleeper.advance(2s); // the last row's HUD gone
        sounds.played.clear();
        log.clear();
        press(row.between);
        EXPECT_EQ(log, (CallLog {"snapshot", "startRecording"}));
        EXPECT_EQ(hudState().has_value(), row.hudAtOnce);
        if (row.hudAtOnce) {
            EXPECT_TRUE(panels->hudPanel().isVisible());
        }
        EXPECT_TRUE(sounds.played.empty());

        text.snapshotGate->send(true);
        settle();
        EXPECT_EQ(log, (CallLog {"snapshot", "startRecording", "snapshotDone", row.work}));
        EXPECT_EQ(hudState()->kind, HUDState::Case::listening);
        EXPECT_EQ(sounds.played, std::vector {SessionSound::start});
        sounds.played.clear();
    }
}

// Keys wait while the snapshot is taken: an Escape pressed meanwhile cancels the session as soon as
// it has begun, and the HUD shown at once says so and goes.
TEST_F(SessionCoordinatorTest, EscapeBeforeTheSnapshotCancelsTheHUDShownAtOnce)
{
    text.slow = true;
    press();
    ASSERT_EQ(hudState()->kind, HUDState::Case::listening);
    tap(HotkeyEvent::escape());

    text.snapshotGate->send(true);
    settle();
    EXPECT_EQ(state(), State::idle());
    EXPECT_EQ(noticeMessage(), u"Canceled"_s);
    sleeper.advance(1200ms);
    EXPECT_FALSE(hudState());
}

// The microphone may still be starting when the session is stopped or cancelled by what does not
// wait for the key events in line: Escape while the key is held, the HUD's controls. The start
// then ends unrecorded, and the session must end all the same.
TEST_F(SessionCoordinatorTest, AStopOrCancelWhileTheMicrophoneStartsEndsTheSession)
{
    struct Row {
        const char* name;
        bool released;
        std::function<void()> stop;
        QString notice;
    };
    const std::vector<Row> rows {
        {"Escape while the key is held", false, [this] { tap(HotkeyEvent::escape()); }, QString()},
        {"the HUD's finish control", true, [this] { auto sent = coordinator->send(SessionMachine::Event::timeLimit()); },
         QString()},
        {"the HUD's cancel control", true, [this] { auto sent = coordinator->cancelFromHUD(); }, u"Canceled"_s},
    };
    settings.setMutesOtherAudio(true);
    audio.startsSlowly = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tap(HotkeyEvent::triggerUp(rightCtrl, ++now)); // the last row's key released
        sleeper.advance(2s); // the last row's HUD gone
        log.clear();
        tap(HotkeyEvent::triggerDown(rightCtrl, ++now, false));
        if (row.released)
            tap(HotkeyEvent::triggerUp(rightCtrl, ++now));
        row.stop();
        settle();
        EXPECT_TRUE(contains("stopRecording"));

        audio.endStart(false); // stopped before it recorded
        settle();
        sleeper.advance(1s);
        EXPECT_EQ(state(), State::idle());
        EXPECT_EQ(noticeMessage(), row.notice);
        if (row.notice.isEmpty()) {
            EXPECT_FALSE(hudState());
        }
        EXPECT_FALSE(contains("mute"));
        EXPECT_TRUE(contains("unmute"));
        EXPECT_FALSE(flags.sessionActive);
        EXPECT_FALSE(activity.held);
        EXPECT_TRUE(requests.empty()) << "no work for a session that heard nothing";
    }
}

TEST_F(SessionCoordinatorTest, NothingReachesTheMachineWhileTheProbeCaptures)
{
    probe.setCaptures(1);
    press();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), State::idle());
    EXPECT_EQ(probe.pressed(), (std::set<Chord> {Chord::dictate})); // the probe still saw it
}

TEST_F(SessionCoordinatorTest, WhilePausedTheKeyDownIsDroppedAndItsReleaseYieldsNothing)
{
    settings.setIsPaused(true);
    press();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state(), State::idle());
}

TEST_F(SessionCoordinatorTest, ReleaseListensPlaysTheStartSoundAndMutesAQuarterSecondLater)
{
    settings.setMutesOtherAudio(true);
    press();
    ASSERT_TRUE(hudState());
    EXPECT_EQ(hudState()->kind, HUDState::Case::listening);
    EXPECT_EQ(sounds.played, (std::vector<SessionSound> {SessionSound::start}));
    EXPECT_TRUE(flags.sessionActive);
    EXPECT_TRUE(activity.held);
    EXPECT_FALSE(contains("mute"));

    sleeper.advance(249ms);
    EXPECT_FALSE(contains("mute"));
    sleeper.advance(1ms);
    EXPECT_TRUE(contains("mute"));
}

TEST_F(SessionCoordinatorTest, PressingAgainWithinAQuarterSecondNeverMutes)
{
    settings.setMutesOtherAudio(true);
    press();
    sleeper.advance(100ms);
    tap(HotkeyEvent::triggerDown(rightCtrl, ++now, false));
    EXPECT_EQ(state(), State::processing(Chord::dictate));
    sleeper.advance(1s);
    EXPECT_FALSE(contains("mute"));
    EXPECT_EQ(hudState()->kind, HUDState::Case::transcribing);
    EXPECT_EQ(sounds.played, (std::vector<SessionSound> {SessionSound::start, SessionSound::stop}));
}

TEST_F(SessionCoordinatorTest, TheTimeLimitStopsTheCaptureAndShowsTranscribing)
{
    press();
    sleeper.advance(114s);
    EXPECT_FALSE(contains("stopRecording"));
    sleeper.advance(1s);
    EXPECT_TRUE(contains("stopRecording"));
    EXPECT_EQ(state(), State::processing(Chord::dictate));
    settle();
    EXPECT_EQ(hudState(), HUDState::transcribing(HUDMode::dictate()));
}

TEST_F(SessionCoordinatorTest, EscapeRightAfterTheStopKeepsCanceledOnTheHUD)
{
    press();
    // Both arrive before the event loop runs the HUD's change to transcribing.
    events->send(HotkeyEvent::triggerDown(rightCtrl, ++now, false));
    events->send(HotkeyEvent::escape());
    settle();
    EXPECT_EQ(state(), State::idle());
    EXPECT_EQ(noticeMessage(), u"Canceled"_s);
}

TEST_F(SessionCoordinatorTest, EscapeWhileListeningPlaysTheCancelSoundAndShowsCanceled)
{
    press();
    tap(HotkeyEvent::escape());
    EXPECT_EQ(state(), State::idle());
    EXPECT_EQ(sounds.played.back(), SessionSound::cancel);
    EXPECT_EQ(noticeMessage(), u"Canceled"_s);
    EXPECT_FALSE(flags.sessionActive);
    EXPECT_FALSE(activity.held);
    sleeper.advance(1199ms);
    EXPECT_TRUE(hudState());
    sleeper.advance(1ms);
    EXPECT_FALSE(hudState());
}

// Fault mended: a paused tap reports neither the stop press nor Escape, so a recording ran on to
// its time limit and its text was inserted.
TEST_F(SessionCoordinatorTest, PausingCancelsASessionInFlightQuietly)
{
    struct Row {
        const char* name;
        std::function<void()> reach;
    };
    const std::vector<Row> rows {
        {"held key-down", [this] { tap(HotkeyEvent::triggerDown(rightCtrl, ++now, false)); }},
        {"listening", [this] {
             press();
             sleeper.advance(250ms); // muted
         }},
        {"processing", [this] {
             press();
             press(); // stops the recording
         }},
    };
    settings.setMutesOtherAudio(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        settings.setIsPaused(false);
        requests.clear();
        row.reach();
        ASSERT_NE(state(), State::idle());
        log.clear();
        sounds.played.clear();

        settings.setIsPaused(true);
        EXPECT_EQ(state(), State::idle());
        EXPECT_TRUE(contains("unmute"));
        EXPECT_FALSE(flags.sessionActive);
        EXPECT_FALSE(activity.held);
        EXPECT_TRUE(sounds.played.empty());
        EXPECT_FALSE(hudState()) << "no Canceled notice";
        for (const auto& request : requests) {
            EXPECT_TRUE(request.stop.stop_requested());
            // The flow's late ending changes nothing.
            coordinator->present(InsertOutcome::made(Insertion {}), {}, std::nullopt, request.session);
            finish(request);
            EXPECT_FALSE(hudState());
        }
        sleeper.advance(115s);
        EXPECT_EQ(state(), State::idle());
        EXPECT_FALSE(contains("startRecording"));
    }
}

TEST_F(SessionCoordinatorTest, ABlockedPressShowsItsNoticeAtReleaseAndReturnsToIdle)
{
    account.kind = AuthModel::Status::Kind::signedOut;
    press();
    EXPECT_FALSE(contains("startRecording"));
    EXPECT_EQ(noticeMessage(), u"Sign in to use Ondrila"_s);
    EXPECT_EQ(state(), State::idle());

    account.kind = AuthModel::Status::Kind::signedIn;
    audio.fails = true;
    press();
    EXPECT_EQ(noticeMessage(), u"Ondrila can't use the microphone"_s);
    EXPECT_EQ(state(), State::idle());
    EXPECT_FALSE(flags.sessionActive);
}

TEST_F(SessionCoordinatorTest, APressWhileTheSavedSessionIsReadWaitsForItsOutcome)
{
    using Kind = AuthModel::Status::Kind;
    for (const Kind restored : {Kind::signedIn, Kind::signedOut}) {
        SCOPED_TRACE(int(restored));
        account.kind = Kind::restoring;
        account.restored = Channel<bool>::create();
        press();
        EXPECT_FALSE(contains("startRecording"));
        EXPECT_NE(noticeMessage(), u"Sign in to use Ondrila"_s) << "not while the account is unknown";
        EXPECT_EQ(state(), State::idle());

        account.restore(restored);
        settle();
        if (restored == Kind::signedIn) {
            EXPECT_TRUE(contains("startRecording"));
            EXPECT_TRUE(contains("work:dictate")) << "the release that waited completes the press";
            coordinator->end(u"test"_s);
            settle();
        } else {
            EXPECT_FALSE(contains("startRecording"));
            EXPECT_EQ(noticeMessage(), u"Sign in to use Ondrila"_s);
            EXPECT_EQ(state(), State::idle());
        }
        log.clear();
    }
}

// Fault mended: a refusal that arrives while the user still speaks used to leave the machine
// recording, so every later press was ignored.
TEST_F(SessionCoordinatorTest, AFlowFailingWhileRecordingStopsTheCaptureAndReturnsToIdle)
{
    settings.setMutesOtherAudio(true);
    press();
    ASSERT_EQ(requests.size(), 1u);
    log.clear();
    coordinator->present(std::make_exception_ptr(APIError::quotaExceeded(u"used up"_s)), std::nullopt,
                         requests[0].session);
    finish(requests[0]);
    EXPECT_EQ(state(), State::idle());
    EXPECT_EQ(log, (CallLog {"stopRecording", "unmute"}));
    EXPECT_FALSE(flags.sessionActive);
    EXPECT_EQ(noticeMessage(), u"This week's free words are used up"_s);
    EXPECT_EQ(account.refreshes, 1);

    sleeper.advance(115s); // the time limit went with the capture
    EXPECT_EQ(state(), State::idle());
    log.clear();
    press();
    EXPECT_TRUE(contains("work:dictate"));
}

// Fault mended: the work of a cancelled session that ended late cleared the next session's
// flags and finished it.
TEST_F(SessionCoordinatorTest, ACancelledSessionsLateEndingLeavesTheNextSessionAlone)
{
    press();
    const SessionCoordinator::ModeRequest first = requests.at(0);
    tap(HotkeyEvent::escape());
    EXPECT_TRUE(first.stop.stop_requested());
    press();
    ASSERT_EQ(state(), State::recording(Chord::dictate));

    coordinator->present(std::make_exception_ptr(APIError::cancelled()), std::nullopt, first.session);
    coordinator->present(InsertOutcome::made(Insertion {}), {}, std::nullopt, first.session);
    finish(first);
    EXPECT_EQ(state(), State::recording(Chord::dictate));
    EXPECT_TRUE(flags.sessionActive);
    EXPECT_EQ(hudState()->kind, HUDState::Case::listening);
}

TEST_F(SessionCoordinatorTest, OutcomesAndErrorsStayForTheirHoldTime)
{
    struct Row {
        const char* name;
        std::function<void()> present;
        std::chrono::milliseconds hold;
    };
    const auto error = [this](APIError e) {
        return [this, e] {
            coordinator->present(std::make_exception_ptr(e), std::nullopt, coordinator->currentSession());
        };
    };
    const std::vector<Row> rows {
        {"finished", [this] { coordinator->present(InsertOutcome::made({}), {}, std::nullopt); }, 550ms},
        {"undo chip", [this] { coordinator->present(InsertOutcome::made({}), {FollowUpKind::undo}, std::nullopt); }, 4000ms},
        {"copied instead", [this] { coordinator->present(InsertOutcome::copied(), {}, std::nullopt); }, 3000ms},
        {"refused", [this] { coordinator->present(InsertOutcome::refusal(), {}, std::nullopt); }, 2000ms},
        {"quota", error(APIError::quotaExceeded(u"x"_s)), 4000ms},
        {"unauthorized", error(APIError::unauthorized()), 4000ms},
        {"other error", error(APIError::rateLimited()), 3000ms},
        {"copied", [this] { coordinator->showCopied(std::nullopt); }, 900ms},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.present();
        ASSERT_TRUE(hudState());
        sleeper.advance(row.hold - 1ms);
        EXPECT_TRUE(hudState());
        sleeper.advance(1ms);
        EXPECT_FALSE(hudState());
    }
}

TEST_F(SessionCoordinatorTest, TheLaterOfTwoDelayedHidesCounts)
{
    coordinator->showCopied(std::nullopt);
    coordinator->dismissHUD(3s);
    sleeper.advance(1s);
    coordinator->dismissHUD(3s);
    sleeper.advance(2999ms);
    EXPECT_TRUE(hudState());
    sleeper.advance(1ms);
    EXPECT_FALSE(hudState());
}

TEST_F(SessionCoordinatorTest, ATooShortRecordingHidesTheHUDWithoutANotice)
{
    for (const QString& message : {u"Recording TOO SHORT"_s, u"audio was too short."_s}) {
        coordinator->showCopied(std::nullopt);
        coordinator->present(std::make_exception_ptr(APIError::badRequest(message)), std::nullopt,
                             coordinator->currentSession());
        EXPECT_FALSE(hudState()) << message.toStdString();
    }
}

TEST_F(SessionCoordinatorTest, CopyPutsThePlainTextOnTheClipboardAndShowsCopied)
{
    coordinator->setCard({std::nullopt, std::nullopt, std::nullopt, u"the answer"_s});
    auto task = coordinator->copyResult();
    settle();
    EXPECT_EQ(clipboard, (std::vector<QString> {u"the answer"_s}));
    EXPECT_EQ(hudState(), HUDState::done(u"Copied"_s));
    EXPECT_TRUE(coordinator->card().askAnswer.isEmpty());
}

TEST_F(SessionCoordinatorTest, InsertWaitsAfterTheCardAndWritesWithTheMachineIdle)
{
    FocusSnapshot target;
    target.selectedText = u"teh"_s;
    coordinator->setCard({std::pair {target, u"teh"_s}, u"the"_s, std::nullopt, {}});
    tap(HotkeyEvent::triggerDown(rightCtrl, ++now, true));
    tap(HotkeyEvent::triggerUp(rightCtrl, ++now)); // Edit: the machine now holds the popover
    coordinator->setCard({std::pair {target, u"teh"_s}, u"the"_s, std::nullopt, {}});
    ASSERT_EQ(state(), State::panel(Chord::edit));
    log.clear();

    auto task = coordinator->insertResult();
    settle();
    EXPECT_EQ(state(), State::idle());
    EXPECT_TRUE(log.empty());
    sleeper.advance(79ms);
    EXPECT_TRUE(log.empty());
    sleeper.advance(1ms);
    EXPECT_EQ(log, (CallLog {"write:the"}));
    EXPECT_EQ(text.written.at(0).second, u"teh"_s);
    EXPECT_EQ(hudState()->kind, HUDState::Case::followUp);
    EXPECT_TRUE(flags.watchesActivity);
}

TEST_F(SessionCoordinatorTest, AFailedUndoSaysTheTextChanged)
{
    Insertion insertion;
    insertion.original = u"teh"_s;
    coordinator->present(InsertOutcome::made(insertion), {FollowUpKind::undo}, std::nullopt);
    text.undoWorks = false;
    auto task = coordinator->undo(u"undo"_s);
    settle();
    EXPECT_EQ(log, (CallLog {"undo:teh"}));
    EXPECT_EQ(noticeMessage(), u"The text changed, so there's nothing to undo"_s);
    EXPECT_FALSE(coordinator->lastInsertion());
}

} // namespace
} // namespace ondrila::test
