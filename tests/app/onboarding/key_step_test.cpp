#include "app/onboarding/key_step.h"

#include "app/input/shortcut_probe.h"
#include "app/onboarding/big_key.h"
#include "app/onboarding/captures_shortcuts.h"
#include "app/onboarding/confirm_press.h"
#include "app/onboarding/key_stage.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/option_card.h"
#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/session/session_coordinator.h"
#include "tests/app/input/key_codes.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "ui/account/symbol_note.h"
#include "ui/design/key_cap.h"
#include "ui/design/key_combo.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::OnboardingGraph;
using Chord = FnGestureRecognizer::Chord;
using Key = KeyboardCorner::Key;
using Note = KeyStepState::Note;
using State = SessionMachine::State;

using namespace test::keys;
using test::labels;
using test::shortcut;

TEST(KeyStepStateTest, TheCardsTheNoteAndTheTest)
{
    struct Row {
        const char* name;
        Chord action;
        Shortcut shortcut;
        bool recording;
        bool message;
        std::set<Chord> pressed;
        KeyStepState expected;
    };
    const Shortcut ctrl = shortcut(rightCtrl);
    const Shortcut ctrlShift = shortcut(rightCtrl, Shortcut::Addition::shift);
    const std::vector<Row> rows {
        {"default, untested", Chord::dictate, ctrl, false, false, {}, {}},
        {"default, tested", Chord::dictate, ctrl, false, false, {Chord::dictate}, {.confirmed = true}},
        {"another chord pressed", Chord::edit, ctrlShift, false, false, {Chord::dictate}, {}},
        {"custom key", Chord::dictate, shortcut(f5), false, false, {}, {.customSelected = true, .showsCustomKeys = true}},
        {"default key without its addition", Chord::edit, ctrl, false, false, {Chord::edit},
         {.customSelected = true, .confirmed = true, .showsCustomKeys = true}},
        {"recording the default", Chord::dictate, ctrl, true, false, {Chord::dictate},
         {.customSelected = true, .waitingForKey = true, .note = Note::recordingHint}},
        {"recording after a conflict", Chord::dictate, shortcut(f5), true, true, {},
         {.customSelected = true, .waitingForKey = true, .note = Note::message}},
        {"a conflict after Recommended", Chord::dictate, shortcut(f5), false, true, {Chord::dictate},
         {.customSelected = true, .confirmed = true, .showsCustomKeys = true, .note = Note::message}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeyStepState::make(row.action, row.shortcut, row.recording, row.message, row.pressed), row.expected);
    }
}

TEST(KeyStepStateTest, ListeningAndHalfDonePressesAreCancelledOnShow)
{
    EXPECT_TRUE(CapturesShortcuts::cancelsOnShow(State::pressed()));
    EXPECT_TRUE(CapturesShortcuts::cancelsOnShow(State::recording(Chord::ask)));
    EXPECT_FALSE(CapturesShortcuts::cancelsOnShow(State::idle()));
    EXPECT_FALSE(CapturesShortcuts::cancelsOnShow(State::processing(Chord::dictate)));
    EXPECT_FALSE(CapturesShortcuts::cancelsOnShow(State::panel(Chord::edit)));
}

