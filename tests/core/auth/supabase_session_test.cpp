#include "core/auth/in_memory_secure_store.h"
#include "core/auth/supabase_session.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/audio/log_capture.h"
#include "tests/core/auth/auth_test_support.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using test::FakeHttpTransport;

const AuthConfig kConfig = test::kAuthConfig;
const AuthUser kUser = test::kAuthUser;

class SupabaseSessionTest : public ::testing::Test {
protected:
    // A stored session that expires `secondsLeft` from the clock's now.
    void storeSession(const QString& access, const QString& refresh, double secondsLeft, AuthUser user = kUser)
    {
        store->write(AuthSession{access, refresh, clock.now.plusSeconds(secondsLeft), user}.toJson(),
                     u"session"_s);
    }

    std::optional<AuthSession> stored() const
    {
        const std::optional<QByteArray> bytes = QCoro::waitFor(store->read(u"session"_s));
        return bytes ? std::optional<AuthSession>(AuthSession::fromJson(*bytes)) : std::nullopt;
    }

    std::unique_ptr<SupabaseSession> makeSession(bool schedulesRefresh = false,
                                                 SupabaseSession::Restore restore = SupabaseSession::Restore::atOnce)
    {
        auto session = std::make_unique<SupabaseSession>(kConfig, store, http, schedulesRefresh,
                                                         clock.function(), sleeper.function(), restore);
        QObject::connect(session.get(), &SupabaseSession::stateChanged,
                         [this](const AuthState& state) { published.append(state); });
        return session;
    }

    std::shared_ptr<InMemorySecureStore> store = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<FakeHttpTransport> http = std::make_shared<FakeHttpTransport>();
    test::ManualWallClock clock;
    test::FakeSleeper sleeper;
    QList<AuthState> published;
};

TEST_F(SupabaseSessionTest, SixtySecondsLeftIsUsableAndLessRefreshesOnce)
{
    storeSession(u"a1"_s, u"r1"_s, 60.0);
    auto session = makeSession();
    EXPECT_EQ(session->restoredState(), AuthState::signedIn(kUser));
    EXPECT_EQ(test::resultOf(session->accessToken(false)).value, u"a1"_s);
    EXPECT_TRUE(http->requests.isEmpty());

    clock.now = clock.now.plusSeconds(0.1); // 59.9 s left
    http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600)}};
    EXPECT_EQ(test::resultOf(session->accessToken(false)).value, u"a2"_s);
    EXPECT_EQ(http->countPath(u"/auth/v1/token"_s), 1);
    EXPECT_EQ(test::jsonOf(*http->requests.first().body), (QJsonObject{{u"refresh_token"_s, u"r1"_s}}));
    EXPECT_EQ(stored(), (AuthSession{u"a2"_s, u"r2"_s, clock.now.plusSeconds(3600), kUser}));
    EXPECT_EQ(test::resultOf(session->accessToken(false)).value, u"a2"_s);
    EXPECT_EQ(http->requests.size(), 1);
}

TEST_F(SupabaseSessionTest, TenConcurrentCallersShareOneGrant)
{
    storeSession(u"a1"_s, u"r1"_s, 10);
    auto session = makeSession();
    http->held = true;
    http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600)}};
    std::vector<test::Pending<QString>> callers;
    for (int i = 0; i < 10; ++i)
        callers.push_back(test::capture(session->accessToken(false)));
    QCoreApplication::processEvents();
    http->release();
    for (auto& caller : callers) {
        ASSERT_TRUE(test::finishes(caller));
        EXPECT_EQ(QCoro::waitFor(caller).value, u"a2"_s);
    }
    EXPECT_EQ(http->requests.size(), 1);
}

