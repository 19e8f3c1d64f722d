#include "app/input/shortcut_probe.h"
#include "app/onboarding/ask_practice.h"
#include "app/onboarding/dictate_practice.h"
#include "app/onboarding/edit_practice.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/practice_rules.h"
#include "app/onboarding/practice_texts.h"
#include "app/onboarding/success_note.h"
#include "app/panels/hud_model.h"
#include "app/panels/result_model.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "ui/design/key_combo.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/spring.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"
#include "ui/hud/result_card.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::OnboardingGraph;
using Chord = FnGestureRecognizer::Chord;

TEST(PracticeRulesTest, EachPageIsCompleteByItsRule)
{
    const QString note = PracticeTexts::note();
    struct Row {
        const char* name;
        std::set<Chord> pressed;
        QString text;
        int presentation;
        bool dictateDone, editFixed, editDone, askDone;
    };
    // The presentation was 3 when the page appeared.
    const std::vector<Row> rows {
        {"nothing", {}, {}, 3, false, false, false, false},
        {"text alone", {}, u"Hi"_s, 4, false, false, false, false},
        {"a Dictate press alone", {Chord::dictate}, {}, 3, false, false, false, false},
        {"a Dictate press and text", {Chord::dictate}, u"Hi"_s, 3, true, false, false, false},
        {"an Edit press on the note", {Chord::edit}, note, 3, false, false, false, false},
        {"an Edit press, a changed note", {Chord::edit}, u"Fixed note"_s, 3, false, true, true, false},
        {"an Edit press, an emptied note", {Chord::edit}, {}, 3, false, false, false, false},
        {"an Edit press, a card", {Chord::edit}, note, 4, false, false, true, false},
        {"an Ask press alone", {Chord::ask}, {}, 3, false, false, false, false},
        {"an Ask press and a card", {Chord::ask}, {}, 4, false, false, false, true},
        {"a card but another press", {Chord::dictate, Chord::edit}, {}, 4, false, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PracticeRules::dictateDone(row.pressed, row.text), row.dictateDone);
        EXPECT_EQ(PracticeRules::editFixed(row.pressed, row.text), row.editFixed);
        EXPECT_EQ(PracticeRules::editDone(row.pressed, row.text, row.presentation, 3), row.editDone);
        EXPECT_EQ(PracticeRules::askDone(row.pressed, row.presentation, 3), row.askDone);
    }
}

// The onboarding shown on a practice step, with the sleeps of the focus task in hand.
struct ShownPractice {
    explicit ShownPractice(const QString& step, std::set<Chord> pressedBefore = {}, int presentationBefore = 0)
        : graph({.savedStep = step})
    {
        graph.environment->shortcutProbe().setPressed(pressedBefore);
        graph.environment->result().setPresentation(presentationBefore);
        shown = std::make_unique<test::ShownOnboarding>(graph);
    }

    // Lets the 0.4 s of the focus task pass; false when it is not waiting.
    bool elapseFocusDelay()
    {
        for (const auto& sleep : graph.fakes.sleeper.sleeps()) {
            if (!sleep->ended && sleep->duration == practiceFocusDelay) {
                sleep->wake->send(true);
                QCoreApplication::processEvents();
                return true;
            }
        }
        return false;
    }

    void press(Chord chord)
    {
        std::set<Chord> pressed = probe().pressed();
        pressed.insert(chord);
        probe().setPressed(pressed);
    }

    void presentCard() { result().setPresentation(result().presentation() + 1); }

