#include "core/api/ask_response.h"
#include "core/api/edit_request.h"
#include "tests/core/api/wire_fixture.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(EditRequestTest, Encoding)
{
    struct Row {
        const char* name;
        EditRequest request;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"built-in with params of no language",
         EditRequest::builtIn(u"fix"_s, u"t"_s, EditRequest::Params{}, std::nullopt, std::nullopt),
         R"({"text":"t","action":"fix","params":{}})"},
        {"built-in with a language",
         EditRequest::builtIn(u"translate"_s, u"t"_s, EditRequest::Params{u"de"_s}, u"en"_s, u"Mail"_s),
         R"({"text":"t","action":"translate","params":{"targetLanguage":"de"},"locale":"en","app":"Mail"})"},
        {"built-in without params", EditRequest::builtIn(u"fix"_s, u"t"_s, std::nullopt, std::nullopt, std::nullopt),
         R"({"text":"t","action":"fix"})"},
        {"user action", EditRequest::userAction(u"ua-1"_s, u"t"_s, u"en"_s, std::nullopt),
         R"({"text":"t","actionId":"ua-1","locale":"en"})"},
        {"free instruction", EditRequest::freeInstruction(u"shorter"_s, u"t"_s, std::nullopt, u"Editor"_s),
         R"({"text":"t","instruction":"shorter","app":"Editor"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QJsonObject encoded = row.request.toJson();
        EXPECT_EQ(encoded, QJsonDocument::fromJson(row.expected).object());
        for (const QJsonValue& value : encoded)
            EXPECT_FALSE(value.isNull());
        EXPECT_EQ(test::decoded<EditRequest>(test::compact(encoded)), row.request);
    }
}

TEST(EditResponseTest, Fixtures)
{
    EXPECT_EQ(test::decoded<EditResponse>(R"({"text":"done","model":"x"})"), EditResponse{u"done"_s});
    EXPECT_FALSE(test::decoded<EditResponse>(R"({"text":3})"));
    EXPECT_FALSE(test::decoded<EditResponse>(R"({"text":null})"));
    EXPECT_FALSE(test::decoded<EditResponse>(R"({})"));
    EXPECT_EQ(test::decoded<AskResponse>(R"({"answer":"42"})"), AskResponse{u"42"_s});
    EXPECT_FALSE(test::decoded<AskResponse>(R"({"answer":42})"));
}

} // namespace
} // namespace ondrila