TEST_F(SupabaseSessionTest, ForcedRefreshAdoptsAValidSessionAnotherProcessStored)
{
    storeSession(u"a1"_s, u"r1"_s, 3600);
    auto session = makeSession();
    storeSession(u"other-a"_s, u"other-r"_s, 1800);
    EXPECT_EQ(test::resultOf(session->accessToken(true)).value, u"other-a"_s);
    EXPECT_TRUE(http->requests.isEmpty());
    EXPECT_EQ(session->state(), AuthState::signedIn(kUser));
}

TEST_F(SupabaseSessionTest, RejectedRefreshAdoptsANewerStoredSessionEvenAnExpiredOne)
{
    storeSession(u"a1"_s, u"r1"_s, 10);
    auto session = makeSession();
    http->handler = [this](const HttpRequest&) {
        storeSession(u"other-a"_s, u"other-r"_s, -5); // written by another process meanwhile
        return FakeHttpTransport::Reply{.status = 400, .body = R"({"error_code":"refresh_token_already_used","msg":"Used"})"};
    };
    EXPECT_EQ(test::resultOf(session->accessToken(false)).value, u"other-a"_s);
    EXPECT_EQ(stored()->refreshToken, u"other-r"_s);
}

// Only the server's verdict on the token signs out; a proxy's 4xx without a code does not.
TEST_F(SupabaseSessionTest, OnlyListedRejectionCodesSignOut)
{
    const struct {
        FakeHttpTransport::Reply reply;
        bool signsOut;
    } rows[] = {
        {{.status = 400, .body = R"({"error":"invalid_grant","error_description":"Invalid"})"}, true},
        {{.status = 400, .body = R"({"error_code":"refresh_token_not_found","msg":"Not found"})"}, true},
        {{.status = 401, .body = R"({"error_code":"session_not_found"})"}, true},
        {{.status = 403, .body = R"({"error_code":"user_banned"})"}, true},
        {{.status = 400, .body = {}}, false},
        {{.status = 404, .body = "<html>Not Found</html>"}, false},
        {{.status = 408, .body = {}}, false},
        {{.status = 403, .body = R"({"error_code":"not_admin"})"}, false},
        {{.status = 400, .body = R"({"error_code":"INVALID_GRANT"})"}, false},
        {{.status = 500, .body = {}}, false},
        {{.status = 429, .body = {}}, false},
        {{.transportFailure = u"offline"_s}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reply.status);
        store = std::make_shared<InMemorySecureStore>();
        http = std::make_shared<FakeHttpTransport>();
        published.clear();
        storeSession(u"a1"_s, u"r1"_s, 10);
        auto session = makeSession();
        http->replies = {row.reply};
        const auto result = test::resultOf(session->accessToken(false));
        ASSERT_TRUE(result.error);
        if (row.signsOut) {
            EXPECT_EQ(result.authError(), AuthError::sessionExpired());
            EXPECT_EQ(stored(), std::nullopt);
            EXPECT_EQ(published, QList<AuthState>{AuthState::signedOut()});
        } else {
            EXPECT_NE(result.authError(), AuthError::sessionExpired());
            EXPECT_EQ(stored()->refreshToken, u"r1"_s);
            EXPECT_EQ(session->state(), AuthState::signedIn(kUser));
            EXPECT_TRUE(published.isEmpty());
        }
    }
}

