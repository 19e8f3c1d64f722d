#include "app/onboarding/onboarding_flow.h"

#include "app/account/sign_in_screen.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/onboarding_view.h"
#include "app/onboarding/step_transition.h"
#include "tests/app/onboarding/onboarding_fixture.h"
#include "ui/design/view_environment.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::OnboardingGraph;
using test::ShownOnboarding;

OnboardingPage* framed(ShownOnboarding& shown)
{
    return shown.flow().page()->findChild<OnboardingPage*>();
}

TEST(OnboardingViewTest, StartsWhereTheStartRuleSaysAndStoresIt)
{
    struct Row {
        const char* name;
        OnboardingGraph::Start start;
        OnboardingStep step;
    };
    const std::vector<Row> rows {
        {"everything granted, saved ask", {.savedStep = u"ask"_s}, OnboardingStep::ask},
        {"accessibility off", {.accessibility = false, .savedStep = u"ask"_s}, OnboardingStep::permissions},
        {"microphone refused", {.microphone = false, .savedStep = u"ask"_s}, OnboardingStep::permissions},
        {"signed out", {.signedIn = false, .savedStep = u"ask"_s}, OnboardingStep::signIn},
        {"saved signIn", {.savedStep = u"signIn"_s}, OnboardingStep::permissions},
        {"nothing saved", {}, OnboardingStep::permissions},
        {"wrong case", {.savedStep = u"Ask"_s}, OnboardingStep::permissions},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OnboardingGraph graph(row.start);
        OnboardingView view(*graph.environment);
        EXPECT_EQ(view.model(), nullptr); // nothing until it is shown
        view.resize(1120, 760);
        view.show();
        ASSERT_NE(view.model(), nullptr);
        EXPECT_EQ(view.model()->step(), row.step);
        EXPECT_EQ(graph.settings().onboardingStep(), rawValue(row.step));
        EXPECT_EQ(view.flow()->page()->objectName(), rawValue(row.step));
    }
}

TEST(OnboardingFlowTest, TheHeaderLinesUpWithThePageColumn)
{
    for (const auto& [width, header] : {std::pair {800, 304}, std::pair {1000, 344}, std::pair {1400, 464}}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(OnboardingFlow::headerWidth(width), header);
        OnboardingGraph graph;
        ShownOnboarding shown(graph, {width, 760});
        StepProgress* progress = shown.flow().header();
        EXPECT_EQ(progress->geometry().topLeft(), QPoint(48, 48));
        EXPECT_EQ(progress->width(), header);
        const QRect column = framed(shown)->column()->geometry();
        EXPECT_EQ(progress->x(), column.left() + OnboardingPage::columnPadding.left());
        EXPECT_EQ(progress->geometry().right(), column.right() - OnboardingPage::columnPadding.right());
    }
}

TEST(OnboardingFlowTest, TheHeaderShowsTheStageAndHowFarAlong)
{
    struct Row {
        OnboardingStep step;
        int stage;
        double fraction;
    };
    for (const Row& row : {Row {OnboardingStep::signIn, 0, 0.1}, Row {OnboardingStep::microphone, 1, 0.3},
                           Row {OnboardingStep::ask, 2, 0.9}, Row {OnboardingStep::done, 2, 1.0}}) {
        const StepProgress::Data data = OnboardingFlow::progress(row.step);
        EXPECT_EQ(data.stages, (std::vector {u"Sign in"_s, u"Access"_s, u"Shortcuts"_s}));
        EXPECT_EQ(data.current, row.stage) << rawValue(row.step).toStdString();
        EXPECT_DOUBLE_EQ(data.fraction, row.fraction) << rawValue(row.step).toStdString();
    }
    OnboardingGraph graph;
    ShownOnboarding shown(graph);
    shown.model().setStep(OnboardingStep::microphone);
    EXPECT_EQ(shown.flow().header()->data().current, 1);
    EXPECT_DOUBLE_EQ(shown.flow().header()->data().fraction, 0.3);
}

TEST(OnboardingFlowTest, SigningInMovesOnFromTheRightAndSigningOutReturnsFromTheLeft)
{
    OnboardingGraph graph({.signedIn = false});
    ShownOnboarding shown(graph);
    ASSERT_EQ(shown.model().step(), OnboardingStep::signIn);
    ASSERT_NE(qobject_cast<SignInScreen*>(shown.flow().page()), nullptr);

    graph.setSignedIn(true);
    EXPECT_EQ(shown.model().step(), OnboardingStep::permissions);
    EXPECT_EQ(shown.flow().page()->objectName(), u"permissions"_s);
    EXPECT_EQ(shown.flow().insertionOffset(), StepTransition::slideDistance);
    EXPECT_EQ(shown.flow().page()->x(), int(StepTransition::slideDistance)); // on its way in
    EXPECT_EQ(shown.flow().removal().duration(), 120);

    shown.model().setStep(OnboardingStep::edit);
    graph.setSignedIn(false);
    EXPECT_EQ(shown.model().step(), OnboardingStep::signIn);
    EXPECT_EQ(shown.flow().insertionOffset(), -StepTransition::slideDistance);
    EXPECT_EQ(graph.settings().onboardingStep(), u"signIn"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.flow().insertion().state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(shown.flow().page()->geometry(), shown.flow().rect());
}

TEST(OnboardingFlowTest, UnderReduceMotionStepsOnlyFade)
{
    OnboardingGraph graph;
    ShownOnboarding shown(graph);
    setViewEnvironment(shown.view, {.reduceMotion = true});
    shown.model().setStep(OnboardingStep::microphone);
    EXPECT_EQ(shown.flow().insertionOffset(), 0);
    EXPECT_EQ(shown.flow().page()->x(), 0);
    EXPECT_EQ(shown.flow().insertion().duration(), 180);
}

TEST(OnboardingFlowTest, PollsThePermissionsOnlyWhileShown)
{
    OnboardingGraph graph;
    {
        ShownOnboarding shown(graph);
        EXPECT_TRUE(graph.permissions().isPolling());
        shown.view.hide();
        EXPECT_FALSE(graph.permissions().isPolling());
        shown.view.show();
        EXPECT_TRUE(graph.permissions().isPolling());
    }
    EXPECT_FALSE(graph.permissions().isPolling());
}

} // namespace
} // namespace ondrila
