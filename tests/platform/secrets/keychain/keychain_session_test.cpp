#include "platform/secrets/keychain/keychain_store.h"

#include "core/auth/supabase_session.h"
#include "tests/core/audio/log_capture.h"
#include "tests/core/auth/auth_test_support.h"
#include "tests/platform/secrets/keychain/private_keyring.h"
#include "tests/platform/secrets/keychain/refusing_secret_service.h"
#include "tests/support/gui_thread_ticker.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString kSessionService = u"com.ondrila.app.auth"_s;
const AuthConfig kConfig = test::kAuthConfig;
const AuthUser kUser = test::kAuthUser;

// What the keyring itself holds under "session", nullopt also while it does not answer.
std::optional<AuthSession> keyringSession()
{
    KeychainStore fresh(kSessionService);
    const test::Result<std::optional<QByteArray>> answer = QCoro::waitFor(test::capture(fresh.read(u"session"_s)));
    if (!answer.value || !*answer.value)
        return std::nullopt;
    return AuthSession::fromJson(**answer.value);
}

std::unique_ptr<SupabaseSession> launchSession(std::shared_ptr<test::FakeHttpTransport> http)
{
    auto session = std::make_unique<SupabaseSession>(kConfig, std::make_shared<KeychainStore>(kSessionService), http, false,
                                                     &AuthTime::now, &sleepFor, SupabaseSession::Restore::inBackground);
    EXPECT_FALSE(test::resultOf(session->restore()).error);
    return session;
}

