#include "app/account/sign_in_screen.h"

#include "app/account/insert_demo.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "app/shell/main_window.h"
#include "app/shell/main_window_views.h"
#include "core/auth/auth_model.h"
#include "core/auth/auth_session.h"
#include "tests/app/shell/fake_app_platform.h"
#include "tests/core/async/task_wait.h"
#include "ui/account/provider_sign_in_button.h"
#include "ui/account/sign_in_column.h"
#include "ui/account/symbol_note.h"
#include "ui/account/waiting_for_browser.h"
#include "ui/design/text_label.h"

#include <QDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The program's own main window over a graph of fakes, signed in or not.
class SignInScreenTest : public testing::Test {
protected:
    std::unique_ptr<AppEnvironment> makeEnvironment(bool signedIn, bool configured = true)
    {
        std::unique_ptr<AppPlatform> platform = fakes.make();
        if (signedIn) {
            const AuthSession session {u"a1"_s, u"r1"_s, AuthTime::now().plusSeconds(3600),
                                       AuthUser {u"user-1"_s, u"ada@ondrila.test"_s}};
            platform->secureStore->write(session.toJson(), u"session"_s);
        }
        auto environment = std::make_unique<AppEnvironment>(test::FakeAppPlatform::config(configured), std::move(platform));
        environment->settings().setHasCompletedOnboarding(true);
        environment->openMainWindow = [] {};
        return environment;
    }

    FakeUrlOpener& opener(AppEnvironment& environment)
    {
        return static_cast<FakeUrlOpener&>(*environment.platform().urlOpener);
    }

    test::FakeAppPlatform fakes;
};

TEST_F(SignInScreenTest, TheMainWindowShowsItWhenSignedOutAndTheSplitViewWhenSignedIn)
{
    {
        auto environment = makeEnvironment(false);
        MainWindow window(*environment, mainWindowViews());
        auto* screen = qobject_cast<SignInScreen*>(window.contentWidget());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->column()->title(), u"Welcome back"_s);
        EXPECT_GE(window.minimumSize().width(), 900);
        EXPECT_GE(window.minimumSize().height(), 620);
    }
    auto environment = makeEnvironment(true);
    MainWindow window(*environment, mainWindowViews());
    EXPECT_EQ(window.content(), MainWindowContent::splitView);
    EXPECT_EQ(qobject_cast<SignInScreen*>(window.contentWidget()), nullptr);
}

TEST_F(SignInScreenTest, EachProviderStartsTheBrowserSignInAndTheScreenFollowsIt)
{
    for (const SignInProvider provider : allSignInProviders()) {
        SCOPED_TRACE(toText(provider).toStdString());
        auto environment = makeEnvironment(false);
        environment->auth().start();
        SignInScreen screen(*environment, true);
        screen.resize(1120, 760);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        ProviderSignInButton* button = screen.buttons()->button(provider);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->capsuleRect().center());

        ASSERT_EQ(opener(*environment).opened.size(), 1);
        EXPECT_EQ(QUrlQuery(opener(*environment).opened.front()).queryItemValue(u"provider"_s), toText(provider));
        EXPECT_EQ(environment->auth().waitingFor(), provider);
        EXPECT_TRUE(button->data().isLoading);
        EXPECT_FALSE(button->isEnabled());
        ASSERT_EQ(screen.buttons()->statusLine(), screen.buttons()->waiting());

        screen.buttons()->waiting()->reopenButton()->click();
        EXPECT_EQ(opener(*environment).opened.size(), 2);
        screen.buttons()->waiting()->cancelButton()->click();
        EXPECT_EQ(environment->auth().waitingFor(), std::nullopt);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(screen.buttons()->statusLine(), screen.buttons()->note());
    }
}

TEST_F(SignInScreenTest, ABuildWithoutAnAccountServerOffersNoSignIn)
{
    auto environment = makeEnvironment(false, false);
    SignInScreen screen(*environment, true);
    EXPECT_TRUE(screen.buttons()->providers()->isHidden());
    EXPECT_FALSE(screen.buttons()->configurationMessage()->isHidden());
}

TEST_F(SignInScreenTest, ARefusedHandoffShowsItsErrorAndTheProvidersWorkAgain)
{
    auto environment = makeEnvironment(false);
    environment->auth().start();
    SignInScreen screen(*environment, true);
    screen.buttons()->button(SignInProvider::google)->click();
    ASSERT_EQ(environment->auth().waitingFor(), SignInProvider::google);
    const QString state = QUrlQuery(opener(*environment).opened.front()).queryItemValue(u"state"_s);

    const QCoro::Task<void> handoff = environment->auth().handleHandoff(
        u"ondrila://auth/handoff?error=access_denied&error_description=User+cancelled+the+sign-in&state="_s + state);
    ASSERT_TRUE(test::finishes(handoff));
    EXPECT_EQ(screen.buttons()->statusLine(), screen.buttons()->errorLabel());
    EXPECT_TRUE(screen.buttons()->button(SignInProvider::google)->isEnabled());
    EXPECT_TRUE(screen.buttons()->button(SignInProvider::apple)->isEnabled());
    EXPECT_FALSE(screen.buttons()->button(SignInProvider::google)->data().isLoading);
}

TEST_F(SignInScreenTest, SaysWhereTheDesktopOpensTheProgramsLinksWithAnotherProgram)
{
    auto environment = makeEnvironment(false);
    SignInScreen before(*environment, true); // the window may show it before the program starts
    EXPECT_TRUE(before.buttons()->linksNote()->isHidden());

    fakes.urlSchemeHandler->outcome.opensElsewhere =
        UrlSchemeHandler::OpensElsewhere {u"Web Browser"_s, QDir::homePath() + u"/.config/gnome-mimeapps.list"_s};
    environment->start();
    const QString said = u"Links back to Ondrila open Web Browser, as ~/.config/gnome-mimeapps.list sets, so signing in "
                         "can't return here. Remove that setting, then restart Ondrila."_s;
    EXPECT_FALSE(before.buttons()->linksNote()->isHidden());
    EXPECT_EQ(before.buttons()->linksNote()->text(), said);
    SignInScreen after(*environment, false);
    EXPECT_FALSE(after.buttons()->linksNote()->isHidden());
    EXPECT_EQ(after.buttons()->linksNote()->text(), said);
}

} // namespace
} // namespace ondrila