TEST_F(SupabaseSessionTest, SignOutDuringARefreshDropsTheNewTokens)
{
    storeSession(u"a1"_s, u"r1"_s, 10);
    auto session = makeSession();
    http->held = true;
    http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600)}, {.status = 204, .body = {}}};
    auto caller = test::capture(session->accessToken(false));
    QCoreApplication::processEvents();
    auto signOut = test::capture(session->signOut());
    http->release();
    ASSERT_TRUE(test::finishes(caller));
    EXPECT_EQ(QCoro::waitFor(caller).authError(), AuthError::signedOut());
    ASSERT_TRUE(test::finishes(signOut));
    EXPECT_EQ(session->state(), AuthState::signedOut());
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(SupabaseSessionTest, SignOutClearsLocallyBeforeTheServerHearsOfIt)
{
    storeSession(u"a1"_s, u"r1"_s, 3600);
    auto session = makeSession();
    int requestsWhenSignedOut = -1;
    QObject::connect(session.get(), &SupabaseSession::stateChanged, [&](const AuthState& state) {
        if (!state.isSignedIn())
            requestsWhenSignedOut = static_cast<int>(http->requests.size());
    });
    http->replies = {{.status = 500, .body = {}}};
    EXPECT_FALSE(test::resultOf(session->signOut()).error);
    EXPECT_EQ(requestsWhenSignedOut, 0);
    ASSERT_EQ(http->requests.size(), 1);
    EXPECT_EQ(http->requests.first().header("Authorization"), "Bearer a1");
    EXPECT_EQ(stored(), std::nullopt);

    // Signed out already: nothing to log out.
    EXPECT_FALSE(test::resultOf(session->signOut()).error);
    EXPECT_EQ(http->requests.size(), 1);
}

TEST_F(SupabaseSessionTest, ABackgroundReadHoldsTokensAndRefreshesUntilItHasTakenTheSavedSession)
{
    storeSession(u"a1"_s, u"r1"_s, 3600);
    auto session = makeSession(false, SupabaseSession::Restore::inBackground);
    EXPECT_TRUE(session->isRestoring());
    EXPECT_EQ(session->state(), AuthState::signedOut());
    auto token = test::capture(session->accessToken(false));
    auto refresh = test::capture(session->refreshIfNeeded());
    QCoreApplication::processEvents();
    EXPECT_FALSE(token.isReady());
    EXPECT_FALSE(refresh.isReady());
    EXPECT_TRUE(published.isEmpty());

    EXPECT_FALSE(test::resultOf(session->restore()).error);
    ASSERT_TRUE(test::finishes(token));
    EXPECT_EQ(QCoro::waitFor(token).value, u"a1"_s);
    EXPECT_TRUE(test::finishes(refresh));
    EXPECT_FALSE(session->isRestoring());
    EXPECT_EQ(session->restoredState(), AuthState::signedIn(kUser));
    EXPECT_EQ(published, (QList<AuthState> {AuthState::signedIn(kUser)}));
    EXPECT_TRUE(http->requests.isEmpty());
}

TEST_F(SupabaseSessionTest, ASignOutDuringTheBackgroundReadWinsOverWhatTheReadFinds)
{
    auto slow = std::make_shared<test::FailingSecureStore>();
    slow->failingWrites = false;
    slow->items.insert(u"session"_s, AuthSession{u"a1"_s, u"r1"_s, clock.now.plusSeconds(3600), kUser}.toJson());
    slow->holdingReads = true;
    auto session = std::make_unique<SupabaseSession>(kConfig, slow, http, false, clock.function(), sleeper.function(),
                                                     SupabaseSession::Restore::inBackground);
    QObject::connect(session.get(), &SupabaseSession::stateChanged,
                     [this](const AuthState& state) { published.append(state); });
    auto restoring = test::capture(session->restore());
    QCoreApplication::processEvents();
    EXPECT_FALSE(restoring.isReady());
    EXPECT_FALSE(test::resultOf(session->signOut()).error);
    EXPECT_FALSE(session->isRestoring());
    slow->releaseReads();
    ASSERT_TRUE(test::finishes(restoring));
    EXPECT_EQ(session->state(), AuthState::signedOut());
    EXPECT_EQ(published, (QList<AuthState> {AuthState::signedOut()}));
    EXPECT_FALSE(slow->items.contains(u"session"_s));
}

TEST_F(SupabaseSessionTest, UnreadableSavedSessionStartsSignedOutAndStays)
{
    store->write(QByteArray(R"({"accessToken":"secret-a","refreshToken":)"), u"session"_s);
    const test::LogCapture log("com.ondrila.app.auth");
    auto session = makeSession();
    EXPECT_EQ(session->restoredState(), AuthState::signedOut());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(u"warning: Launch: couldn't read the saved session: "_s));
    EXPECT_FALSE(log.lines().first().contains(u"secret"_s));
    EXPECT_TRUE(QCoro::waitFor(store->read(u"session"_s)));
    EXPECT_EQ(test::resultOf(session->accessToken(false)).authError(), AuthError::signedOut());
}

