#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_view.h"
#include "app/shell/main_window.h"
#include "app/shell/main_window_views.h"
#include "tests/app/onboarding/onboarding_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::OnboardingGraph;

OnboardingView* onboardingOf(const MainWindow& window)
{
    return qobject_cast<OnboardingView*>(window.contentWidget());
}

TEST(OnboardingInMainWindowTest, TheWindowOpensOnTheOnboardingAndANewWindowResumesIt)
{
    OnboardingGraph graph({.savedStep = u"edit"_s});
    {
        MainWindow window(*graph.environment, mainWindowViews());
        ASSERT_NE(onboardingOf(window), nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(onboardingOf(window)->model()->step(), OnboardingStep::edit);
        onboardingOf(window)->model()->back();
    }
    MainWindow again(*graph.environment, mainWindowViews());
    again.show();
    ASSERT_NE(onboardingOf(again), nullptr);
    EXPECT_EQ(onboardingOf(again)->model()->step(), OnboardingStep::editKey);
}

TEST(OnboardingInMainWindowTest, FinishingHandsTheWindowToThePagesOrTheSignInScreen)
{
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn);
        OnboardingGraph graph({.savedStep = u"done"_s});
        MainWindow window(*graph.environment, mainWindowViews());
        window.show();
        ASSERT_NE(onboardingOf(window), nullptr);
        OnboardingModel& model = *onboardingOf(window)->model();
        if (!signedIn) {
            graph.setSignedIn(false);
            EXPECT_EQ(model.step(), OnboardingStep::signIn);
        }
        model.finish();
        EXPECT_EQ(window.content(), signedIn ? MainWindowContent::splitView : MainWindowContent::signIn);
        EXPECT_TRUE(graph.settings().hasCompletedOnboarding());
    }
}

} // namespace
} // namespace ondrila
