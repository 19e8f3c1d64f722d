#include "app/onboarding/done_step.h"

#include "app/onboarding/large_shortcut_row.h"
#include "app/onboarding/onboarding_flow.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_view.h"
#include "app/onboarding/stage_divider.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/text_label.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::OnboardingGraph;

QList<LargeShortcutRow*> rowsOf(test::ShownOnboarding& shown)
{
    return shown.page<DoneStep>()->shortcutCard()->findChildren<LargeShortcutRow*>();
}

TEST(DoneStepTest, TheReminderAndTheCardFollowTheShortcuts)
{
    OnboardingGraph graph({.savedStep = u"done"_s});
    test::ShownOnboarding shown(graph);
    ASSERT_NE(shown.page<DoneStep>(), nullptr);
    EXPECT_EQ(shown.page<DoneStep>()->reminder()->text(), u"Ondrila lives in your tray. Press Right Ctrl in any app to start."_s);
    EXPECT_EQ(shown.page<DoneStep>()->shortcutCard()->findChildren<StageDivider*>().size(), 2);
    ASSERT_EQ(rowsOf(shown).size(), 3u);
    // Dictate is the key alone; Edit adds Shift.
    EXPECT_EQ(rowsOf(shown)[0]->chips().size(), 1u);
    EXPECT_TRUE(rowsOf(shown)[0]->joiners().empty());
    EXPECT_EQ(rowsOf(shown)[1]->data().action, FnGestureRecognizer::Chord::edit);
    EXPECT_EQ(rowsOf(shown)[1]->chips().size(), 2u);
    EXPECT_EQ(rowsOf(shown)[1]->joiners().size(), 1u);
    EXPECT_EQ(rowsOf(shown)[2]->accessibleName(), u"Ask"_s);

    ShortcutSet shortcuts = graph.settings().shortcuts();
    shortcuts.dictate.with = Shortcut::Addition::space;
    graph.settings().setShortcuts(shortcuts);
    EXPECT_EQ(shown.page<DoneStep>()->reminder()->text(), u"Ondrila lives in your tray. Press Right Ctrl + Space in any app to start."_s);
    EXPECT_EQ(shown.page<DoneStep>()->shortcutCard()->findChildren<StageDivider*>().size(), 2);
    EXPECT_EQ(rowsOf(shown)[0]->chips().size(), 2u);
}

TEST(DoneStepTest, ReturnFinishesAndAltLeftGoesBackToAsk)
{
    {
        OnboardingGraph graph({.savedStep = u"done"_s});
        graph.settings().setSetupAccessOnly(true);
        test::ShownOnboarding shown(graph);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.view));
        QTest::keyClick(&shown.view, Qt::Key_Return);
        EXPECT_TRUE(graph.settings().hasCompletedOnboarding());
        EXPECT_EQ(graph.settings().onboardingStep(), std::nullopt);
        EXPECT_FALSE(graph.settings().setupAccessOnly());
    }
    OnboardingGraph graph({.savedStep = u"done"_s});
    test::ShownOnboarding shown(graph);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.view));
    EXPECT_EQ(shown.page<DoneStep>()->startButton()->data().title, u"Start using Ondrila"_s);
    QTest::keyClick(&shown.view, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shown.current(), OnboardingStep::ask);
    EXPECT_FALSE(graph.settings().hasCompletedOnboarding());
}

} // namespace
} // namespace ondrila