TEST_F(SupabaseSessionTest, TimerWakesSixtySecondsBeforeExpiryAndRefreshes)
{
    storeSession(u"a1"_s, u"r1"_s, 600);
    auto session = makeSession(true);
    EXPECT_TRUE(sleeper.sleeps().empty()); // the initializer arms nothing
    test::resultOf(session->refreshIfNeeded());
    ASSERT_EQ(sleeper.pending(), 1);
    EXPECT_EQ(sleeper.sleeps().back()->duration, std::chrono::seconds(540));

    clock.now = clock.now.plusSeconds(541);
    http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600)}};
    sleeper.elapse();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored()->accessToken == u"a2"_s; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleeper.pending() == 1; }, 2000)); // re-armed for the new expiry
    EXPECT_EQ(sleeper.sleeps().back()->duration, std::chrono::seconds(3540));
}

// The monotonic timer stood still while the computer slept: the wake re-decides from the wall clock.
TEST_F(SupabaseSessionTest, ResumeAfterSleepRearmsFromTheWallClock)
{
    storeSession(u"a1"_s, u"r1"_s, 3600);
    auto session = makeSession(true);
    test::resultOf(session->refreshIfNeeded());
    ASSERT_EQ(sleeper.sleeps().back()->duration, std::chrono::seconds(3540));

    clock.now = clock.now.plusSeconds(1000);
    test::resultOf(session->resumeAfterSleep());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleeper.pending() == 1; }, 2000));
    EXPECT_EQ(sleeper.sleeps().back()->duration, std::chrono::seconds(2540));
    EXPECT_TRUE(http->requests.isEmpty());

    clock.now = clock.now.plusSeconds(5000);
    http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600)}};
    test::resultOf(session->resumeAfterSleep());
    EXPECT_EQ(http->requests.size(), 1);
    EXPECT_EQ(stored()->accessToken, u"a2"_s);
}

TEST_F(SupabaseSessionTest, NoTimerWithoutScheduledRefresh)
{
    storeSession(u"a1"_s, u"r1"_s, 600);
    auto session = makeSession(false);
    test::resultOf(session->refreshIfNeeded());
    EXPECT_TRUE(sleeper.sleeps().empty());
}

// Only a sign-out or a refused refresh signs out: a keyring that lost the item (restarted empty,
// or locked) does not.
TEST_F(SupabaseSessionTest, ReloadFromStoreTakesAnotherSessionButAMissingItemSignsNothingOut)
{
    storeSession(u"a1"_s, u"r1"_s, 3600);
    auto session = makeSession();
    EXPECT_EQ(test::resultOf(session->reloadFromStore()).value, AuthState::signedIn(kUser));
    EXPECT_TRUE(published.isEmpty());

    const AuthUser other {u"user-2"_s, std::nullopt};
    storeSession(u"a2"_s, u"r2"_s, 3600, other);
    EXPECT_EQ(test::resultOf(session->reloadFromStore()).value, AuthState::signedIn(other));
    EXPECT_EQ(published, QList<AuthState>{AuthState::signedIn(other)});

    store->write(std::nullopt, u"session"_s);
    EXPECT_EQ(test::resultOf(session->reloadFromStore()).value, AuthState::signedIn(other));
    EXPECT_EQ(test::resultOf(session->accessToken(false)).value, u"a2"_s);
    EXPECT_EQ(published.size(), 1);
}