TEST(KeyStageTest, TheCornerAgainstItsKeysEdgeOrALargeKey)
{
    using Kind = KeyStage::Look::Kind;
    struct Row {
        const char* name;
        Shortcut shortcut;
        bool confirmed;
        HeldKeys held;
        KeyStage::Look expected;
    };
    const std::vector<Row> rows {
        {"Right Ctrl", shortcut(rightCtrl), false, {},
         {.kind = Kind::corner, .highlighted = {Key::rightControl}, .atTrailingEdge = true}},
        {"Right Ctrl held", shortcut(rightCtrl), false, {.key = rightCtrl},
         {.kind = Kind::corner, .highlighted = {Key::rightControl}, .pressed = {Key::rightControl}, .atTrailingEdge = true}},
        {"Right Ctrl and Shift held", shortcut(rightCtrl, Shortcut::Addition::shift), false, {.key = rightCtrl, .shift = true},
         {.kind = Kind::corner, .highlighted = {Key::rightControl, Key::shift},
          .pressed = {Key::rightControl, Key::shift}, .atTrailingEdge = true}},
        {"with Space, only Space held", shortcut(rightCtrl, Shortcut::Addition::space), false, {.space = true},
         {.kind = Kind::corner, .highlighted = {Key::rightControl, Key::space}, .pressed = {Key::space}, .atTrailingEdge = true}},
        {"with Space, tested", shortcut(rightCtrl, Shortcut::Addition::space), true, {},
         {.kind = Kind::corner, .highlighted = {Key::rightControl, Key::space},
          .pressed = {Key::rightControl, Key::space}, .atTrailingEdge = true}},
        {"Left Alt, another drawn key held", shortcut(leftAlt), false, {.key = rightCtrl},
         {.kind = Kind::corner, .highlighted = {Key::leftOption}, .pressed = {Key::rightControl}}},
        {"F5", shortcut(f5), false, {}, {.kind = Kind::bigKey, .label = u"F5"_s}},
        {"F5 held", shortcut(f5), false, {.key = f5}, {.kind = Kind::bigKey, .label = u"F5"_s, .isPressed = true}},
        {"F5 tested", shortcut(f5), true, {}, {.kind = Kind::bigKey, .label = u"F5"_s, .isPressed = true}},
        {"Right Super with Shift, another key held", shortcut(rightSuper, Shortcut::Addition::shift), false,
         {.key = rightCtrl, .shift = true}, {.kind = Kind::bigKey, .label = u"Right Super + ⇧ Shift"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KeyStage::look(row.shortcut, row.confirmed, row.held), row.expected);
    }
}

TEST(ConfirmPressTest, TheSentenceAndItsLitKeys)
{
    using Part = InlineKeys::Part;
    EXPECT_EQ(ConfirmPress::parts(shortcut(f5)),
              (std::vector {Part::text(u"Press"_s), Part::key(u"F5"_s), Part::text(u"to test your shortcut."_s)}));
    EXPECT_EQ(InlineKeys::sentence(ConfirmPress::parts(shortcut(rightCtrl, Shortcut::Addition::space))),
              u"Hold Right Ctrl and press Space to test your shortcut."_s);
    const std::vector<InlineKeys::Token> tokens = InlineKeys::tokens({Part::text(u" Hold  it "_s), Part::key(u"⇧ Shift"_s)});
    EXPECT_EQ(tokens, (std::vector<InlineKeys::Token> {{InlineKeys::Token::Kind::word, u"Hold"_s},
                                                       {InlineKeys::Token::Kind::word, u"it"_s},
                                                       {InlineKeys::Token::Kind::key, u"⇧ Shift"_s}}));

    struct Row {
        const char* name;
        Shortcut shortcut;
        bool confirmed;
        HeldKeys held;
        std::set<QString> lit;
    };
    const Shortcut edit = shortcut(rightCtrl, Shortcut::Addition::shift);
    const std::vector<Row> rows {
        {"nothing held", edit, false, {}, {}},
        {"the key", edit, false, {.key = rightCtrl}, {u"Right Ctrl"_s}},
        {"another trigger", edit, false, {.key = f5}, {}},
        {"key and Shift", edit, false, {.key = rightCtrl, .shift = true}, {u"Right Ctrl"_s, u"⇧ Shift"_s}},
        {"tested", edit, true, {}, {u"Right Ctrl"_s, u"⇧ Shift"_s}},
        {"Space", shortcut(rightCtrl, Shortcut::Addition::space), false, {.space = true}, {u"Space"_s}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ConfirmPress::lit(row.shortcut, row.confirmed, row.held), row.lit);
    }
}

// A key page of the program's graph on fakes with the keyboard tap running, shown on its own;
// key events go through the session coordinator as the tap's events do.
class KeyStepTest : public testing::Test {
protected:
    KeyStepTest() { graph.environment->retryHotkeys(); }

    AppEnvironment& environment() { return *graph.environment; }
    ShortcutProbe& probe() { return environment().shortcutProbe(); }
    SessionCoordinator& coordinator() { return environment().coordinator(); }

    KeyStep& show(Chord chord)
    {
        step = std::make_unique<KeyStep>(chord, environment(), model);
        step->resize(1120, 760);
        step->show();
        return *step;
    }

    void send(const HotkeyEvent& event) { auto handled = coordinator().handle(event); }
    void down(quint16 key, bool shift = false) { send(HotkeyEvent::triggerDown(key, ++now, shift)); }
    void up(quint16 key) { send(HotkeyEvent::triggerUp(key, ++now)); }
    void tap(quint16 key)
    {
        down(key);
        up(key);
    }
    void record(quint16 key) { send(HotkeyEvent::recorded(key)); }

    void setShortcut(Chord chord, const Shortcut& value)
    {
        ShortcutSet set = graph.settings().shortcuts();
        set[chord] = value;
        graph.settings().setShortcuts(set);
        environment().applyShortcuts();
    }
    Shortcut stored(Chord chord) { return graph.settings().shortcuts()[chord]; }
    bool tapRecords() const { return graph.fakes.keySource->grabs.everyKey; }
    std::vector<bool> litCaps()
    {
        std::vector<bool> lit;
        for (const KeyCap* cap : step->confirmPress()->keys()->caps())
            lit.push_back(cap->data().isActive);
        return lit;
    }
    bool shown(QWidget* widget) { return widget->isVisibleTo(step.get()); }

    OnboardingGraph graph;
    OnboardingModel model {graph.settings(), OnboardingStep::dictateKey};
    std::unique_ptr<KeyStep> step;
    quint64 now = 1000;
};

TEST_F(KeyStepTest, DictateWithTheDefaultsContinuesOnceRightCtrlWasPressedAndReleased)
{
    KeyStep& page = show(Chord::dictate);
    ASSERT_TRUE(environment().hotkeysRunning());
    EXPECT_TRUE(page.recommendedCard()->isSelected());
    EXPECT_FALSE(page.customCard()->isSelected());
    EXPECT_EQ(labels(*page.recommendedKeys()), (std::vector {u"Right Ctrl"_s}));
    EXPECT_FALSE(shown(page.customKeys()));
    EXPECT_FALSE(shown(page.accessibilityHint()));
    EXPECT_FALSE(shown(page.messageNote()));
    EXPECT_EQ(page.stage()->currentLook().highlighted, (std::set {Key::rightControl}));
    EXPECT_FALSE(page.stage()->corner()->isHidden());
    EXPECT_TRUE(page.stage()->bigKey()->isHidden());
    EXPECT_EQ(page.confirmPress()->accessibleName(), u"Press Right Ctrl to test your shortcut."_s);
    EXPECT_EQ(page.confirmPress()->accessibleDescription(), u"Waiting for the shortcut"_s);
    EXPECT_FALSE(page.continueButton()->isEnabled());

    down(rightCtrl);
    EXPECT_EQ(litCaps(), (std::vector {true}));
    EXPECT_EQ(page.stage()->corner()->data().pressed, (std::set {Key::rightControl}));
    EXPECT_FALSE(page.continueButton()->isEnabled());
    EXPECT_FALSE(page.columnChange().isRunning());
    up(rightCtrl);
    EXPECT_TRUE(page.columnChange().isRunning()) << "the tested shortcut does not spring in";
    EXPECT_TRUE(page.continueButton()->isEnabled());
    EXPECT_EQ(page.confirmPress()->accessibleDescription(), u"Tested"_s);
    EXPECT_EQ(page.confirmPress()->symbol(), u"checkmark.circle.fill"_s);
    EXPECT_EQ(litCaps(), (std::vector {true}));

    page.continueButton()->click();
    EXPECT_EQ(model.step(), OnboardingStep::dictate);
}

TEST_F(KeyStepTest, EditWantsShiftDuringTheHoldAndIgnoresOtherChords)
{
    KeyStep& page = show(Chord::edit);
    std::vector<QString> words;
    for (const QWidget* piece : page.confirmPress()->keys()->pieces()) {
        if (const auto* cap = qobject_cast<const KeyCap*>(piece))
            words.push_back(cap->data().label);
        else
            words.push_back(static_cast<const TextLabel*>(piece)->text());
    }
    EXPECT_EQ(words, (std::vector {u"Hold"_s, u"Right Ctrl"_s, u"and"_s, u"press"_s, u"⇧ Shift"_s, u"to"_s, u"test"_s,
                                   u"your"_s, u"shortcut."_s}));

    tap(rightCtrl); // Dictate's shortcut
    EXPECT_EQ(probe().pressed(), (std::set {Chord::dictate}));
    EXPECT_FALSE(page.continueButton()->isEnabled());

    down(rightCtrl);
    EXPECT_EQ(litCaps(), (std::vector {true, false}));
    send(HotkeyEvent::shift(true));
    EXPECT_EQ(litCaps(), (std::vector {true, true}));
    EXPECT_EQ(page.stage()->corner()->data().pressed, (std::set {Key::rightControl, Key::shift}));
    EXPECT_FALSE(page.continueButton()->isEnabled());
    up(rightCtrl);
    EXPECT_TRUE(page.continueButton()->isEnabled());
    EXPECT_EQ(probe().pressed(), (std::set {Chord::dictate, Chord::edit}));
}

TEST_F(KeyStepTest, ShownItHoldsOneCaptureAndNoShortcutStartsASession)
{
    probe().setPressed({Chord::dictate, Chord::ask});
    KeyStep& page = show(Chord::dictate);
    EXPECT_EQ(probe().captures(), 1);
    EXPECT_TRUE(probe().pressed().empty());

    for (const auto& press : std::vector<std::vector<HotkeyEvent>> {
             {HotkeyEvent::triggerDown(rightCtrl, 1, false), HotkeyEvent::triggerUp(rightCtrl, 2)},
             {HotkeyEvent::triggerDown(rightCtrl, 3, false), HotkeyEvent::space(), HotkeyEvent::triggerUp(rightCtrl, 4)},
             {HotkeyEvent::triggerDown(rightCtrl, 5, true), HotkeyEvent::triggerUp(rightCtrl, 6)}}) {
        for (const HotkeyEvent& event : press)
            send(event);
        EXPECT_EQ(coordinator().machine().state, State::idle());
        EXPECT_FALSE(environment().panels().hudPanel().isVisible());
        EXPECT_FALSE(environment().hud().state().has_value());
    }
    EXPECT_EQ(probe().pressed(), (std::set {Chord::dictate, Chord::edit, Chord::ask}));

    setShortcut(Chord::ask, shortcut(f5)); // a change of any shortcut asks for a new test
    EXPECT_TRUE(probe().pressed().empty());
    EXPECT_FALSE(page.continueButton()->isEnabled());

    page.hide();
    EXPECT_EQ(probe().captures(), 0);
    page.show(); // the window back from the tray
    EXPECT_EQ(probe().captures(), 1);
    page.hide();
    step.reset();
    EXPECT_EQ(probe().captures(), 0); // given back once, never below 0

    show(Chord::edit);
    step.reset(); // destroyed while shown
    EXPECT_EQ(probe().captures(), 0);
}

TEST_F(KeyStepTest, AHalfDonePressIsCancelledWhenThePageShows)
{
    down(rightCtrl);
    ASSERT_EQ(coordinator().machine().state, State::pressed());
    show(Chord::dictate);
    EXPECT_EQ(coordinator().machine().state, State::idle());
    up(rightCtrl);
    EXPECT_EQ(coordinator().machine().state, State::idle());
}

// Back or Continue from a practice page during a dictation: the session would record on with no
// HUD while the page ignores every key, Escape included.
TEST_F(KeyStepTest, ASessionStillListeningIsCancelledWhenThePageShows)
{
    tap(rightCtrl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator().machine().state == State::recording(Chord::dictate); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph.audio->isRunning(); }, 5000)); // starts on its own thread
    show(Chord::edit);
    EXPECT_EQ(coordinator().machine().state, State::idle());
    EXPECT_FALSE(graph.audio->isRunning());
    ASSERT_TRUE(environment().hud().state().has_value());
    EXPECT_EQ(environment().hud().state()->kind, HUDState::Case::notice); // says it was cancelled
}

