#include "ui/account/sign_in_buttons.h"

#include "ui/account/provider_sign_in_button.h"
#include "ui/account/sign_in_column.h"
#include "ui/account/symbol_note.h"
#include "ui/account/waiting_for_browser.h"
#include "ui/design/text_label.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Line = SignInStatusLine;

constexpr auto google = SignInProvider::google;
constexpr auto apple = SignInProvider::apple;

TEST(SignInLayoutTest, FollowsTheAccountModel)
{
    struct Row {
        const char* name;
        SignInState state;
        SignInLayout layout;
    };
    const Row rows[] = {
        {"signed out", {}, {true, true, std::nullopt, Line::note, true}},
        {"not configured, with an error", {false, std::nullopt, false, u"Boom"_s}, {false, false, std::nullopt, Line::none, true}},
        {"google pending", {true, google, false, std::nullopt}, {true, false, google, Line::waiting, true}},
        {"completing", {true, google, true, std::nullopt}, {true, false, google, Line::waiting, false}},
        {"error while pending", {true, apple, false, u"Boom"_s}, {true, false, apple, Line::error, true}},
        {"error, nothing pending", {true, std::nullopt, false, u"Boom"_s}, {true, true, std::nullopt, Line::error, true}},
        {"working without a provider", {true, std::nullopt, true, std::nullopt}, {true, false, std::nullopt, Line::note, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(signInLayout(row.state), row.layout) << row.name;
}

// The buttons, following a state as the screen hands it over, with every call recorded.
class SignInButtonsTest : public testing::Test {
protected:
    SignInButtonsTest()
        : buttons({{}, u"ondrila.test"_s},
                  {.signIn = [this](SignInProvider provider) { calls << u"signIn "_s + toText(provider); },
                   .reopen = [this] { calls << u"reopen"_s; },
                   .cancel = [this] { calls << u"cancel"_s; }},
                  SignInColumn::maxWidth)
    {
        buttons.resize(360, 300);
        buttons.show();
    }

    void set(SignInState state) { buttons.setData({std::move(state), u"ondrila.test"_s}); }
    bool enabled(SignInProvider provider) const { return buttons.button(provider)->isEnabled(); }
    bool loading(SignInProvider provider) const { return buttons.button(provider)->data().isLoading; }

    QStringList calls;
    SignInButtons buttons;
};

TEST_F(SignInButtonsTest, SignedOutOffersBothProvidersAndNamesTheSite)
{
    EXPECT_EQ(buttons.statusLine(), buttons.note());
    EXPECT_EQ(buttons.note()->text(), u"Signing in opens ondrila.test in your browser."_s);
    EXPECT_TRUE(enabled(apple));
    EXPECT_TRUE(enabled(google));
    QTest::mouseClick(buttons.button(google), Qt::LeftButton, {}, buttons.button(google)->capsuleRect().center());
    QTest::mouseClick(buttons.button(apple), Qt::LeftButton, {}, buttons.button(apple)->capsuleRect().center());
    EXPECT_EQ(calls, (QStringList {u"signIn google"_s, u"signIn apple"_s}));
}

TEST_F(SignInButtonsTest, AnUnconfiguredBuildShowsOnlyItsMessageEvenWithAnError)
{
    set({.configured = false, .errorMessage = u"Boom"_s});
    EXPECT_TRUE(buttons.providers()->isHidden());
    EXPECT_FALSE(buttons.configurationMessage()->isHidden());
    EXPECT_EQ(buttons.configurationMessage()->text(),
              u"This build isn't connected to a Ondrila account server yet. Add your Supabase project URL and "
              "publishable key to the build configuration (cmake/BuildConfig.cmake), then rebuild."_s);
    EXPECT_EQ(buttons.statusLine(), nullptr);
}

TEST_F(SignInButtonsTest, APendingSignInSpinsItsProviderDisablesBothAndSaysWhatToDo)
{
    set({.waitingFor = google});
    EXPECT_TRUE(loading(google));
    EXPECT_FALSE(loading(apple));
    EXPECT_FALSE(enabled(google));
    EXPECT_FALSE(enabled(apple));
    ASSERT_EQ(buttons.statusLine(), buttons.waiting());
    EXPECT_EQ(buttons.waiting()->text(),
              u"Finish signing in with Google in your browser, then choose Open the desktop app."_s);
    EXPECT_TRUE(buttons.waiting()->reopenButton()->isEnabled());
    buttons.waiting()->reopenButton()->click();
    buttons.waiting()->cancelButton()->click();
    EXPECT_EQ(calls, (QStringList {u"reopen"_s, u"cancel"_s}));

    // A click on a disabled provider does nothing.
    QTest::mouseClick(buttons.button(apple), Qt::LeftButton, {}, buttons.button(apple)->capsuleRect().center());
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(SignInButtonsTest, CompletingTheSignInDisablesTheWaitingActions)
{
    set({.waitingFor = apple, .isWorking = true});
    ASSERT_EQ(buttons.statusLine(), buttons.waiting());
    EXPECT_EQ(buttons.waiting()->text(), u"Signing you in…"_s);
    EXPECT_FALSE(buttons.waiting()->reopenButton()->isEnabled());
    EXPECT_FALSE(buttons.waiting()->cancelButton()->isEnabled());
}

TEST_F(SignInButtonsTest, AnErrorReplacesTheWaitingViewAndShowsItsTextAsItStands)
{
    set({.waitingFor = google, .errorMessage = u"<b>Refused</b> & gone"_s});
    ASSERT_EQ(buttons.statusLine(), buttons.errorLabel());
    EXPECT_EQ(buttons.errorLabel()->text(), u"<b>Refused</b> & gone"_s);
    for (const QLabel* label : buttons.errorLabel()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    EXPECT_TRUE(buttons.waiting()->isHidden());
    EXPECT_FALSE(enabled(google));
    EXPECT_FALSE(enabled(apple));

    // The wait ends: the error stays and the providers work again.
    set({.errorMessage = u"<b>Refused</b> & gone"_s});
    EXPECT_TRUE(enabled(google));
    EXPECT_TRUE(enabled(apple));
    EXPECT_FALSE(loading(google));
}

TEST_F(SignInButtonsTest, CancellingBringsBackTheNoteAndTheProviders)
{
    set({.waitingFor = google});
    set({});
    EXPECT_EQ(buttons.statusLine(), buttons.note());
    EXPECT_TRUE(enabled(google));
    EXPECT_TRUE(enabled(apple));
    EXPECT_FALSE(loading(google));
}

TEST(SignInColumnTest, TheGreetingDependsOnlyOnWhereTheScreenShows)
{
    SignInColumn column({true, {}}, {});
    EXPECT_EQ(column.title(), u"Welcome back"_s);
    column.setData({false, {}});
    EXPECT_EQ(column.title(), u"Welcome to Ondrila"_s);
    EXPECT_LE(column.maximumWidth(), 360);
}

} // namespace
} // namespace ondrila
