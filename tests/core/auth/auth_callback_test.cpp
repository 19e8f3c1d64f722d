#include "core/auth/auth_callback.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(ParseAuthCallback, ReadsCodesAndErrorsByTheirRules)
{
    const auto code = [](const QString& value, std::optional<QString> state = std::nullopt) {
        return std::optional<AuthCallback>(AuthCallback::makeCode(value, std::move(state)));
    };
    const auto error = [](const QString& text) { return std::optional<AuthCallback>(AuthCallback::makeError(text)); };
    const struct {
        const char* url;
        std::optional<AuthCallback> expected;
    } rows[] = {
        {"ondrila://auth/handoff?code=abc&state=xyz", code(u"abc"_s, u"xyz"_s)},
        {"ondrila://auth/handoff?code=abc", code(u"abc"_s)},
        {"ondrila://auth/handoff?code=abc&state=", code(u"abc"_s)},
        {"ondrila://auth/handoff?state=xyz", std::nullopt},
        {"ondrila://auth/handoff", std::nullopt},
        {"ondrila://auth/handoff#code=abc&state=xyz", code(u"abc"_s, u"xyz"_s)},
        {"ondrila://auth/handoff?code=one#code=two", code(u"one"_s)},
        {"ondrila://auth/handoff?code=#code=two", std::nullopt},
        {"ondrila://auth/handoff?state=s#code=two", code(u"two"_s, u"s"_s)},
        {"ondrila://auth/handoff?error=access_denied&error_description=User+cancelled", error(u"User cancelled"_s)},
        {"ondrila://auth/handoff?error=access_denied&error_code=otp_expired", error(u"otp_expired"_s)},
        {"ondrila://auth/handoff?code=abc&error=denied", error(u"denied"_s)},
        {"ondrila://auth/handoff?Code=abc", std::nullopt},
        {"ondrila://auth/handoff?code", std::nullopt},
        {"ondrila://auth/handoff?error_description=a%2Bb", error(u"a b"_s)},
        {"ondrila://auth/handoff?code=a%2Bb+c&state=%7E", code(u"a+b+c"_s, u"~"_s)},
        {"ondrila://auth/handoff?error_description=%3Cb%3Ebold%3C%2Fb%3E", error(u"<b>bold</b>"_s)},
        {"ondrila://auth/handoff?code=%E2%9C%93", code(u"\u2713"_s)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(parseAuthCallback(QString::fromUtf8(row.url)), row.expected);
    }
}

TEST(ParseAuthCallback, QueryValueTakesTheFirstItemOfTheName)
{
    const QList<QueryItem> items = queryItems(u"a=1&a=2&b&c="_s);
    EXPECT_EQ(queryValue(u"a"_s, items), u"1"_s);
    EXPECT_EQ(queryValue(u"b"_s, items), std::nullopt);
    EXPECT_EQ(queryValue(u"c"_s, items), std::nullopt);
    EXPECT_EQ(queryValue(u"d"_s, items), std::nullopt);
}

} // namespace
} // namespace ondrila