TEST_F(KeyStepTest, CustomF5ThenBackToTheRecommendedKey)
{
    KeyStep& page = show(Chord::dictate);
    tap(rightCtrl);
    ASSERT_TRUE(page.continueButton()->isEnabled());

    page.customCard()->click();
    EXPECT_TRUE(page.recorder().isRecording());
    EXPECT_TRUE(tapRecords());
    EXPECT_TRUE(page.customCard()->isSelected());
    EXPECT_FALSE(page.recommendedCard()->isSelected());
    EXPECT_TRUE(shown(page.waitingLabel()));
    EXPECT_EQ(page.waitingLabel()->text(), u"Waiting for a key…"_s);
    EXPECT_TRUE(shown(page.recordingHint()));
    EXPECT_FALSE(shown(page.confirmPress()));
    EXPECT_FALSE(page.continueButton()->isEnabled()); // no test counts while recording

    page.customCard()->click(); // recording already
    EXPECT_TRUE(page.recorder().isRecording());
    record(letterA);
    EXPECT_EQ(page.messageNote()->text(), u"That key types or edits text. Try Super, Alt, Ctrl or an F-key."_s);
    EXPECT_TRUE(shown(page.messageNote()));
    EXPECT_FALSE(shown(page.recordingHint()));
    record(f5);
    EXPECT_FALSE(page.recorder().isRecording());
    EXPECT_FALSE(tapRecords());
    EXPECT_EQ(stored(Chord::dictate), shortcut(f5));
    EXPECT_FALSE(shown(page.messageNote()));
    EXPECT_TRUE(page.customCard()->isSelected());
    EXPECT_EQ(labels(*page.customKeys()), (std::vector {u"F5"_s}));
    EXPECT_TRUE(shown(page.customKeys()));
    EXPECT_TRUE(page.stage()->corner()->isHidden());
    BigKey* key = page.stage()->bigKey();
    EXPECT_FALSE(key->isHidden());
    EXPECT_EQ(key->accessibleName(), u"F5 key"_s);
    EXPECT_EQ(key->accessibleDescription(), QString());
    EXPECT_FALSE(page.continueButton()->isEnabled()); // the Right Ctrl test no longer counts

    down(f5);
    EXPECT_EQ(key->accessibleDescription(), u"Pressed"_s);
    up(f5);
    EXPECT_TRUE(page.continueButton()->isEnabled());

    page.customCard()->click();
    record(rightCtrl);
    EXPECT_EQ(stored(Chord::dictate), shortcut(rightCtrl));
    EXPECT_TRUE(page.recommendedCard()->isSelected());
    EXPECT_FALSE(shown(page.customKeys()));
    EXPECT_FALSE(page.stage()->corner()->isHidden());
}

