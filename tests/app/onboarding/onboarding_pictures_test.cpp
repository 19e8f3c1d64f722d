// Pictures of the onboarding's pages and parts, light and dark, in build/pictures/onboarding/.

#include "app/input/shortcut_probe.h"
#include "app/onboarding/ask_practice.h"
#include "app/onboarding/dictate_practice.h"
#include "app/onboarding/done_step.h"
#include "app/onboarding/edit_practice.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/onboarding_view.h"
#include "app/onboarding/permissions_step.h"
#include "app/onboarding/practice_card.h"
#include "app/onboarding/practice_line.h"
#include "app/onboarding/practice_page.h"
#include "app/onboarding/success_note.h"
#include "app/panels/hud_model.h"
#include "app/panels/result_model.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "tests/app/onboarding/onboarding_pictures.h"
#include "tests/ui/support/render.h"
#include "ui/design/display_title.h"
#include "ui/design/ondrila_color.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::OnboardingGraph;

bool save(QWidget& widget, const QString& name, Appearance appearance)
{
    return test::saveOnboardingPicture(widget, name, appearance);
}

constexpr auto appearances = test::onboardingAppearances;

TEST(OnboardingPicturesTest, ThePermissionsStepWithNothingAndWithEverythingAllowed)
{
    for (const Appearance appearance : appearances) {
        for (const bool allowed : {false, true}) {
            OnboardingGraph graph({.microphone = allowed, .accessibility = allowed});
            graph.setKeyboard(allowed);
            OnboardingModel model(graph.settings(), OnboardingStep::permissions);
            PermissionsStep step(*graph.environment, model);
            EXPECT_TRUE(save(step, allowed ? u"permissions-allowed"_s : u"permissions-none"_s, appearance));
        }
    }
}

TEST(OnboardingPicturesTest, TheDoneStep)
{
    for (const Appearance appearance : appearances) {
        OnboardingGraph graph;
        OnboardingModel model(graph.settings(), OnboardingStep::done);
        DoneStep step(*graph.environment, model);
        EXPECT_TRUE(save(step, u"done"_s, appearance));
    }
}

TEST(OnboardingPicturesTest, TheHeaderOverAPage)
{
    for (const Appearance appearance : appearances) {
        for (const auto& [saved, name] : {std::pair {u"permissions"_s, u"flow-permissions"_s}, std::pair {u"done"_s, u"flow-done"_s}}) {
            OnboardingGraph graph({.accessibility = saved == u"done"_s, .savedStep = saved});
            OnboardingView view(*graph.environment);
            EXPECT_TRUE(save(view, name, appearance));
        }
    }
}

TEST(OnboardingPicturesTest, APracticeCard)
{
    for (const Appearance appearance : appearances) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(24);
        column->addWidget(new DisplayTitle({.lead = u"Say something,"_s, .tail = u"anything."_s, .eyebrow = u"Dictate"_s,
                                            .eyebrowTint = OndrilaColor::ink}));
        column->addWidget(new PracticeCard(
            OndrilaColor::ink,
            {new PracticeLine({.number = 1, .done = true, .text = u"Click into the note on the right."_s}),
             new PracticeLine({.number = 2, .text = u"Hold Right Ctrl and say a sentence, then let go."_s}),
             new PracticeLine({.number = 3, .text = u"Say one more, a longer one, and watch the words land where the cursor is."_s})}));
        column->addWidget(new SuccessNote(u"Nice, that worked."_s));
        OnboardingPage page({.stageTint = OndrilaColor::ink, .onBack = {}, .content = content, .stage = new QWidget});
        EXPECT_TRUE(save(page, u"practice-card"_s, appearance));
    }
}