    ShortcutProbe& probe() { return graph.environment->shortcutProbe(); }
    ResultModel& result() { return graph.environment->result(); }
    template<typename Page>
    Page& page()
    {
        Page* page = shown->page<Page>();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    OnboardingGraph graph;
    std::unique_ptr<test::ShownOnboarding> shown;
};

bool isShown(const QWidget* widget)
{
    return widget && widget->isVisible();
}

TEST(DictatePracticeTest, APressAndAReplyCompleteItAndThenTheNotesShow)
{
    ShownPractice practice(u"dictate"_s, {Chord::dictate});
    DictatePractice& page = practice.page<DictatePractice>();
    EXPECT_TRUE(practice.probe().pressed().empty()) << "a press from before the page counts";
    EXPECT_EQ(page.reply()->placeholderText(), u"Your reply…"_s);

    page.reply()->setPlainText(u"Typed first"_s);
    EXPECT_FALSE(page.isDone()) << "text without a press";
    EXPECT_FALSE(page.continueButton()->isEnabled());
    page.reply()->clear();

    practice.press(Chord::dictate);
    EXPECT_TRUE(page.pressLine()->data().done);
    EXPECT_FALSE(page.replyLine()->data().done);
    EXPECT_FALSE(page.continueButton()->isEnabled()) << "a press without text";
    EXPECT_FALSE(isShown(page.notes()));

    QTest::keyClicks(page.reply(), u"Wednesday it is."_s); // typed after the press counts too
    EXPECT_TRUE(page.isDone());
    EXPECT_TRUE(page.replyLine()->data().done);
    EXPECT_TRUE(page.continueButton()->isEnabled());
    ASSERT_TRUE(isShown(page.notes()));
    QStringList notes;
    for (const SuccessNote* note : page.notes()->findChildren<SuccessNote*>())
        notes.append(note->text());
    EXPECT_EQ(notes, (QStringList {u"Dropped the ums and uhs"_s, u"Kept only what you settled on"_s, u"Added the punctuation"_s}));

    page.reply()->clear();
    EXPECT_FALSE(page.continueButton()->isEnabled()) << "an emptied reply still counts";
    EXPECT_FALSE(isShown(page.notes()));
}

TEST(DictatePracticeTest, TheReplyHasTheFocusAfterTheDelayAndTakesClicksOnItsPlaceholder)
{
    ShownPractice practice(u"dictate"_s);
    DictatePractice& page = practice.page<DictatePractice>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&practice.shown->view));
    EXPECT_FALSE(page.reply()->hasFocus());
    ASSERT_TRUE(practice.elapseFocusDelay());
    EXPECT_TRUE(page.reply()->hasFocus());

    page.page()->setFocus();
    ASSERT_FALSE(page.reply()->hasFocus());
    QTest::mouseClick(page.reply()->viewport(), Qt::LeftButton, {}, QPoint(12, 10));
    EXPECT_TRUE(page.reply()->hasFocus()) << "a click on the placeholder missed the editor";
}

TEST(EditPracticeTest, TheNoteIsSelectedAfterTheDelayAndKeyStepPressesDoNotCount)
{
    ShownPractice practice(u"edit"_s, {Chord::edit});
    EditPractice& page = practice.page<EditPractice>();
    EXPECT_EQ(page.note()->toPlainText(), u"their going to review the deck tomorow, me and Ilka will check it before we sends it"_s);
    for (const PracticeLine* line : page.lines())
        EXPECT_FALSE(line->data().done) << line->data().text.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&practice.shown->view));
    ASSERT_TRUE(practice.elapseFocusDelay());
    EXPECT_TRUE(page.note()->hasFocus());
    EXPECT_EQ(page.note()->textCursor().selectedText(), PracticeTexts::note());

    page.note()->moveCursor(QTextCursor::End);
    page.selectButton()->click();
    EXPECT_EQ(page.note()->textCursor().selectedText(), PracticeTexts::note());
    EXPECT_EQ(page.lines()[2]->accessibleName(), u"Click Fix grammar, then Insert."_s);
}

TEST(EditPracticeTest, AChangedNoteAfterAPressIsFixedAndTryAgainPutsItBack)
{
    ShownPractice practice(u"edit"_s);
    EditPractice& page = practice.page<EditPractice>();
    page.note()->setPlainText(u"They're going to review the deck tomorrow."_s);
    EXPECT_FALSE(page.isFixed()) << "a change without a press";
    EXPECT_FALSE(page.continueButton()->isEnabled());

    practice.press(Chord::edit);
    EXPECT_TRUE(page.lines()[0]->data().done);
    EXPECT_TRUE(page.lines()[1]->data().done);
    EXPECT_TRUE(page.isFixed());
    EXPECT_TRUE(isShown(page.fixedRow()));
    EXPECT_TRUE(page.lines()[2]->data().done);
    EXPECT_TRUE(page.continueButton()->isEnabled());

    page.note()->clear();
    EXPECT_FALSE(isShown(page.fixedRow())) << "an emptied note is fixed";
    EXPECT_FALSE(page.continueButton()->isEnabled());

    page.note()->setPlainText(u"Changed."_s);
    ASSERT_TRUE(isShown(page.fixedRow()));
    page.tryAgainButton()->click();
    EXPECT_EQ(page.note()->toPlainText(), PracticeTexts::note());
    EXPECT_EQ(page.note()->textCursor().selectedText(), PracticeTexts::note());
    EXPECT_FALSE(isShown(page.fixedRow()));
    EXPECT_FALSE(page.continueButton()->isEnabled()) << "no card was shown, so the page is undone";
}

