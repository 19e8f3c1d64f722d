#include "tests/e2e/e2e_test.h"

#include "app/onboarding/practice_texts.h"
#include "tests/e2e/accessible_tree.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace ondrila::e2e {
namespace {

const QString continueTitle = QStringLiteral("Continue");
const QString accessibility = QStringLiteral("Accessibility");
const QString reply = QStringLiteral("Your reply…");
const QString note = QStringLiteral("Note");
const QString strip = QStringLiteral("Recording HUD");
const QString fixed = QStringLiteral("Fixed");

// The onboarding as the user walks it, each step's screen saved in build/e2e-output/onboarding/.
class OnboardingTest : public EndToEndTest {
protected:
    // The step the program saved last; empty when none is saved.
    QString savedStep() const
    {
        QFile file(desktop.program.settingsPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("onboardingStep")).toString();
    }

    bool completedOnboarding() const
    {
        QFile file(desktop.program.settingsPath());
        return file.open(QIODevice::ReadOnly)
            && QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("hasCompletedOnboarding")).toBool();
    }

    ::testing::AssertionResult reaches(const QString& step)
    {
        if (!QTest::qWaitFor([&] { return savedStep() == step; }, EndToEndDesktop::patienceMs))
            return ::testing::AssertionFailure() << "the onboarding is on \"" << savedStep().toStdString() << "\", not on \""
                                                 << step.toStdString() << "\"";
        QTest::qWait(300); // the page's entrance ends
        desktop.screenshot(QStringLiteral("onboarding/") + step + (accessOnly ? QStringLiteral("-access-only") : QString()));
        return ::testing::AssertionSuccess();
    }

    // Clicks Continue once it takes input.
    ::testing::AssertionResult goOn()
    {
        if (!QTest::qWaitFor([&] { return desktop.isEnabled(continueTitle); }, EndToEndDesktop::patienceMs))
            return ::testing::AssertionFailure() << "Continue stays disabled";
        if (!desktop.click(continueTitle))
            return ::testing::AssertionFailure() << "no Continue";
        return ::testing::AssertionSuccess();
    }

    // Whether the element named `name` inside the one named `within` shows.
    bool showsWithin(const QString& name, const QString& within)
    {
        return QTest::qWaitFor(
            [&] {
                const AccessibleTree tree(desktop.program.pid());
                const std::optional<QRect> outer = tree.find(within);
                for (const QRect& rect : outer ? tree.findAll(name) : QList<QRect>()) {
                    if (outer->contains(rect.center()))
                        return true;
                }
                return false;
            },
            EndToEndDesktop::patienceMs);
    }

    // Permissions: "Allow" on Accessibility ticks it.
    void allowAccessibility()
    {
        ASSERT_TRUE(reaches(QStringLiteral("permissions")));
        ASSERT_FALSE(desktop.isEnabled(continueTitle)) << "Continue without Accessibility";
        ASSERT_TRUE(desktop.click(QStringLiteral("Allow"), accessibility));
        ASSERT_TRUE(showsWithin(QStringLiteral("Allowed"), accessibility)) << "Accessibility is not ticked";
        ASSERT_TRUE(goOn());
    }

    // Microphone: the tone is heard.
    void hearTheMicrophone()
    {
        ASSERT_TRUE(reaches(QStringLiteral("microphone")));
        ASSERT_TRUE(desktop.speak());
        ASSERT_TRUE(desktop.waitForText(QStringLiteral("We can hear you."), EndToEndDesktop::patienceMs)) << "the tone was not heard";
        ASSERT_TRUE(goOn());
    }

