#include "tests/app/session/session_fixture.h"

#include "app/session/mode_flows.h"
#include "core/api/api_error.h"
#include "core/logging/log_categories.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila::test {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Chord = SessionMachine::Chord;
using Operation = FakeOndrilaAPI::Operation;

// The session log lines written while it lives.
class SessionLog {
public:
    SessionLog() { m_previous = qInstallMessageHandler(&SessionLog::handle); }
    ~SessionLog()
    {
        qInstallMessageHandler(m_previous);
        lines().clear();
    }

    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        const QByteArrayView category(context.category);
        if (category == QByteArrayView(lcSession().categoryName())
            || category == QByteArrayView(lcLatency().categoryName()))
            lines().append(message);
    }

    QtMessageHandler m_previous;
};

FocusSnapshot textField(std::optional<QString> selection = std::nullopt)
{
    FocusSnapshot snapshot;
    snapshot.bundleID = u"org.example.Writer"_s;
    snapshot.selectedText = selection;
    snapshot.caretBounds = QRect(10, 10, 2, 16);
    return snapshot;
}

class ModeFlowsTest : public SessionFixture {
protected:
    ModeFlowsTest()
    {
        flows = installModeFlows({*coordinator, *ui, flags, text, api,
                                  [this](const HistoryRecord& entry) { history.push_back(entry); },
                                  [this]() -> QCoro::Task<> {
                                      ++actionRefreshes;
                                      co_return;
                                  },
                                  sleeper.function(), sleeper.clock});
        settings.setLanguages({u"en"_s, u"de"_s});
        text.target = textField();
    }

    // Speaks with the given shortcut, then presses again to stop and lets the flow finish.
    void record(std::vector<HotkeyEvent> between = {}, QByteArray spoken = QByteArray(6400, 'a'))
    {
        press(between);
        audio.recording.audio->send(spoken);
        settle();
        press();
        finishFlow();
    }
    void finishFlow()
    {
        settle();
        sleeper.advance(SessionCoordinator::progressFinish);
        settle();
    }

    std::shared_ptr<ModeFlows> flows;
    std::vector<HistoryRecord> history;
    int actionRefreshes = 0;
};