TEST(EditPracticeTest, ACardShownAfterAPressCompletesItWithoutFixedEvenAfterTryAgain)
{
    ShownPractice practice(u"edit"_s, {}, 7);
    EditPractice& page = practice.page<EditPractice>();
    EXPECT_EQ(page.startPresentation(), 7);
    practice.presentCard();
    EXPECT_FALSE(page.isDone()) << "a card without an Edit press";
    practice.press(Chord::edit);
    EXPECT_TRUE(page.isDone());
    EXPECT_FALSE(isShown(page.fixedRow())) << "a card closed without Insert shows Fixed";

    page.note()->setPlainText(u"Fixed note."_s);
    EXPECT_TRUE(isShown(page.fixedRow()));
    page.tryAgain();
    EXPECT_FALSE(isShown(page.fixedRow()));
    EXPECT_TRUE(page.continueButton()->isEnabled());
}

TEST(AskPracticeTest, ACardAfterAnAskPressCompletesItAndOneFromBeforeDoesNot)
{
    ShownPractice practice(u"ask"_s, {Chord::ask}, 2);
    AskPractice& page = practice.page<AskPractice>();
    EXPECT_EQ(page.startPresentation(), 2);
    EXPECT_FALSE(page.isDone()) << "the card from before the page counts";
    EXPECT_FALSE(isShown(page.successNote()));

    practice.press(Chord::ask);
    EXPECT_TRUE(page.lines()[0]->data().done);
    EXPECT_FALSE(page.lines()[1]->data().done);
    EXPECT_FALSE(page.continueButton()->isEnabled());
    practice.presentCard();
    EXPECT_TRUE(page.isDone());
    EXPECT_TRUE(page.lines()[1]->data().done);
    EXPECT_TRUE(page.lines()[2]->data().done);
    ASSERT_TRUE(isShown(page.successNote()));
    EXPECT_EQ(page.successNote()->text(), u"That's Ask. Copy the answer, or press Esc to close it."_s);
    EXPECT_TRUE(page.continueButton()->isEnabled());
}

