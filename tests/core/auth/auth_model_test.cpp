#include "core/auth/auth_model.h"
#include "core/auth/in_memory_secure_store.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/auth/auth_test_support.h"
#include "tests/support/fake_ondrila_api.h"

#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using Status = AuthModel::Status;

const AuthConfig kConfig = test::kAuthConfig;
const AuthUser kUser = test::kAuthUser;

class AuthModelTest : public ::testing::Test {
protected:
    void storeSession(AuthUser user = kUser)
    {
        store->write(AuthSession{u"a1"_s, u"r1"_s, clock.now.plusSeconds(3600), user}.toJson(), u"session"_s);
    }

    // The session and the model over it, with the callbacks counted.
    void build(bool configured = true, std::optional<QString> developerLabel = std::nullopt)
    {
        session = std::make_shared<SupabaseSession>(kConfig, store, http, false, clock.function(), sleeper.function());
        model = std::make_unique<AuthModel>(session, api, configured, developerLabel,
                                            [this](const QUrl& url) {
                                                opened.append(url);
                                                return browserOpens;
                                            },
                                            meSleeper.function());
        model->setOnSignedIn([this] { events.append(u"signedIn"_s); });
        model->setOnSignedOut([this] { events.append(u"signedOut"_s); });
    }

    // Lets the pending 0.4 s wait pass and the reload run.
    void elapseMeWait()
    {
        QCoreApplication::processEvents(); // replaced waits end
        ASSERT_EQ(meSleeper.pending(), 1);
        EXPECT_EQ(meSleeper.sleeps().back()->duration, std::chrono::milliseconds(400));
        meSleeper.elapse();
        QCoreApplication::processEvents();
    }

    int meCalls() const { return static_cast<int>(api->calls(Operation::me).size()); }

    std::shared_ptr<InMemorySecureStore> store = std::make_shared<InMemorySecureStore>();
    std::shared_ptr<test::FakeHttpTransport> http = std::make_shared<test::FakeHttpTransport>();
    std::shared_ptr<test::FakeOndrilaAPI> api = std::make_shared<test::FakeOndrilaAPI>();
    test::ManualWallClock clock;
    test::FakeSleeper sleeper;
    test::FakeSleeper meSleeper;
    std::shared_ptr<SupabaseSession> session;
    std::unique_ptr<AuthModel> model;
    QList<QUrl> opened;
    bool browserOpens = true;
    QStringList events;
};

TEST_F(AuthModelTest, RestoredSessionSignsInOnceAndLoadsTheAccountOnce)
{
    storeSession();
    api->answers.me.profile.displayName = u"Dev User"_s;
    build();
    EXPECT_EQ(model->status(), Status::signedIn(kUser));
    model->start();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QStringList{u"signedIn"_s});
    EXPECT_EQ(meCalls(), 0);
    elapseMeWait();
    EXPECT_EQ(meCalls(), 1);
    EXPECT_EQ(model->accountLabel(), u"Dev User"_s);

    model->start(); // a second start follows nothing new
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QStringList{u"signedIn"_s});
    EXPECT_EQ(meSleeper.pending(), 0);
}

TEST_F(AuthModelTest, FiveReloadsInQuickSuccessionCostOneRequest)
{
    storeSession();
    build();
    model->start();
    for (int i = 0; i < 5; ++i)
        model->refreshMe();
    QCoreApplication::processEvents();
    elapseMeWait();
    EXPECT_EQ(meCalls(), 1);
}

TEST_F(AuthModelTest, NoSessionAndNotConfiguredStayQuiet)
{
    build();
    model->start();
    QCoreApplication::processEvents();
    EXPECT_EQ(model->status(), Status::signedOut());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(meSleeper.sleeps().size(), 0u);

    storeSession();
    build(false);
    model->start();
    EXPECT_EQ(model->status(), Status::notConfigured());
    EXPECT_FALSE(model->isSignedIn());
    EXPECT_EQ(model->accountLabel(), u"Not signed in"_s);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(test::resultOf(model->refreshMeNow()).value);
    EXPECT_EQ(meCalls(), 0);
}

TEST_F(AuthModelTest, SignOutClearsLocallyFirstThenLogsOutOnTheServer)
{
    storeSession();
    build();
    model->start();
    elapseMeWait();
    ASSERT_TRUE(model->me());
    bool clearedBeforeLogout = false;
    http->handler = [this, &clearedBeforeLogout](const HttpRequest& request) {
        clearedBeforeLogout = request.url.path().endsWith(u"/logout"_s) && !QCoro::waitFor(store->read(u"session"_s))
                              && model->status() == Status::signedOut() && !model->me();
        return test::FakeHttpTransport::Reply{.status = 204, .body = {}};
    };
    EXPECT_TRUE(test::resultOf(model->signOut()).value);
    EXPECT_TRUE(clearedBeforeLogout);
    EXPECT_EQ(events, (QStringList{u"signedIn"_s, u"signedOut"_s}));

    EXPECT_TRUE(test::resultOf(model->signOut()).value);
    EXPECT_EQ(events, (QStringList{u"signedIn"_s, u"signedOut"_s}));
}

TEST_F(AuthModelTest, AnotherAccountIsASignOutFollowedByASignIn)
{
    storeSession();
    build();
    model->start();
    QCoreApplication::processEvents();
    storeSession(AuthUser{u"user-2"_s, std::nullopt});
    model->reloadFromStore();
    EXPECT_EQ(model->status(), Status::signedIn({u"user-2"_s, std::nullopt}));
    EXPECT_EQ(events, (QStringList{u"signedIn"_s, u"signedOut"_s, u"signedIn"_s}));
    EXPECT_EQ(model->accountLabel(), u"Signed in"_s);
}