TEST_F(ModeFlowsTest, DictateInsertsTheTextAndLogsEvenAnEmptyResult)
{
    struct Row {
        const char* name;
        TranscribeResponse transcript;
        std::vector<QString> inserted;
    };
    const std::vector<Row> rows {
        {"no clean text", {u"  Hello there.\n"_s, std::nullopt, 2, 1500, 0.9}, {u"Hello there."_s}},
        {"empty clean text", {u"um"_s, u""_s, 1, 700, 0.9}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SessionLog log;
        text.inserted.clear();
        history.clear();
        api.answers.transcript = row.transcript;
        record();
        EXPECT_EQ(text.inserted, row.inserted);
        EXPECT_EQ(state(), State::idle());
        EXPECT_TRUE(SessionLog::lines().contains(
            u"Dictation: %1 ms, %2 words, languages en,de"_s.arg(row.transcript.audioMs).arg(row.transcript.words)));
        if (row.inserted.empty()) {
            EXPECT_TRUE(history.empty());
            EXPECT_FALSE(hud.state());
        } else {
            EXPECT_EQ(history, (std::vector<HistoryRecord> {{ActionKind::dictate, u"Hello there."_s, 2, 1500,
                                                             std::nullopt, u"org.example.Writer"_s}}));
            EXPECT_EQ(hud.state(), HUDState::finished(HUDMode::dictate()));
            const QStringList latency = SessionLog::lines().filter(u"Dictation inserted "_s);
            ASSERT_EQ(latency.size(), 1);
            EXPECT_TRUE(latency.first().endsWith(u" ms after the stop"_s));
        }
    }
}

// The latency line tells how the dictation ended: one the target took nothing of, left on the
// clipboard, is not reported inserted.
TEST_F(ModeFlowsTest, TheLatencyLineTellsHowTheDictationEnded)
{
    const std::vector<std::pair<InsertOutcome, QString>> rows = {
        {InsertOutcome::made(Insertion {}), u"Dictation inserted "_s},
        {InsertOutcome::copied(), u"Dictation copied to the clipboard "_s},
        {InsertOutcome::refusal(), u"Dictation refused "_s},
    };
    for (const auto& [outcome, line] : rows) {
        SCOPED_TRACE(line.toStdString());
        SessionLog log;
        text.insertOutcome = outcome;
        api.answers.transcript = {u"Hello there."_s, std::nullopt, 2, 1500, 0.9};
        record();
        const QStringList latency = SessionLog::lines().filter(u" ms after the stop"_s);
        ASSERT_EQ(latency.size(), 1);
        EXPECT_TRUE(latency.first().startsWith(line)) << latency.first().toStdString();
    }
}

// Drawing the transcribing HUD before the end of the audio went out would delay the text by a
// frame.
TEST_F(ModeFlowsTest, TheHUDShowsTranscribingOnlyOnceTheEndOfTheAudioHasGoneOut)
{
    std::optional<HUDState> shownAtTheEnd;
    api.audioEnded = [&] { shownAtTheEnd = hud.state(); };
    press();
    audio.recording.audio->send(QByteArray(6400, 'a'));
    settle();
    press();
    ASSERT_TRUE(shownAtTheEnd);
    EXPECT_EQ(shownAtTheEnd->kind, HUDState::Case::listening);
    EXPECT_EQ(hud.state(), HUDState::transcribing(HUDMode::dictate()));
    finishFlow();
    EXPECT_EQ(text.inserted, (std::vector<QString> {u"Hello."_s}));
}

TEST_F(ModeFlowsTest, WithoutATextFieldTheDictationIsShownInACardWithCopyOnly)
{
    text.target = std::nullopt;
    api.answers.transcript = {u"Hello."_s, std::nullopt, 1, 900, 0.9};
    record();
    EXPECT_TRUE(text.inserted.empty());
    EXPECT_EQ(result.title(), u"Couldn't find a text field"_s);
    EXPECT_EQ(result.text(), u"Hello."_s);
    EXPECT_EQ(result.actions(), (std::vector<ResultCard::Action> {ResultCard::Action::copy}));
    EXPECT_EQ(state(), State::panel(Chord::dictate));
    EXPECT_TRUE(flags.interactivePanelOpen);
    EXPECT_EQ(coordinator->card().askAnswer, u"Hello."_s);
    EXPECT_EQ(history, (std::vector<HistoryRecord> {{ActionKind::dictate, u"Hello."_s, 1, 900, std::nullopt, std::nullopt}}));
}

TEST_F(ModeFlowsTest, AFailedDictationShowsItsErrorAndEnds)
{
    api.failNext(Operation::transcribeAudio, APIError::server(404, {}, u"Not here"_s));
    record();
    EXPECT_TRUE(text.inserted.empty());
    EXPECT_TRUE(api.calls(Operation::transcribeClip).isEmpty());
    EXPECT_EQ(state(), State::idle());
    EXPECT_TRUE(history.empty());
}

TEST_F(ModeFlowsTest, AskShowsTheWholeAnswerOnceAndCountsItsWords)
{
    text.target = textField(u"  the selected paragraph "_s);
    api.answers.transcript = {u" What does it say? "_s, std::nullopt, 4, 1000, 0.9};
    api.answers.answerPieces = {u"It says "_s, u"hello "_s, u"twice."_s};
    int presentations = 0;
    QObject::connect(&result, &ResultModel::presentationChanged, [&] { ++presentations; });
    record({HotkeyEvent::space()});

    const QJsonObject asked = api.calls(Operation::ask).last().argument.toObject();
    EXPECT_EQ(asked.value(u"question"_s).toString(), u"What does it say?"_s);
    EXPECT_EQ(asked.value(u"context"_s).toString(), u"  the selected paragraph "_s);
    EXPECT_EQ(presentations, 1);
    EXPECT_EQ(result.title(), u"What does it say?"_s);
    EXPECT_EQ(result.text(), u"It says hello twice."_s);
    EXPECT_EQ(state(), State::panel(Chord::ask));
    EXPECT_EQ(history, (std::vector<HistoryRecord> {{ActionKind::ask, u"It says hello twice."_s, 4, 0, std::nullopt,
                                                     u"org.example.Writer"_s}}));
}

TEST_F(ModeFlowsTest, AskFailuresEndTheSessionWithTheirNotice)
{
    struct Row {
        const char* name;
        QString transcript;
        QStringList answer;
        QString notice;
    };
    const std::vector<Row> rows {
        {"empty transcript", u"  "_s, {u"unused"_s}, u"Didn't catch a question."_s},
        {"blank answer", u"Why?"_s, {u" "_s, u"\n"_s}, u"No answer came back. Try again."_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        history.clear();
        api.answers.transcript.text = row.transcript;
        api.answers.answerPieces = row.answer;
        record({HotkeyEvent::space()});
        EXPECT_EQ(noticeMessage(), row.notice);
        EXPECT_EQ(state(), State::idle());
        EXPECT_TRUE(history.empty());
        tap(HotkeyEvent::shift(false));
    }
}

// Escape during the finish ease, then a new Dictate: the old flow's late ending leaves the next
// session alone. Only a dictation already inserted is recorded: its text is in the document.
TEST_F(ModeFlowsTest, ACancelledSessionsLateEndingLeavesTheNextSessionAlone)
{
    struct Row {
        const char* name;
        std::optional<FocusSnapshot> target;
        std::vector<HotkeyEvent> chord;
        std::vector<HistoryRecord> recorded;
    };
    const std::vector<Row> rows {
        {"ask answered", textField(), {HotkeyEvent::space()}, {}},
        {"dictation for the card", std::nullopt, {}, {}},
        {"dictation inserted", textField(), {},
         {{ActionKind::dictate, u"Why?"_s, 1, 900, std::nullopt, u"org.example.Writer"_s}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        text.target = row.target;
        text.inserted.clear();
        history.clear();
        api.answers.transcript = {u"Why?"_s, std::nullopt, 1, 900, 0.9};
        api.answers.answerPieces = {u"Because."_s};
        press(row.chord);
        audio.recording.audio->send(QByteArray(6400, 'a'));
        settle();
        press();
        settle(); // the flow sleeps through the finish ease
        tap(HotkeyEvent::escape());
        text.target = textField();
        press();
        ASSERT_EQ(state(), State::recording(Chord::dictate));
        sleeper.advance(SessionCoordinator::progressFinish);
        settle();

        EXPECT_EQ(state(), State::recording(Chord::dictate));
        ASSERT_TRUE(hud.state());
        EXPECT_EQ(hud.state()->kind, HUDState::Case::listening);
        EXPECT_EQ(result.presentation(), 0);
        EXPECT_TRUE(flags.sessionActive);
        EXPECT_FALSE(flags.interactivePanelOpen);
        EXPECT_EQ(history, row.recorded);
        EXPECT_EQ(account.refreshes, int(row.recorded.size()));
        account.refreshes = 0;

        tap(HotkeyEvent::escape());
        sleeper.advance(SessionCoordinator::progressFinish);
        settle();
        tap(HotkeyEvent::shift(false));
    }
}

class EditFlowTest : public ModeFlowsTest {
protected:
    EditFlowTest()
    {
        QuickAction translate;
        translate.id = u"translate"_s;
        translate.label = u"Translate"_s;
        translate.param = QuickAction::Param::targetLanguage;
        popoverItems = {{u"translate"_s, u"Translate"_s, u"globe"_s, ActionItem::BuiltIn {translate}}};
    }

    void openPopover()
    {
        press({HotkeyEvent::shift(true)});
        tap(HotkeyEvent::shift(false));
    }
    void run(std::optional<QString> language = u"German"_s)
    {
        quickActions.onRun(QuickActionsModel::Item {u"translate"_s, u"Translate"_s, u"globe"_s, true}, language);
        settle();
    }
    // The held edit call answers, unless it was stopped meanwhile, and the flow takes its answer.
    void answer()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !api.calls(Operation::edit).isEmpty(); }, 2000));
        api.release(Operation::edit);
        finishFlow();
    }
};