// A reload that read the store before this process refreshed must not bring the spent session back.
TEST_F(SupabaseSessionTest, AReloadFindingAnOlderSessionAfterARefreshKeepsTheRefreshedOne)
{
    auto slow = std::make_shared<test::FailingSecureStore>();
    slow->failingWrites = false;
    slow->items.insert(u"session"_s, AuthSession{u"a1"_s, u"r1"_s, clock.now.plusSeconds(3600), kUser}.toJson());
    SupabaseSession session(kConfig, slow, http, false, clock.function(), sleeper.function());
    slow->holdingReads = true;
    auto reload = test::capture(session.reloadFromStore());
    slow->holdingReads = false;
    http->replies = {{.body = test::tokenBody(u"a3"_s, u"r3"_s, 3600)}};
    slow->failingWrites = true; // the refreshed session never lands
    EXPECT_EQ(test::resultOf(session.accessToken(true)).value, u"a3"_s);
    slow->releaseReads(); // the reload finds the spent session still stored
    ASSERT_TRUE(test::finishes(reload));
    EXPECT_EQ(test::resultOf(session.accessToken(false)).value, u"a3"_s);
}

TEST_F(SupabaseSessionTest, ASessionThatCannotBeStoredIsStillUsed)
{
    auto failing = std::make_shared<test::FailingSecureStore>();
    failing->failingWrites = false;
    failing->items.insert(u"session"_s, AuthSession{u"a1"_s, u"r1"_s, clock.now.plusSeconds(10), kUser}.toJson());
    SupabaseSession session(kConfig, failing, http, false, clock.function(), sleeper.function());
    failing->failingWrites = true;
    http->replies = {{.body = test::tokenBody(u"a2"_s, u"r2"_s, 3600)}};
    EXPECT_EQ(test::resultOf(session.accessToken(false)).value, u"a2"_s);
    EXPECT_EQ(test::resultOf(session.accessToken(false)).value, u"a2"_s);
    EXPECT_EQ(session.state(), AuthState::signedIn(kUser));
}

// The keyring failed at launch (no Secret Service yet, or one that did not answer in time).
TEST_F(SupabaseSessionTest, ASessionTheKeyringCouldNotGiveAtLaunchIsAdoptedLater)
{
    struct Row {
        const char* name;
        bool byReload; // the Secret Service appeared; else a token is needed
    };
    for (const Row row : {Row {"token needed", false}, Row {"secret service appeared", true}}) {
        SCOPED_TRACE(row.name);
        auto failing = std::make_shared<test::FailingSecureStore>();
        failing->failingReads = true;
        failing->items.insert(u"session"_s, AuthSession{u"a1"_s, u"r1"_s, clock.now.plusSeconds(3600), kUser}.toJson());
        SupabaseSession session(kConfig, failing, http, false, clock.function(), sleeper.function());
        EXPECT_EQ(session.restoredState(), AuthState::signedOut());
        EXPECT_EQ(test::resultOf(session.reloadFromStore()).value, AuthState::signedOut()); // still failing

        failing->failingReads = false;
        if (row.byReload) {
            EXPECT_EQ(test::resultOf(session.reloadFromStore()).value, AuthState::signedIn(kUser));
        }
        EXPECT_EQ(test::resultOf(session.accessToken(false)).value, u"a1"_s);
        EXPECT_EQ(session.state(), AuthState::signedIn(kUser));
    }
}

TEST_F(SupabaseSessionTest, AFailingKeyringNeverSignsOutTheHeldSession)
{
    auto failing = std::make_shared<test::FailingSecureStore>();
    failing->items.insert(u"session"_s, AuthSession{u"a1"_s, u"r1"_s, clock.now.plusSeconds(3600), kUser}.toJson());
    SupabaseSession session(kConfig, failing, http, false, clock.function(), sleeper.function());
    failing->failingReads = true;
    EXPECT_EQ(test::resultOf(session.reloadFromStore()).value, AuthState::signedIn(kUser));
    EXPECT_EQ(test::resultOf(session.accessToken(false)).value, u"a1"_s);
}

} // namespace
} // namespace ondrila
