#include "tests/e2e/e2e_test.h"

#include "platform/secrets/keychain/keychain_store.h"
#include "tests/core/auth/auth_test_support.h"
#include "tests/e2e/accessible_tree.h"
#include "tests/support/spin_until.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

namespace ondrila::e2e {
namespace {

const QString google = QStringLiteral("Continue with Google");
const QString apple = QStringLiteral("Continue with Apple");

// A new user: the first run marked done, nobody signed in, and the test browser as the desktop's
// browser, which follows the sign-in page's "Open the desktop app" link and hands it to the
// desktop, whose handler of the program's links is the entry the program wrote at launch.
class SignInTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        desktop.signedIn = false;
        desktop.browserSteps = QStringList {QStringLiteral("continue")};
        EndToEndTest::SetUp();
    }

    // The sign-in pages the browser was sent to.
    QList<QUrl> signInPages() const
    {
        QList<QUrl> pages;
        for (const QString& visit : desktop.browserVisits()) {
            const QUrl url(visit);
            if (url.path() == u"/login")
                pages.append(url);
        }
        return pages;
    }
};

bool keyringHoldsASession()
{
    KeychainStore keyring(QStringLiteral("com.ondrila.app.auth"));
    const auto answer = QCoro::waitFor(test::capture(keyring.read(QStringLiteral("session"))));
    return answer.value && answer.value->has_value();
}

TEST_F(SignInTest, ContinueWithGoogleSignsInThroughTheBrowser)
{
    ASSERT_TRUE(desktop.waitForText(QStringLiteral("Welcome back"), EndToEndDesktop::patienceMs)) << "the sign-in screen did not show";
    ASSERT_TRUE(desktop.click(google));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !signInPages().isEmpty(); }, EndToEndDesktop::patienceMs)) << "the browser never opened";
    EXPECT_EQ(QUrlQuery(signInPages().front()).queryItemValue(QStringLiteral("provider")), QStringLiteral("google"));
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Quick Actions"), EndToEndDesktop::patienceMs))
        << "the window did not turn to the signed-in view";
    EXPECT_FALSE(desktop.waitForShowing(google, 200));
    EXPECT_TRUE(QTest::qWaitFor(keyringHoldsASession, 10000)) << "the keyring holds no session";
    desktop.screenshot(QStringLiteral("signed-in-through-the-browser"));
}

TEST_F(SignInTest, ARefusedSignInShowsItsErrorAndBothButtonsWorkAgain)
{
    desktop.server.state().refusesSignIn = true;
    ASSERT_TRUE(desktop.click(google, EndToEndDesktop::patienceMs));
    ASSERT_TRUE(desktop.waitForText(QStringLiteral("User cancelled the sign-in"), EndToEndDesktop::patienceMs)) << "no error showed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.isEnabled(google) && desktop.isEnabled(apple); }, EndToEndDesktop::patienceMs));
    desktop.screenshot(QStringLiteral("sign-in-refused"));

    desktop.server.state().refusesSignIn = false;
    ASSERT_TRUE(desktop.click(apple));
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Quick Actions"), EndToEndDesktop::patienceMs)) << "the second try did not sign in";
    ASSERT_EQ(signInPages().size(), 2);
    EXPECT_EQ(QUrlQuery(signInPages().back()).queryItemValue(QStringLiteral("provider")), QStringLiteral("apple"));
}

// The same user, whose browser only shows the sign-in page: the program quits before the user
// follows "Open the desktop app" there, and the desktop starts it again for the link.
class SignInAfterQuitTest : public SignInTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        desktop.signedIn = false;
        desktop.browserSteps = QStringList();
        EndToEndTest::SetUp();
    }
};

TEST_F(SignInAfterQuitTest, TheLinkStartsTheProgramWhichSignsIn)
{
    ASSERT_TRUE(desktop.click(google, EndToEndDesktop::patienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !signInPages().isEmpty(); }, EndToEndDesktop::patienceMs)) << "the browser never opened";
    desktop.program.stop();
    ASSERT_TRUE(desktop.program.waitForExit());

    ASSERT_TRUE(desktop.openInTestBrowser(signInPages().front(), {QStringLiteral("continue")})) << desktop.browserVisits().join(u'\n').toStdString();
    qint64 started = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (started = desktop.programStartedForALink()) != 0; }, EndToEndDesktop::patienceMs))
        << "the desktop started no program for the link";
    EXPECT_TRUE(test::spinUntil([&] { return AccessibleTree(started).find(QStringLiteral("Quick Actions")).has_value(); },
                                EndToEndDesktop::patienceMs))
        << "the program the link started did not turn to the signed-in view";
    EXPECT_TRUE(QTest::qWaitFor(keyringHoldsASession, 10000)) << "the keyring holds no session";
}