// Child: signed in with a session about to expire, it refreshes twice while the keyring daemon is
// stopped for 5 s.
TEST(KeychainSessionChild, RefreshesWhileTheKeyringIsStopped)
{
    const qint64 keyring = qEnvironmentVariableIntValue("ONDRILA_STALLED_KEYRING_PID");
    if (keyring == 0)
        GTEST_SKIP() << "runs as a child process only";
    {
        KeychainStore store(kSessionService);
        store.write(AuthSession {u"a1"_s, u"r1"_s, AuthTime::now().plusSeconds(30), kUser}.toJson(), u"session"_s);
    } // landed
    auto http = std::make_shared<test::FakeHttpTransport>();
    http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600, kUser.id, kUser.email)},
                     {.body = test::tokenBody(u"a3"_s, u"r3"_s, 3600, kUser.id, kUser.email)}};
    const std::unique_ptr<SupabaseSession> session = launchSession(http);
    ASSERT_EQ(session->state(), AuthState::signedIn(kUser));

    test::GuiThreadTicker ticker;
    ASSERT_EQ(::kill(pid_t(keyring), SIGSTOP), 0);
    bool resumed = false;
    QTimer::singleShot(5000, [&] { resumed = ::kill(pid_t(keyring), SIGCONT) == 0; });
    EXPECT_EQ(test::resultOf(session->accessToken(false)).value, u"a2"_s); // less than 60 s left: refreshed
    EXPECT_EQ(test::resultOf(session->accessToken(true)).value, u"a3"_s); // its write waits behind the first
    EXPECT_FALSE(resumed) << "the refreshes came after the stall";
    EXPECT_EQ(session->state(), AuthState::signedIn(kUser));
    ASSERT_TRUE(QTest::qWaitFor([&] { return resumed; }, 20'000));
    EXPECT_TRUE(QTest::qWaitFor([] { const auto held = keyringSession(); return held && held->refreshToken == u"r3"_s; }, 30'000))
        << "the latest session never reached the keyring";
    ticker.stop();
    EXPECT_GT(ticker.ticks(), 300);
    EXPECT_LT(ticker.longestGapMs(), test::GuiThreadTicker::busyMachineGap.count()) << "the GUI thread stood still";
    std::printf("longest gap between two ticks: %lld ms\n", static_cast<long long>(ticker.longestGapMs()));
    EXPECT_EQ(http->requests.size(), 2);
}

// Child: the program launched again; the variable holds the access token it should have.
TEST(KeychainSessionChild, ARelaunchIsStillSignedIn)
{
    const QString token = qEnvironmentVariable("ONDRILA_KEYRING_RELAUNCH");
    if (token.isEmpty())
        GTEST_SKIP() << "runs as a child process only";
    auto http = std::make_shared<test::FakeHttpTransport>();
    const std::unique_ptr<SupabaseSession> session = launchSession(http);
    EXPECT_EQ(session->restoredState(), AuthState::signedIn(kUser));
    EXPECT_EQ(test::resultOf(session->accessToken(false)).value, token);
    EXPECT_TRUE(http->requests.isEmpty());
}

TEST(KeychainSessionTest, ARefreshWhileTheKeyringStallsNeitherHoldsTheGuiThreadNorLosesTheTokens)
{
    test::PrivateKeyring keyring;
    ASSERT_FALSE(keyring.address().isEmpty()) << "needs dbus-daemon";
    ASSERT_TRUE(keyring.start()) << "needs gnome-keyring-daemon";
    const auto [refreshCode, refreshOutput] = keyring.runChild(u"KeychainSessionChild.RefreshesWhileTheKeyringIsStopped"_s,
                                                               u"ONDRILA_STALLED_KEYRING_PID"_s,
                                                               QString::number(keyring.pid()));
    EXPECT_EQ(refreshCode, 0) << refreshOutput.toStdString();
    EXPECT_TRUE(refreshOutput.contains("[  PASSED  ] 1 test")) << refreshOutput.toStdString();

    const auto [relaunchCode, relaunchOutput] = keyring.runChild(u"KeychainSessionChild.ARelaunchIsStillSignedIn"_s,
                                                                 u"ONDRILA_KEYRING_RELAUNCH"_s, u"a3"_s);
    EXPECT_EQ(relaunchCode, 0) << relaunchOutput.toStdString();
    EXPECT_TRUE(relaunchOutput.contains("[  PASSED  ] 1 test")) << relaunchOutput.toStdString();
}

// Child: a write while no Secret Service runs; it lands once one has taken its name.
TEST(KeychainSessionChild, AFailedWriteLandsWhenTheSecretServiceAppears)
{
    if (qEnvironmentVariableIsEmpty("ONDRILA_KEYRING_LATE"))
        GTEST_SKIP() << "runs as a child process only";
    const test::LogCapture log("com.ondrila.app.auth");
    KeychainStore store(kSessionService);
    store.write(AuthSession {u"a1"_s, u"r1"_s, AuthTime::now().plusSeconds(3600), kUser}.toJson(), u"session"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.lines().isEmpty(); }, 30'000));
    EXPECT_TRUE(log.lines().first().startsWith(u"warning: Couldn't save \"session\" in the keyring: "_s));
    std::printf("the write failed\n");
    std::fflush(stdout);
    EXPECT_TRUE(QTest::qWaitFor([] { return keyringSession().has_value(); }, 60'000));
}

TEST(KeychainSessionTest, AWriteThatFailedIsWrittenAgainWhenTheSecretServiceAppears)
{
    test::PrivateKeyring keyring;
    ASSERT_FALSE(keyring.address().isEmpty()) << "needs dbus-daemon";
    bool started = false;
    const auto [code, output] = keyring.runChild(u"KeychainSessionChild.AFailedWriteLandsWhenTheSecretServiceAppears"_s,
                                                 u"ONDRILA_KEYRING_LATE"_s, u"1"_s, [&](QProcess& child) {
                                                     if (QTest::qWaitFor([&] { return child.peek(1 << 20).contains("the write failed"); }, 60'000))
                                                         started = keyring.start();
                                                 });
    EXPECT_TRUE(started) << "needs gnome-keyring-daemon";
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Child: signed in with a session about to expire, it refreshes once, the keyring refuses to store
// the new session, and the child ends: as the store ends, or as the program ends (its store held
// for good).
TEST(KeychainSessionChild, EndsAfterTheKeyringRefusedTheRefreshedSession)
{
    const QString end = qEnvironmentVariable("ONDRILA_REFUSED_WRITE_END");
    if (end.isEmpty())
        GTEST_SKIP() << "runs as a child process only";
    {
        KeychainStore store(kSessionService);
        store.write(AuthSession {u"a1"_s, u"r1"_s, AuthTime::now().plusSeconds(30), kUser}.toJson(), u"session"_s);
    } // landed
    const test::LogCapture log("com.ondrila.app.auth");
    auto store = std::make_shared<KeychainStore>(kSessionService);
    {
        auto http = std::make_shared<test::FakeHttpTransport>();
        http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600, kUser.id, kUser.email)}};
        SupabaseSession session(kConfig, store, http, false, &AuthTime::now, &sleepFor, SupabaseSession::Restore::inBackground);
        ASSERT_FALSE(test::resultOf(session.restore()).error);
        EXPECT_EQ(test::resultOf(session.accessToken(false)).value, u"a2"_s);
        const auto refused = [&] {
            return !log.lines().filter(u"warning: Couldn't save \"session\" in the keyring: "_s).isEmpty();
        };
        ASSERT_TRUE(QTest::qWaitFor(refused, 30'000)) << "the keyring took the write";
    }
    if (end == u"process"_s) {
        [[maybe_unused]] const auto* held = new std::shared_ptr<KeychainStore>(std::move(store)); // as the program's, never destroyed
        KeychainStore::landBeforeExit();
    }
}

TEST(KeychainSessionTest, ASessionTheKeyringRefusedOnceIsStoredWhenTheStoreOrTheProgramEnds)
{
    for (const QString& end : {u"store"_s, u"process"_s}) {
        SCOPED_TRACE("the end of the " + end.toStdString());
        test::PrivateKeyring keyring;
        ASSERT_FALSE(keyring.address().isEmpty()) << "needs dbus-daemon";
        ASSERT_TRUE(keyring.start()) << "needs gnome-keyring-daemon";
        test::RefusingSecretService secrets(keyring.address());
        ASSERT_TRUE(secrets.isOffered());
        secrets.refuseWrite(2); // the first stores the old session, the second the refreshed one
        const auto [code, output] = keyring.runChild(u"KeychainSessionChild.EndsAfterTheKeyringRefusedTheRefreshedSession"_s,
                                                     u"ONDRILA_REFUSED_WRITE_END"_s, end, {}, secrets.address());
        EXPECT_EQ(code, 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        EXPECT_EQ(secrets.writes(), 3) << "the refused write was not sent again";

        const auto [relaunchCode, relaunchOutput] = keyring.runChild(u"KeychainSessionChild.ARelaunchIsStillSignedIn"_s,
                                                                     u"ONDRILA_KEYRING_RELAUNCH"_s, u"a2"_s);
        EXPECT_EQ(relaunchCode, 0) << relaunchOutput.toStdString();
        EXPECT_TRUE(relaunchOutput.contains("[  PASSED  ] 1 test")) << relaunchOutput.toStdString();
    }
}

} // namespace
} // namespace ondrila