TEST_F(EditFlowTest, TranslateWithGermanIsTitledForTheHUDTheCardAndHistory)
{
    text.target = textField(u"Guten Tag"_s);
    api.hold(Operation::edit);
    openPopover();
    ASSERT_EQ(state(), State::panel(Chord::edit));
    run();
    const QString title = u"Translate \u00B7 German"_s;
    EXPECT_EQ(hud.state(), HUDState::thinking(HUDMode::edit(), title));
    answer();

    EXPECT_EQ(result.title(), title);
    EXPECT_EQ(result.text(), u"Edited text."_s);
    EXPECT_EQ(result.actions(), (std::vector<ResultCard::Action> {ResultCard::Action::copy, ResultCard::Action::insert}));
    EXPECT_EQ(state(), State::panel(Chord::edit));
    EXPECT_EQ(settings.lastTranslateLanguage(), u"German"_s);
    EXPECT_EQ(history, (std::vector<HistoryRecord> {{ActionKind::edit, u"Edited text."_s, 2, 0, title,
                                                     u"org.example.Writer"_s}}));
    const QJsonObject sent = api.calls(Operation::edit).last().argument.toObject();
    EXPECT_EQ(sent.value(u"params"_s).toObject().value(u"targetLanguage"_s).toString(), u"German"_s);
}