// A practice page shown (so it has appeared), then brought to its state, then saved.
template<typename Page>
void savePractice(OnboardingStep step, const QString& name, const std::function<void(Page&, AppEnvironment&)>& prepare)
{
    for (const Appearance appearance : appearances) {
        OnboardingGraph graph;
        OnboardingModel model(graph.settings(), step);
        Page page(*graph.environment, model);
        page.resize(test::onboardingPictureSize);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        prepare(page, *graph.environment);
        EXPECT_TRUE(save(page, name, appearance));
        graph.environment->hud().setState(std::nullopt);
    }
}

using Chord = FnGestureRecognizer::Chord;

TEST(OnboardingPicturesTest, TheDictatePracticeBeforeWhileListeningAndDone)
{
    savePractice<DictatePractice>(OnboardingStep::dictate, u"practice-dictate"_s, [](DictatePractice&, AppEnvironment&) {});
    savePractice<DictatePractice>(OnboardingStep::dictate, u"practice-dictate-listening"_s,
                                  [](DictatePractice&, AppEnvironment& environment) {
                                      environment.shortcutProbe().setPressed({Chord::dictate});
                                      environment.hud().setState(
                                          HUDState::listening(HUDMode::dictate(), std::chrono::steady_clock::now()));
                                  });
    savePractice<DictatePractice>(OnboardingStep::dictate, u"practice-dictate-done"_s,
                                  [](DictatePractice& page, AppEnvironment& environment) {
                                      environment.shortcutProbe().setPressed({Chord::dictate});
                                      page.reply()->setPlainText(
                                          u"Can you move the design review to Wednesday morning and send Ilka the notes?"_s);
                                  });
}

TEST(OnboardingPicturesTest, TheEditPracticeBeforeAndFixed)
{
    savePractice<EditPractice>(OnboardingStep::edit, u"practice-edit"_s, [](EditPractice& page, AppEnvironment&) { page.selectNote(); });
    savePractice<EditPractice>(OnboardingStep::edit, u"practice-edit-done"_s, [](EditPractice& page, AppEnvironment& environment) {
        environment.shortcutProbe().setPressed({Chord::edit});
        environment.result().setPresentation(environment.result().presentation() + 1);
        page.note()->setPlainText(u"They're going to review the deck tomorrow. Ilka and I will check it before we send it."_s);
    });
}

TEST(OnboardingPicturesTest, TheAskPracticeBeforeAndAnswered)
{
    savePractice<AskPractice>(OnboardingStep::ask, u"practice-ask"_s, [](AskPractice&, AppEnvironment&) {});
    savePractice<AskPractice>(OnboardingStep::ask, u"practice-ask-done"_s, [](AskPractice&, AppEnvironment& environment) {
        environment.shortcutProbe().setPressed({Chord::ask});
        environment.result().setPresentation(environment.result().presentation() + 1);
    });
}

// The Dictate practice a third of the way into its finished look: the stage blends while the notes
// rise in.
TEST(OnboardingPicturesTest, TheDictatePracticeTurningDone)
{
    const QDir folder(QStringLiteral(ONDRILA_PICTURES_DIR "/onboarding"));
    for (const Appearance appearance : appearances) {
        OnboardingGraph graph;
        OnboardingModel model(graph.settings(), OnboardingStep::dictate);
        DictatePractice page(*graph.environment, model);
        test::render(page, {.appearance = appearance, .size = test::onboardingPictureSize});
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        graph.environment->shortcutProbe().setPressed({Chord::dictate});
        page.reply()->setPlainText(u"Can you move the design review to Wednesday morning and send Ilka the notes?"_s);
        QVariantAnimation& change = page.partChange().animation();
        ASSERT_EQ(change.state(), QAbstractAnimation::Running);
        change.pause();
        QCoreApplication::processEvents(); // the notes take their places
        change.setCurrentTime(change.duration() / 3);
        const QString file = u"practice-dictate-turning-done"_s + (appearance == Appearance::dark ? u"-dark.png"_s : u"-light.png"_s);
        EXPECT_TRUE(test::render(page, {.appearance = appearance, .size = test::onboardingPictureSize}).save(folder.filePath(file)));
    }
}

} // namespace
} // namespace ondrila
