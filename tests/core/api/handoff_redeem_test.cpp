#include "core/api/handoff_redeem.h"
#include "tests/core/api/wire_fixture.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(HandoffRedeemResponseTest, Fixtures)
{
    struct Row {
        const char* json;
        std::optional<double> expiresIn; // none: fails
        std::optional<QString> email = std::nullopt;
    };
    const std::vector<Row> rows = {
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":3600,"user":{"id":"u","email":"e@x.test"}})", 3600.0,
         u"e@x.test"_s},
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":3600.5,"user":{"id":"u"},"tokenType":"bearer"})", 3600.5},
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":1,"user":{"id":"u","email":null}})", 1.0},
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":"3600","user":{"id":"u"}})", std::nullopt},
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":null,"user":{"id":"u"}})", std::nullopt},
        {R"({"accessToken":"a","refreshToken":"r","expiresIn":1,"user":{"email":"e"}})", std::nullopt},
        {R"({"accessToken":"a","expiresIn":1,"user":{"id":"u"}})", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const auto response = test::decoded<HandoffRedeemResponse>(row.json);
        ASSERT_EQ(response.has_value(), row.expiresIn.has_value());
        if (!response)
            continue;
        EXPECT_EQ(response->expiresIn, *row.expiresIn);
        EXPECT_EQ(response->user.email, row.email);
        EXPECT_EQ(test::decoded<HandoffRedeemResponse>(test::compact(response->toJson())), response);
    }
}

TEST(HandoffRedeemRequestTest, EncodesCodeAndVerifier)
{
    EXPECT_EQ(HandoffRedeemRequest({u"c"_s, u"v"_s}).toJson(),
              QJsonDocument::fromJson(R"({"code":"c","verifier":"v"})").object());
}

} // namespace
} // namespace ondrila