TEST_F(KeyStepTest, EscapeWhileWaitingKeepsTheShortcut)
{
    KeyStep& page = show(Chord::ask);
    page.customCard()->click();
    record(escape);
    EXPECT_FALSE(page.recorder().isRecording());
    EXPECT_FALSE(tapRecords());
    EXPECT_EQ(stored(Chord::ask), shortcut(rightCtrl, Shortcut::Addition::space));
    EXPECT_TRUE(page.recommendedCard()->isSelected());
    EXPECT_TRUE(shown(page.confirmPress()));
}

TEST_F(KeyStepTest, ConflictsKeepTheShortcuts)
{
    {
        KeyStep& page = show(Chord::edit);
        page.customCard()->click();
        record(rightCtrl);
        EXPECT_EQ(page.messageNote()->text(), u"Right Ctrl is already Dictate's. Pick another key."_s);
        EXPECT_TRUE(page.recorder().isRecording());
        EXPECT_EQ(stored(Chord::edit), shortcut(rightCtrl, Shortcut::Addition::shift));
    }

    setShortcut(Chord::dictate, shortcut(f5));
    setShortcut(Chord::edit, shortcut(rightCtrl));
    KeyStep& page = show(Chord::dictate);
    page.recommendedCard()->click();
    EXPECT_EQ(page.messageNote()->text(), u"Right Ctrl is already Edit's."_s);
    EXPECT_TRUE(shown(page.messageNote()));
    EXPECT_EQ(stored(Chord::dictate), shortcut(f5));
    EXPECT_TRUE(page.customCard()->isSelected());
}

