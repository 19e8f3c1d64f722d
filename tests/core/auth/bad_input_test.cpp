#include "core/api/json_decoding.h"
#include "core/auth/in_memory_secure_store.h"
#include "core/auth/supabase_session.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/audio/log_capture.h"
#include "tests/core/auth/auth_test_support.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include <random>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// Random edits of a valid text: replaced, inserted, deleted and duplicated bytes.
class Mutator {
public:
    QByteArray mutate(QByteArray text)
    {
        static const QByteArray alphabet = "%+&=#?/:{}[]\",0123456789abcXYZ \x00\xff\xc3\x28nulltrue-._~";
        const int edits = 1 + static_cast<int>(random_() % 4);
        for (int i = 0; i < edits && !text.isEmpty(); ++i) {
            const qsizetype at = static_cast<qsizetype>(random_() % text.size());
            const char byte = alphabet.at(static_cast<qsizetype>(random_() % alphabet.size()));
            switch (random_() % 4) {
            case 0: text[at] = byte; break;
            case 1: text.insert(at, byte); break;
            case 2: text.remove(at, 1 + static_cast<qsizetype>(random_() % 3)); break;
            default: text.insert(at, text.mid(at, 4)); break;
            }
        }
        return text;
    }

private:
    std::mt19937 random_{20250301};
};

const AuthConfig kBadInputConfig{.supabaseURL = QUrl(u"https://auth.ondrila.test"_s),
                         .publishableKey = u"pk"_s,
                         .webURL = QUrl(u"https://ondrila.test"_s),
                         .apiBaseURL = QUrl(u"https://api.ondrila.test"_s),
                         .urlScheme = u"ondrila"_s};

TEST(BadInput, MutatedCallbackURLsFailWithTheirErrorAndLogNothingOfThem)
{
    auto store = std::make_shared<InMemorySecureStore>();
    auto http = std::make_shared<test::FakeHttpTransport>();
    http->handler = [](const HttpRequest&) { return test::FakeHttpTransport::Reply{.status = 400, .body = {}}; };
    test::ManualWallClock clock;
    test::FakeSleeper sleeper;
    SupabaseSession session(kBadInputConfig, store, http, false, clock.function(), sleeper.function());
    const QString state = QUrlQuery(session.beginOAuth(SignInProvider::apple)).queryItemValue(u"state"_s);
    const QByteArray valid = "ondrila://auth/handoff?code=SECRETCODE&state=" + state.toLatin1() + "#error=x";

    const test::LogCapture log("com.ondrila.app.auth");
    Mutator mutator;
    for (int i = 0; i < 2000; ++i) {
        const QString url = QString::fromUtf8(mutator.mutate(valid));
        const auto result = test::resultOf(session.handleCallback(url));
        ASSERT_TRUE(result.error) << url.toStdString();
        ASSERT_TRUE(result.authError()) << url.toStdString();
        EXPECT_EQ(result.authError()->errorCase(), AuthError::Case::invalidCallback);
    }
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(session.state(), AuthState::signedOut());
}

TEST(BadInput, MutatedStoredItemsAreReadWholeOrRejectedWithoutLoggingThem)
{
    const QByteArray session =
        AuthSession{u"SECRETACCESS"_s, u"SECRETREFRESH"_s, {12.5}, {u"u"_s, u"e@x.test"_s}}.toJson();
    const QByteArray pending = PendingSignIn{u"apple"_s, u"SECRETVERIFIER"_s, u"state"_s, {3}}.toJson();
    Mutator mutator;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray sessionBytes = mutator.mutate(session);
        try {
            const AuthSession read = AuthSession::fromJson(sessionBytes);
            EXPECT_FALSE(read.accessToken.isNull());
        } catch (const JsonDecodingError& error) {
            EXPECT_FALSE(error.description().contains(u"SECRET"_s)) << error.description().toStdString();
        }
        const QByteArray pendingBytes = mutator.mutate(pending);
        try {
            PendingSignIn::fromJson(pendingBytes);
        } catch (const JsonDecodingError& error) {
            EXPECT_FALSE(error.description().contains(u"SECRET"_s));
        }

        auto store = std::make_shared<InMemorySecureStore>();
        store->write(sessionBytes, u"session"_s);
        const test::LogCapture log("com.ondrila.app.auth");
        SupabaseSession restored(kBadInputConfig, store, std::make_shared<test::FakeHttpTransport>(), false);
        for (const QString& line : log.lines())
            EXPECT_FALSE(line.contains(u"SECRET"_s)) << line.toStdString();
    }
}

} // namespace
} // namespace ondrila
