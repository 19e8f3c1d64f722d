#include "app/onboarding/permissions_step.h"

#include "app/onboarding/onboarding_flow.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/onboarding_view.h"
#include "app/onboarding/permission_row.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "ui/account/capsule_label.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/text_label.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::OnboardingGraph;
using Permission = MicrophoneAccess::Permission;
using Row = PermissionsStep::Row;

PermissionsStep& stepOf(test::ShownOnboarding& shown)
{
    return *shown.page<PermissionsStep>();
}

TEST(PermissionsStepTest, ContinueNeedsTheMicrophoneAndAccessibilityOnly)
{
    struct Case {
        Permission microphone;
        bool accessibility;
        bool canContinue;
    };
    for (const Case& c : {Case {Permission::granted, true, true}, Case {Permission::granted, false, false},
                          Case {Permission::undetermined, true, false}, Case {Permission::denied, true, false},
                          Case {Permission::denied, false, false}})
        EXPECT_EQ(PermissionsStep::canContinue(c.microphone, c.accessibility), c.canContinue)
            << int(c.microphone) << c.accessibility;

    OnboardingGraph graph({.accessibility = false});
    graph.setKeyboard(false);
    test::ShownOnboarding shown(graph);
    ASSERT_EQ(shown.current(), OnboardingStep::permissions);
    EXPECT_FALSE(stepOf(shown).continueButton()->isEnabled());
    EXPECT_FALSE(stepOf(shown).row(Row::accessibility)->actionButton()->isHidden());
    EXPECT_FALSE(stepOf(shown).row(Row::microphone)->checkMark()->isHidden());

    graph.setAccessibility(true); // the keyboard still not available
    EXPECT_TRUE(stepOf(shown).continueButton()->isEnabled());
    graph.setMicrophone(MicrophonePermission::denied);
    EXPECT_FALSE(stepOf(shown).continueButton()->isEnabled());
}

TEST(PermissionsStepTest, EachRowTurnsToAnAllowedCheckMarkAndBackToItsButton)
{
    OnboardingGraph graph({.accessibility = false});
    graph.setKeyboard(false);
    test::ShownOnboarding shown(graph);
    PermissionRow* keyboard = stepOf(shown).row(Row::inputMonitoring);
    EXPECT_FALSE(keyboard->badge()->isHidden());
    EXPECT_EQ(keyboard->badge()->text(), u"Recommended"_s);
    EXPECT_FALSE(keyboard->actionButton()->isHidden());
    EXPECT_EQ(keyboard->actionButton()->accessibleName(), u"Allow"_s);
    EXPECT_TRUE(stepOf(shown).row(Row::microphone)->badge()->isHidden()); // never recommended

    graph.setKeyboard(true);
    EXPECT_TRUE(keyboard->badge()->isHidden());
    EXPECT_TRUE(keyboard->actionButton()->isHidden());
    EXPECT_FALSE(keyboard->checkMark()->isHidden());
    EXPECT_EQ(keyboard->checkMark()->accessibleName(), u"Allowed"_s);

    graph.setAccessibility(true);
    ASSERT_TRUE(stepOf(shown).continueButton()->isEnabled());
    graph.setAccessibility(false); // withdrawn while shown
    PermissionRow* accessibility = stepOf(shown).row(Row::accessibility);
    EXPECT_FALSE(accessibility->actionButton()->isHidden());
    EXPECT_TRUE(accessibility->checkMark()->isHidden());
    EXPECT_FALSE(stepOf(shown).continueButton()->isEnabled());

    accessibility->actionButton()->click(); // turns the bus on
    EXPECT_EQ(graph.fakes.accessibilityStatus->enableCalls, 1);
    EXPECT_FALSE(accessibility->checkMark()->isHidden());
}

TEST(PermissionsStepTest, TheMicrophoneDetailNamesTheDictateShortcut)
{
    OnboardingGraph graph;
    test::ShownOnboarding shown(graph);
    TextLabel* detail = stepOf(shown).row(Row::microphone)->detailLabel();
    EXPECT_EQ(detail->text(), u"Hears you from one press of Right Ctrl to the next."_s);

    const std::optional<TriggerKey> f5 = TriggerKey::fromKeyCode(96);
    ASSERT_TRUE(f5 && f5->shortLabel() == u"F5"_s);
    ShortcutSet shortcuts = graph.settings().shortcuts();
    shortcuts.dictate = {*f5, std::nullopt};
    graph.settings().setShortcuts(shortcuts);
    EXPECT_EQ(detail->text(), u"Hears you from one press of F5 to the next."_s);
    shortcuts.dictate = {*f5, Shortcut::Addition::shift};
    graph.settings().setShortcuts(shortcuts);
    EXPECT_EQ(detail->text(), u"Hears you from one press of F5 + ⇧ Shift to the next."_s);
}

TEST(PermissionsStepTest, HasNoBackAndReturnContinuesOnlyWhenAllowed)
{
    for (const bool accessOnly : {false, true}) {
        SCOPED_TRACE(accessOnly);
        OnboardingGraph graph({.accessibility = false});
        graph.settings().setSetupAccessOnly(accessOnly);
        test::ShownOnboarding shown(graph);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.view));
        EXPECT_EQ(stepOf(shown).page()->backButton(), nullptr);
        QTest::keyClick(&shown.view, Qt::Key_Left, Qt::AltModifier);
        QTest::keyClick(&shown.view, Qt::Key_Return);
        EXPECT_EQ(shown.current(), OnboardingStep::permissions);

        graph.setAccessibility(true);
        QTest::keyClick(&shown.view, Qt::Key_Return);
        EXPECT_EQ(shown.current(), OnboardingStep::microphone);
        EXPECT_FALSE(graph.settings().hasCompletedOnboarding());
    }
}

} // namespace
} // namespace ondrila