TEST_F(KeyStepTest, TheStageFollowsTheKeysSide)
{
    setShortcut(Chord::dictate, shortcut(leftAlt));
    KeyStep& page = show(Chord::dictate);
    QApplication::processEvents();
    EXPECT_EQ(page.stage()->corner()->x(), 0);
    setShortcut(Chord::dictate, shortcut(rightCtrl));
    EXPECT_EQ(page.stage()->corner()->geometry().right(), page.stage()->width() - 1);
}

TEST_F(KeyStepTest, UnderReduceMotionTheLargeKeyKeepsItsSize)
{
    setShortcut(Chord::dictate, shortcut(f5));
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        KeyStep& page = show(Chord::dictate);
        ViewEnvironment view;
        view.reduceMotion = reduceMotion;
        setViewEnvironment(page, view);
        BigKey* key = page.stage()->bigKey();
        down(f5);
        EXPECT_EQ(key->data().isPressed, true);
        EXPECT_EQ(key->pressAnimation().state() == QAbstractAnimation::Running, !reduceMotion);
        EXPECT_TRUE(QTest::qWaitFor([&] { return key->pressAnimation().state() != QAbstractAnimation::Running; }, 2000));
        EXPECT_NEAR(key->currentScale(), reduceMotion ? 1.0 : BigKey::pressedScale, 1e-9);
        up(f5);
    }
}