    // A key step: the shortcut ticks its test, starting no session and mapping no panel.
    void testTheKey(const QString& step, EndToEndDesktop::TimePoint (EndToEndDesktop::*press)())
    {
        ASSERT_TRUE(reaches(step));
        const qsizetype before = desktop.history().size();
        const auto down = (desktop.*press)();
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop.isEnabled(continueTitle); }, EndToEndDesktop::patienceMs)) << "the press was not seen";
        EXPECT_FALSE(desktop.waitForPanel(down, 500)) << "a panel came up";
        EXPECT_EQ(desktop.history().size(), before) << "a session ran";
        desktop.screenshot(QStringLiteral("onboarding/") + step + QStringLiteral("-tested"));
        ASSERT_TRUE(goOn());
    }

    // Dictate practice: the server's clean text lands in the reply, with no floating HUD.
    void dictateTheReply()
    {
        ASSERT_TRUE(reaches(QStringLiteral("dictate")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return AccessibleTree(desktop.program.pid()).isFocused(reply); }, EndToEndDesktop::patienceMs))
            << "the reply has no focus";
        const auto down = desktop.pressDictate();
        ASSERT_TRUE(desktop.waitForText(QStringLiteral("Dictating"))) << "no HUD in the page";
        desktop.screenshot(QStringLiteral("onboarding/dictate-listening"));
        ASSERT_TRUE(desktop.speak());
        desktop.pressDictate();
        ASSERT_TRUE(desktop.waitForText(QStringLiteral("and then some."), EndToEndDesktop::patienceMs)) << "nothing landed in the reply";
        ASSERT_TRUE(desktop.waitForText(QStringLiteral("Dropped the ums and uhs")));
        EXPECT_TRUE(desktop.waitForText(QStringLiteral("Kept only what you settled on"), 0));
        EXPECT_TRUE(desktop.waitForText(QStringLiteral("Added the punctuation"), 0));
        EXPECT_FALSE(desktop.waitForPanel(down, 0)) << "a floating HUD mapped";
        desktop.screenshot(QStringLiteral("onboarding/dictate-done"));
        ASSERT_TRUE(goOn());
    }

    // Edit practice: Fix grammar, then Insert, replaces the note.
    void fixTheNote()
    {
        ASSERT_TRUE(reaches(QStringLiteral("edit")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return AccessibleTree(desktop.program.pid()).isFocused(note); }, EndToEndDesktop::patienceMs))
            << "the note has no focus";
        const auto down = desktop.pressEdit();
        ASSERT_TRUE(desktop.waitForPanel(down)) << "no Quick Actions";
        ASSERT_TRUE(desktop.click(QStringLiteral("Fix grammar")));
        ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Insert"), EndToEndDesktop::patienceMs)) << "no result card";
        desktop.screenshot(QStringLiteral("onboarding/edit-result-card"));
        ASSERT_TRUE(desktop.click(QStringLiteral("Insert")));
        ASSERT_TRUE(desktop.waitForText(fixed, EndToEndDesktop::patienceMs)) << "the note was not fixed";
        EXPECT_TRUE(desktop.waitForShowing(QStringLiteral("Try again"), 0));
        desktop.screenshot(QStringLiteral("onboarding/edit-done"));
        ASSERT_TRUE(goOn());
    }

    // Ask practice: the answer card opens over the page's HUD strip; Escape closes it.
    void askTheQuestion()
    {
        ASSERT_TRUE(reaches(QStringLiteral("ask")));
        desktop.server.setAnswerChunks({"The answer ", "is 42."});
        const auto down = desktop.pressAsk();
        ASSERT_TRUE(desktop.waitForText(QStringLiteral("Ask Ondrila"))) << "no HUD in the page";
        ASSERT_TRUE(desktop.speak());
        desktop.pressDictate();
        const std::optional<PanelWatch::Change> card = desktop.waitForPanel(down, EndToEndDesktop::patienceMs);
        ASSERT_TRUE(card) << "no answer card";
        ASSERT_TRUE(desktop.waitForText(QStringLiteral("The answer is 42."), EndToEndDesktop::patienceMs));
        desktop.screenshot(QStringLiteral("onboarding/ask-answer-card"));
        const std::optional<QRect> hud = AccessibleTree(desktop.program.pid()).find(strip);
        const std::optional<QRect> frame = desktop.panels.frameOf(card->window);
        ASSERT_TRUE(hud && frame);
        constexpr int panelMargin = 28;
        const QRect content = frame->marginsRemoved(QMargins(panelMargin, panelMargin, panelMargin, panelMargin));
        EXPECT_NEAR(content.center().x(), hud->center().x(), 2) << "the card is not centred on the strip";
        EXPECT_NEAR(content.bottom(), hud->bottom(), 2) << "the card's bottom is not the strip's";

        desktop.pressEscape();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.waitForShowing(QStringLiteral("The answer is 42."), 0); }, EndToEndDesktop::patienceMs))
            << "Escape left the card open";
        ASSERT_TRUE(desktop.waitForText(QStringLiteral("That's Ask. Copy the answer, or press Esc to close it.")));
        desktop.screenshot(QStringLiteral("onboarding/ask-done"));
        ASSERT_TRUE(goOn());
    }

    void showsHome()
    {
        ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Quick Actions"), EndToEndDesktop::patienceMs)) << "Home did not show";
        EXPECT_TRUE(desktop.isSelected(QStringLiteral("Home")));
        EXPECT_FALSE(desktop.waitForShowing(continueTitle, 0)) << "the onboarding is still there";
    }

    void restart()
    {
        QString why;
        ASSERT_TRUE(desktop.restart(why)) << why.toStdString();
    }

    bool accessOnly = false;
};