// A new user whose desktop's browser is Debian's Chromium: the sign-in page's return reaches the
// program as any link of its scheme does, through xdg-open and the entry the program wrote.
class ChromiumSignInTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        desktop.signedIn = false;
        desktop.chromiumBrowser = true;
        EndToEndTest::SetUp();
    }
};

TEST_F(ChromiumSignInTest, ThePagesReturnReachesTheProgramThroughTheDesktop)
{
    EXPECT_EQ(desktop.desktopDefault(QStringLiteral("x-scheme-handler/ondrila")).toStdString(), "ondrila-url-handler.desktop");
    ASSERT_TRUE(desktop.click(google, EndToEndDesktop::patienceMs));
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Quick Actions"), EndToEndDesktop::chromiumPatienceMs))
        << "the window did not turn to the signed-in view";
    EXPECT_TRUE(desktop.program.log().contains(QStringLiteral("Sign-in handoff received")));
    EXPECT_TRUE(QTest::qWaitFor(keyringHoldsASession, 10000)) << "the keyring holds no session";
    desktop.screenshot(QStringLiteral("signed-in-through-chromium"));
}

// A new user whose own files of the desktop's defaults are in place before the program's first
// launch: the desktop starts once they are written.
class UsersDefaultsTest : public EndToEndTest {
protected:
    void SetUp() override
    {
        desktop.onboardingDone = true;
        desktop.signedIn = false;
    }

    void startDesktop() { EndToEndTest::SetUp(); }

    static bool write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(UsersDefaultsTest, ALongMimeappsListKeepsEveryByte)
{
    const QString path = desktop.program.configHome() + QStringLiteral("/mimeapps.list");
    QByteArray tail = "\n[Added Associations]\n";
    for (int i = 0; tail.size() < 300 * 1024; ++i)
        tail += "application/x-type-" + QByteArray::number(i) + "=editor-" + QByteArray::number(i) + ".desktop;\n";
    const QByteArray head = "[Default Applications]\ntext/html=browser.desktop\n";
    ASSERT_TRUE(write(path, head + tail));
    ASSERT_NO_FATAL_FAILURE(startDesktop());

    const QByteArray expected = head + "x-scheme-handler/ondrila=ondrila-url-handler.desktop;\n" + tail;
    const QByteArray after = read(path);
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected);
    EXPECT_EQ(desktop.desktopDefault(QStringLiteral("x-scheme-handler/ondrila")).toStdString(), "ondrila-url-handler.desktop");
}

TEST_F(UsersDefaultsTest, GnomesListNamingAnotherProgramIsSaidOnTheSignInScreen)
{
    const QString list = desktop.program.configHome() + QStringLiteral("/gnome-mimeapps.list");
    const QByteArray named = "[Default Applications]\nx-scheme-handler/ondrila=web-browser.desktop;\n";
    ASSERT_TRUE(write(desktop.program.dataHome() + QStringLiteral("/applications/web-browser.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Web Browser\nExec=true %u\n"
                      "MimeType=x-scheme-handler/ondrila;\n"));
    ASSERT_TRUE(write(list, named));
    desktop.program.extraEnvironment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    ASSERT_NO_FATAL_FAILURE(startDesktop());

    ASSERT_TRUE(desktop.waitForText(QStringLiteral("Welcome back"))) << "the sign-in screen did not show";
    EXPECT_TRUE(desktop.waitForText(QStringLiteral("Links back to Ondrila open Web Browser, as ~/.config/gnome-mimeapps.list "
                                                   "sets, so signing in can't return here. Remove that setting, then restart "
                                                   "Ondrila.")))
        << "the user was not told";
    desktop.screenshot(QStringLiteral("sign-in-links-open-elsewhere"));
    EXPECT_EQ(desktop.desktopDefault(QStringLiteral("x-scheme-handler/ondrila")).toStdString(), "web-browser.desktop");
    EXPECT_EQ(read(list), named);
}

} // namespace
} // namespace ondrila::e2e
