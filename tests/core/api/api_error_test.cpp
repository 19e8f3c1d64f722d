#include "core/api/api_error.h"
#include "core/api/retry_after.h"
#include "core/auth/token_provider.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

APIErrorBody body(QString code, QString message, std::optional<double> retryAfter = std::nullopt)
{
    return {.error = {.code = std::move(code), .message = std::move(message), .retryAfter = retryAfter}};
}

TEST(APIErrorTest, MapsStatusBodyAndHeader)
{
    struct Row {
        const char* name;
        int status;
        std::optional<APIErrorBody> body;
        std::optional<QString> header;
        APIError expected;
        QString userMessage;
    };
    const std::vector<Row> rows = {
        {"400 without body", 400, {}, {}, APIError::badRequest(u"Bad request"_s), u"Bad request"_s},
        {"400 with body", 400, body(u"invalid"_s, u"Say more."_s), {},
         APIError::badRequest(u"Say more."_s), u"Say more."_s},
        {"401 ignores body", 401, body(u"c"_s, u"ignored"_s), u"5"_s, APIError::unauthorized(),
         u"Your session expired. Sign in again."_s},
        {"402 with body", 402, body(u"quota"_s, u"You used this month's minutes."_s), {},
         APIError::quotaExceeded(u"You used this month's minutes."_s),
         u"You used this month's minutes."_s},
        {"402 without body", 402, {}, {}, APIError::quotaExceeded(u"Quota exceeded"_s),
         u"Quota exceeded"_s},
        {"413", 413, {}, {}, APIError::audioTooLarge(), u"That recording was too long."_s},
        {"429 drops header", 429, {}, u"30"_s, APIError::rateLimited(),
         u"Too many requests. Try again in a moment."_s},
        {"502 body wins over header", 502, body(u"up"_s, u"Busy"_s, 3.0), u"10"_s,
         APIError::upstream(u"Busy"_s, 3.0), u"Busy"_s},
        {"502 header only", 502, {}, u"10"_s, APIError::upstream(u"Upstream error"_s, 10.0),
         u"Upstream error"_s},
        {"502 body without retry, header", 502, body(u"up"_s, u"Busy"_s), u"10"_s,
         APIError::upstream(u"Busy"_s, 10.0), u"Busy"_s},
        {"502 HTTP date", 502, {}, u"Wed, 21 Oct 2015 07:28:00 GMT"_s,
         APIError::upstream(u"Upstream error"_s, std::nullopt), u"Upstream error"_s},
        {"503 without body", 503, {}, {}, APIError::server(503, u"internal"_s, u"Unknown error"_s),
         u"Unknown error"_s},
        {"503 with body", 503, body(u"maintenance"_s, u"Back soon."_s), {},
         APIError::server(503, u"maintenance"_s, u"Back soon."_s), u"Back soon."_s},
        {"status 0", 0, {}, {}, APIError::server(0, u"internal"_s, u"Unknown error"_s),
         u"Unknown error"_s},
        {"empty message kept", 400, body(QString(), QString()), {}, APIError::badRequest(QString()),
         QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const APIError error = APIError::fromStatus(row.status, row.body, row.header);
        EXPECT_EQ(error, row.expected);
        EXPECT_EQ(error.userMessage(), row.userMessage);
    }
}

TEST(APIErrorTest, FixedUserMessages)
{
    EXPECT_EQ(APIError::decoding(u"result.text: missing"_s).userMessage(),
              u"Ondrila received a response it couldn't read."_s);
    EXPECT_EQ(APIError::cancelled().userMessage(), u"Cancelled."_s);
    EXPECT_EQ(APIError::transport(NetworkErrorCode::notConnectedToInternet, u"Network unreachable"_s)
                  .userMessage(),
              u"You're offline."_s);
    const APIError timedOut = APIError::transport(NetworkErrorCode::timedOut, u"Operation timed out"_s);
    EXPECT_EQ(timedOut.userMessage(), u"Operation timed out"_s);
    EXPECT_STREQ(timedOut.what(), "Operation timed out");
}

TEST(APIErrorTest, ErrorBodyDecodesStrictly)
{
    EXPECT_EQ(APIErrorBody::decode(R"({"error":{"code":"c","message":"m","retryAfter":1.5},"x":1})"),
              body(u"c"_s, u"m"_s, 1.5));
    EXPECT_EQ(APIErrorBody::decode(R"({"error":{"code":"c","message":"m","retryAfter":null}})"),
              body(u"c"_s, u"m"_s));
    for (const char* undecodable : {R"({"error":{"message":"m"}})", R"({"error":{"code":1,"message":"m"}})",
                                    R"({"error":"m"})", "", "<html>"}) {
        SCOPED_TRACE(undecodable);
        EXPECT_EQ(APIErrorBody::decode(undecodable), std::nullopt);
    }
    EXPECT_EQ(APIError::fromStatus(400, APIErrorBody::decode(R"({"error":{"message":"m"}})"), {}),
              APIError::badRequest(u"Bad request"_s));
}

TEST(APIErrorTest, WrappingKeepsAPIErrorsAndMapsTokenFailures)
{
    const APIError upstream = APIError::upstream(u"Busy"_s, 3.0);
    EXPECT_EQ(APIError::wrapping(std::make_exception_ptr(upstream)), upstream);
    EXPECT_EQ(APIError::wrapping(std::make_exception_ptr(
                  TokenError(TokenError::Kind::transport, u"Could not reach the sign-in server."_s))),
              APIError::transport(std::nullopt, u"Could not reach the sign-in server."_s));
    EXPECT_EQ(APIError::wrapping(std::make_exception_ptr(
                  TokenError(TokenError::Kind::refused, u"Signed out."_s))),
              APIError::unauthorized());
    EXPECT_EQ(APIError::wrapping(std::make_exception_ptr(std::runtime_error("disk full"))),
              APIError::transport(std::nullopt, u"disk full"_s));
}

TEST(APIErrorTest, EqualityComparesEveryPayloadField)
{
    EXPECT_EQ(APIError::upstream(u"m"_s, 3.0), APIError::upstream(u"m"_s, 3.0));
    EXPECT_NE(APIError::upstream(u"m"_s, 3.0), APIError::upstream(u"m"_s, std::nullopt));
    EXPECT_NE(APIError::transport(NetworkErrorCode::timedOut, u"m"_s),
              APIError::transport(std::nullopt, u"m"_s));
    EXPECT_NE(APIError::server(500, u"c"_s, u"m"_s), APIError::server(503, u"c"_s, u"m"_s));
    EXPECT_NE(APIError::badRequest(u"m"_s), APIError::quotaExceeded(u"m"_s));
}

TEST(ParseRetryAfterTest, ReadsSecondsOnly)
{
    const std::vector<std::pair<QString, std::optional<double>>> rows = {
        {u"120"_s, 120.0},   {u"1.5"_s, 1.5},     {u"1e2"_s, 100.0},  {u"0"_s, 0.0},
        {u"+7"_s, 7.0},      {u"0x10"_s, 16.0},   {u" 120"_s, {}},    {u"\t120"_s, {}},
        {u"120s"_s, {}},     {u"120 "_s, {}},     {u""_s, {}},        {u"nan"_s, {}},
        {u"inf"_s, {}},      {u"-1"_s, {}},       {u"1e999"_s, {}},
        {u"Wed, 21 Oct 2015 07:28:00 GMT"_s, {}},
    };
    for (const auto& [text, expected] : rows) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(parseRetryAfter(text), expected);
    }
}

} // namespace
} // namespace ondrila