// A new user: signed out, no settings, the desktop's accessibility off.
class FirstStartTest : public OnboardingTest {
protected:
    void SetUp() override
    {
        desktop.signedIn = false;
        desktop.accessibility = false;
        desktop.browserSteps = QStringList {QStringLiteral("continue")};
        EndToEndTest::SetUp();
    }
};

TEST_F(FirstStartTest, ANewUserWalksEveryStepToHomeAndALostPermissionBringsBackOnlyTheAccessSteps)
{
    ASSERT_TRUE(desktop.waitForText(QStringLiteral("Welcome to Ondrila"), EndToEndDesktop::patienceMs)) << "the onboarding did not open";
    ASSERT_TRUE(reaches(QStringLiteral("signIn")));
    ASSERT_TRUE(desktop.click(QStringLiteral("Continue with Google")));
    ASSERT_NO_FATAL_FAILURE(allowAccessibility());
    ASSERT_NO_FATAL_FAILURE(hearTheMicrophone());
    ASSERT_NO_FATAL_FAILURE(testTheKey(QStringLiteral("dictateKey"), &EndToEndDesktop::pressDictate));
    ASSERT_NO_FATAL_FAILURE(dictateTheReply());
    ASSERT_NO_FATAL_FAILURE(testTheKey(QStringLiteral("editKey"), &EndToEndDesktop::pressEdit));
    ASSERT_NO_FATAL_FAILURE(fixTheNote());
    ASSERT_NO_FATAL_FAILURE(testTheKey(QStringLiteral("askKey"), &EndToEndDesktop::pressAsk));
    ASSERT_NO_FATAL_FAILURE(askTheQuestion());
    ASSERT_TRUE(reaches(QStringLiteral("done")));
    ASSERT_TRUE(desktop.click(QStringLiteral("Start using Ondrila")));
    ASSERT_NO_FATAL_FAILURE(showsHome());
    EXPECT_TRUE(QTest::qWaitFor([&] { return completedOnboarding() && savedStep().isEmpty(); }, EndToEndDesktop::patienceMs));
    desktop.screenshot(QStringLiteral("onboarding/home"));
    // The new account's History holds what the walk did, and nothing else.
    QStringList recorded;
    for (const QJsonObject& entry : desktop.history())
        recorded.append(entry.value(QStringLiteral("kind")).toString() + QStringLiteral(": ") + entry.value(QStringLiteral("output")).toString());
    EXPECT_EQ(recorded, QStringList({QStringLiteral("ask: The answer is 42."),
                                     QStringLiteral("edit: ") + PracticeTexts::note() + QStringLiteral(" [fix-grammar]"),
                                     QStringLiteral("dictate: and then some.")}));

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(showsHome());

    // Accessibility lost: after the sign-in is restored, only the access steps come back.
    ASSERT_TRUE(EndToEndDesktop::setAccessibility(false));
    ASSERT_NO_FATAL_FAILURE(restart());
    accessOnly = true;
    ASSERT_NO_FATAL_FAILURE(allowAccessibility());
    ASSERT_TRUE(reaches(QStringLiteral("microphone")));
    ASSERT_TRUE(goOn());
    ASSERT_NO_FATAL_FAILURE(showsHome());
    EXPECT_TRUE(completedOnboarding());
}

// Signed in, the desktop's accessibility on, no settings yet.
class ResumeTest : public OnboardingTest {
protected:
    void SetUp() override
    {
        desktop.accessibility = true;
        EndToEndTest::SetUp();
    }
};

TEST_F(ResumeTest, QuitOnTheEditKeyStepReopensThere)
{
    ASSERT_TRUE(reaches(QStringLiteral("permissions")));
    ASSERT_TRUE(goOn());
    ASSERT_TRUE(reaches(QStringLiteral("microphone")));
    ASSERT_TRUE(goOn());
    ASSERT_NO_FATAL_FAILURE(testTheKey(QStringLiteral("dictateKey"), &EndToEndDesktop::pressDictate));
    ASSERT_NO_FATAL_FAILURE(dictateTheReply());
    ASSERT_TRUE(reaches(QStringLiteral("editKey")));

    desktop.input.press("Control_L");
    desktop.input.tap("q");
    desktop.input.release("Control_L");
    ASSERT_TRUE(desktop.program.waitForExit()) << "Ctrl+Q did not end the program";
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(reaches(QStringLiteral("editKey")));
    ASSERT_NO_FATAL_FAILURE(testTheKey(QStringLiteral("editKey"), &EndToEndDesktop::pressEdit));
    EXPECT_TRUE(reaches(QStringLiteral("edit")));
}

} // namespace
} // namespace ondrila::e2e