TEST_F(EditFlowTest, TheFocusAndTheSelectionAreCheckedWhenThePopoverOpens)
{
    FocusSnapshot secure = textField(u"hunter2"_s);
    secure.isSecure = true;
    struct Row {
        const char* name;
        std::optional<FocusSnapshot> target;
        QString notice;
    };
    const std::vector<Row> rows {
        {"secure field", secure, u"Click into some text first"_s},
        {"no field", std::nullopt, u"Click into some text first"_s},
        {"blank selection", textField(u" \n "_s), u"Select some text first"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        text.target = row.target;
        openPopover();
        EXPECT_EQ(noticeMessage(), row.notice);
        EXPECT_EQ(state(), State::idle());
        EXPECT_FALSE(flags.interactivePanelOpen);
    }
}

TEST_F(EditFlowTest, ATooLongSelectionIsRefusedBeforeTheServerAndTheActionsRefresh)
{
    text.target = textField(QString(20001, u'a'));
    openPopover();
    run();
    finishFlow();
    EXPECT_EQ(noticeMessage(), u"That selection is too long. Keep it under 20,000 characters."_s);
    EXPECT_TRUE(api.calls(Operation::edit).isEmpty());
    EXPECT_EQ(actionRefreshes, 1);
    EXPECT_EQ(state(), State::idle());
}

TEST_F(EditFlowTest, EscapeDuringTheRequestShowsOnlyCanceled)
{
    text.target = textField(u"Guten Tag"_s);
    api.hold(Operation::edit);
    openPopover();
    run();
    tap(HotkeyEvent::escape());
    EXPECT_EQ(noticeMessage(), u"Canceled"_s);
    answer();
    EXPECT_EQ(noticeMessage(), u"Canceled"_s);
    EXPECT_EQ(result.presentation(), 0);
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(actionRefreshes, 0);
    EXPECT_EQ(state(), State::idle());
}

} // namespace
} // namespace ondrila::test