TEST_F(KeyStepTest, TheTestedShortcutTurnsTheIconIntoACheckMarkWithAFadeOrAtOnceUnderReduceMotion)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        setShortcut(Chord::dictate, shortcut(rightCtrl));
        KeyStep& page = show(Chord::dictate);
        setViewEnvironment(page, {.reduceMotion = reduceMotion});
        ChangeFade& icon = page.confirmPress()->iconChange();
        tap(rightCtrl);
        EXPECT_EQ(page.confirmPress()->symbol(), u"checkmark.circle.fill"_s);
        EXPECT_EQ(icon.isRunning(), !reduceMotion);
        EXPECT_EQ(page.columnChange().isRunning(), !reduceMotion);
        EXPECT_EQ(icon.animation().duration(), 200);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !icon.isRunning() && !page.columnChange().isRunning(); }, 5000));

        setShortcut(Chord::dictate, shortcut(f5)); // a changed shortcut must be tested again
        EXPECT_EQ(page.confirmPress()->symbol(), u"keyboard"_s);
        EXPECT_EQ(icon.isRunning(), !reduceMotion) << "the keyboard does not fade back";
    }
}

TEST(KeyStepAccessibilityTest, WithoutTheKeyboardTapItAsksForAccessibility)
{
    OnboardingGraph graph; // the tap not started
    OnboardingModel model(graph.settings(), OnboardingStep::dictateKey);
    KeyStep page(Chord::dictate, *graph.environment, model);
    page.show();
    EXPECT_TRUE(page.accessibilityHint()->isVisible());
    EXPECT_EQ(page.accessibilityHint()->text(), u"Turn on Accessibility so Ondrila can see the keyboard."_s);
    EXPECT_FALSE(page.continueButton()->isEnabled());

    graph.environment->retryHotkeys();
    EXPECT_FALSE(page.accessibilityHint()->isVisible());
}

TEST(KeyStepFlowTest, BackGoesToTheStepBeforeAndReturnToTheChordsPracticeOnceTested)
{
    struct Row {
        QString saved;
        OnboardingStep before;
        OnboardingStep after;
        std::vector<HotkeyEvent> press;
    };
    const std::vector<Row> rows {
        {u"dictateKey"_s, OnboardingStep::microphone, OnboardingStep::dictate,
         {HotkeyEvent::triggerDown(rightCtrl, 1, false), HotkeyEvent::triggerUp(rightCtrl, 2)}},
        {u"editKey"_s, OnboardingStep::dictate, OnboardingStep::edit,
         {HotkeyEvent::triggerDown(rightCtrl, 1, true), HotkeyEvent::triggerUp(rightCtrl, 2)}},
        {u"askKey"_s, OnboardingStep::edit, OnboardingStep::ask,
         {HotkeyEvent::triggerDown(rightCtrl, 1, false), HotkeyEvent::space(), HotkeyEvent::triggerUp(rightCtrl, 2)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.saved.toStdString());
        OnboardingGraph graph({.savedStep = row.saved});
        test::ShownOnboarding shown(graph);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.view));
        KeyStep* page = shown.page<KeyStep>();
        ASSERT_NE(page, nullptr);
        QTest::keyClick(&shown.view, Qt::Key_Return); // not tested yet
        EXPECT_EQ(shown.page<KeyStep>(), page);
        for (const HotkeyEvent& event : row.press)
            auto handled = graph.environment->coordinator().handle(event);
        QTest::keyClick(&shown.view, Qt::Key_Return);
        EXPECT_EQ(shown.current(), row.after);

        shown.model().setStep(onboardingStepFromRawValue(row.saved).value());
        shown.page<KeyStep>()->page()->backButton()->click();
        EXPECT_EQ(shown.current(), row.before);
        EXPECT_EQ(graph.environment->shortcutProbe().captures(), 0);
    }
}

TEST(KeyStepFlowTest, HidingTheWindowEndsARecording)
{
    OnboardingGraph graph({.savedStep = u"editKey"_s});
    graph.environment->retryHotkeys();
    test::ShownOnboarding shown(graph);
    KeyStep* page = shown.page<KeyStep>();
    ASSERT_NE(page, nullptr);
    page->customCard()->click();
    ASSERT_TRUE(graph.fakes.keySource->grabs.everyKey);
    EXPECT_EQ(graph.environment->shortcutProbe().captures(), 1);

    shown.view.hide(); // closed to the tray
    EXPECT_FALSE(page->recorder().isRecording());
    EXPECT_FALSE(graph.fakes.keySource->grabs.everyKey);
    EXPECT_EQ(graph.environment->shortcutProbe().captures(), 0);
}

} // namespace
} // namespace ondrila