TEST(AskPracticeTest, TheSampleCardDimsWhileTheHUDShowsAndOnceDoneAndNamesTheDictateKeys)
{
    ShownPractice practice(u"ask"_s);
    AskPractice& page = practice.page<AskPractice>();
    const ResultCard::Data& sample = page.sampleCard()->data();
    EXPECT_EQ(sample.title, u"How do you say thank you in Japanese?"_s);
    EXPECT_TRUE(sample.actions.empty());
    EXPECT_EQ(sample.dismissKey, u"Right Ctrl"_s);
    EXPECT_TRUE(page.sampleCard()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(page.sampleOpacityTarget(), 1.0);

    HUDModel& hud = practice.graph.environment->hud();
    hud.setState(HUDState::listening(HUDMode::ask(false), std::chrono::steady_clock::now()));
    EXPECT_EQ(page.sampleOpacityTarget(), 0.35);
    EXPECT_EQ(page.sampleFade().duration(), 180);
    hud.setState(std::nullopt);
    EXPECT_EQ(page.sampleOpacityTarget(), 1.0);
    practice.press(Chord::ask);
    practice.presentCard();
    EXPECT_EQ(page.sampleOpacityTarget(), 0.35) << "a complete page keeps the sample bright";

    ShortcutSet shortcuts = practice.graph.settings().shortcuts();
    shortcuts.dictate.with = Shortcut::Addition::shift;
    practice.graph.settings().setShortcuts(shortcuts);
    EXPECT_EQ(page.sampleCard()->data().dismissKey, u"Right Ctrl + ⇧ Shift"_s);
}

// Each page, with its key step before it and the step after it.
struct PageCase {
    QString step;
    Chord chord;
    OnboardingStep keyStep;
    OnboardingStep next;
};

const std::vector<PageCase> pageCases {
    {u"dictate"_s, Chord::dictate, OnboardingStep::dictateKey, OnboardingStep::editKey},
    {u"edit"_s, Chord::edit, OnboardingStep::editKey, OnboardingStep::askKey},
    {u"ask"_s, Chord::ask, OnboardingStep::askKey, OnboardingStep::done},
};

// Completes the shown page by its rule.
void complete(ShownPractice& practice, const PageCase& row)
{
    practice.press(row.chord);
    if (row.chord == Chord::dictate)
        practice.page<DictatePractice>().reply()->setPlainText(u"Done."_s);
    else
        practice.presentCard();
}

// Each page's part that comes with its change (the stage or the column), and how to bring it.
struct PartCase {
    QString step;
    std::function<void(ShownPractice&)> turn;
    std::function<QWidget*(ShownPractice&)> part;
};

const std::vector<PartCase> partCases {
    {u"dictate"_s,
     [](ShownPractice& practice) {
         practice.press(Chord::dictate);
         practice.page<DictatePractice>().reply()->setPlainText(u"Done."_s);
     },
     [](ShownPractice& practice) { return practice.page<DictatePractice>().notes(); }},
    {u"edit"_s,
     [](ShownPractice& practice) {
         practice.press(Chord::edit);
         practice.page<EditPractice>().note()->setPlainText(u"Changed."_s);
     },
     [](ShownPractice& practice) { return practice.page<EditPractice>().fixedRow(); }},
    {u"ask"_s,
     [](ShownPractice& practice) {
         practice.press(Chord::ask);
         practice.presentCard();
     },
     [](ShownPractice& practice) -> QWidget* { return practice.page<AskPractice>().successNote(); }},
};

TEST(PracticeStepsTest, TheFinishedPartSpringsInAndShowsAtOnceUnderReduceMotion)
{
    for (const PartCase& row : partCases) {
        for (const bool reduceMotion : {false, true}) {
            SCOPED_TRACE(row.step.toStdString() + (reduceMotion ? " reduced" : ""));
            ShownPractice practice(row.step);
            setViewEnvironment(practice.shown->view, {.reduceMotion = reduceMotion});
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&practice.shown->view));
            ChangeFade& change = practice.page<PracticePage>().partChange();
            EXPECT_FALSE(isShown(row.part(practice)));
            row.turn(practice);
            EXPECT_TRUE(isShown(row.part(practice)));
            EXPECT_EQ(change.isRunning(), !reduceMotion);
            EXPECT_EQ(change.animation().duration(), standardSpringMotion().duration.count());
        }
    }
}

TEST(PracticeStepsTest, ReturnContinuesOnlyOnceCompleteAndAltLeftGoesBackToTheKeyStep)
{
    for (const PageCase& row : pageCases) {
        SCOPED_TRACE(row.step.toStdString());
        {
            ShownPractice practice(row.step);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&practice.shown->view));
            QTest::keyClick(&practice.shown->view, Qt::Key_Return);
            EXPECT_EQ(practice.shown->current(), *onboardingStepFromRawValue(row.step)) << "Return on an incomplete page";
            complete(practice, row);
            QTest::keyClick(&practice.shown->view, Qt::Key_Return);
            EXPECT_EQ(practice.shown->current(), row.next);
        }
        ShownPractice practice(row.step);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&practice.shown->view));
        QTest::keyClick(&practice.shown->view, Qt::Key_Left, Qt::AltModifier);
        EXPECT_EQ(practice.shown->current(), row.keyStep);
    }
}

TEST(PracticeStepsTest, ThePressLinesAndHeadersShowTheShortcut)
{
    const std::vector<QStringList> keys {{u"Right Ctrl"_s}, {u"Right Ctrl"_s, u"⇧ Shift"_s}, {u"Right Ctrl"_s, u"Space"_s}};
    for (std::size_t i = 0; i < pageCases.size(); ++i) {
        SCOPED_TRACE(pageCases[i].step.toStdString());
        ShownPractice practice(pageCases[i].step);
        const QList<KeyCombo*> combos = practice.shown->flow().page()->findChildren<KeyCombo*>();
        ASSERT_EQ(combos.size(), 2) << "the header and the press line";
        for (const KeyCombo* combo : combos)
            EXPECT_EQ(QStringList(combo->data().keys.begin(), combo->data().keys.end()), keys[i]);
    }
}

} // namespace
} // namespace ondrila