TEST_F(AuthModelTest, BrowserThatDoesNotOpenKeepsThePageForAnotherTry)
{
    build();
    model->start();
    browserOpens = false;
    model->signIn(SignInProvider::google);
    EXPECT_EQ(model->waitingFor(), std::nullopt);
    EXPECT_EQ(model->errorMessage(), u"Ondrila couldn't open your browser."_s);
    ASSERT_TRUE(model->signInURL());
    model->reopenSignInPage();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], opened[1]);
    EXPECT_TRUE(QCoro::waitFor(store->read(u"pending-oauth"_s)));

    model->cancelSignIn();
    EXPECT_FALSE(model->signInURL());
    EXPECT_FALSE(QCoro::waitFor(store->read(u"pending-oauth"_s)));
}

TEST_F(AuthModelTest, HandoffSignsInOrShowsItsErrorAsText)
{
    build();
    model->start();
    model->signIn(SignInProvider::apple);
    EXPECT_EQ(model->waitingFor(), SignInProvider::apple);
    QSignalSpy working(model.get(), &AuthModel::isWorkingChanged);
    const QString refused = u"ondrila://auth/handoff?error_description=%3Cscript%3Ex%3C/script%3E"_s;
    EXPECT_TRUE(test::resultOf(model->handleHandoff(refused)).value);
    EXPECT_EQ(model->errorMessage(), u"<script>x</script>"_s);
    EXPECT_FALSE(model->isWorking());
    EXPECT_EQ(working.count(), 2);
    // Fault mended: the wait went on after a refused handoff, with the screen's providers disabled
    // and its Cancel hidden behind the error, so only a restart allowed another try.
    EXPECT_EQ(model->waitingFor(), std::nullopt);
    EXPECT_TRUE(model->signInURL());
    model->signIn(SignInProvider::apple);
    EXPECT_EQ(model->waitingFor(), SignInProvider::apple);
    EXPECT_EQ(model->errorMessage(), std::nullopt);

    const QString state = QUrlQuery(opened.last()).queryItemValue(u"state"_s);
    http->replies = {{.body = R"({"accessToken":"a","refreshToken":"r","expiresIn":3600,"user":{"id":"u9","email":"u9@ondrila.test"}})"}};
    EXPECT_TRUE(test::resultOf(model->handleHandoff(u"ondrila://auth/handoff?code=c&state="_s + state)).value);
    EXPECT_EQ(model->status(), Status::signedIn({u"u9"_s, u"u9@ondrila.test"_s}));
    EXPECT_EQ(model->errorMessage(), std::nullopt);
    EXPECT_EQ(model->waitingFor(), std::nullopt);
    EXPECT_FALSE(model->signInURL());
    EXPECT_EQ(events, QStringList{u"signedIn"_s});
}

TEST_F(AuthModelTest, SignInWithoutAConfiguredServerSaysSo)
{
    session = std::make_shared<SupabaseSession>(AuthConfig{}, store, http, false, clock.function(), sleeper.function());
    AuthModel model(session, api, true, std::nullopt, [](const QUrl&) { return true; }, meSleeper.function());
    model.signIn(SignInProvider::apple);
    EXPECT_EQ(model.errorMessage(), AuthError::notConfigured().errorDescription());
    EXPECT_EQ(model.waitingFor(), std::nullopt);
}

TEST_F(AuthModelTest, DerivedValues)
{
    storeSession();
    build();
    EXPECT_EQ(model->plan(), Plan::free);
    EXPECT_EQ(model->usage(), std::nullopt);
    EXPECT_EQ(model->accountLabel(), u"dev@ondrila.test"_s);

    const struct {
        std::optional<QString> avatar;
        std::optional<QUrl> shown;
    } rows[] = {
        {u"https://cdn.test/a.png"_s, QUrl(u"https://cdn.test/a.png"_s)},
        {u"http://127.0.0.1:8787/a.png"_s, QUrl(u"http://127.0.0.1:8787/a.png"_s)},
        {u"http://localhost/a.png"_s, QUrl(u"http://localhost/a.png"_s)},
        {u"http://cdn.test/a.png"_s, std::nullopt},
        {u"javascript:alert(1)"_s, std::nullopt},
        {u"file:///etc/passwd"_s, std::nullopt},
        {u"not a url"_s, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        MeResponse me;
        me.profile.avatarUrl = row.avatar;
        model->setMe(me);
        EXPECT_EQ(model->avatarURL(), row.shown) << row.avatar.value_or(u"none"_s).toStdString();
    }
    MeResponse me;
    me.profile.displayName = QString();
    me.plan = Plan::pro;
    model->setMe(me);
    EXPECT_EQ(model->accountLabel(), QString());
    EXPECT_EQ(model->plan(), Plan::pro);

    QSignalSpy changed(model.get(), &AuthModel::meChanged);
    model->setMe(me);
    EXPECT_EQ(changed.count(), 0);
    model->applySettings(me.settings);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AuthModelTest, DeveloperModeCountsAsSignedInAndFollowsNothing)
{
    build(true, u"Demo mode"_s);
    model->start();
    EXPECT_TRUE(model->isSignedIn());
    EXPECT_EQ(model->accountLabel(), u"Demo mode"_s);
    EXPECT_EQ(events, QStringList{u"signedIn"_s});
    EXPECT_EQ(model->avatarURL(), std::nullopt);
}

} // namespace
} // namespace ondrila
