#include "core/api/quick_action.h"
#include "core/api/user_action.h"
#include "tests/core/api/wire_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

using Category = QuickAction::Category;

TEST(QuickActionTest, Fixtures)
{
    struct Row {
        const char* json;
        std::optional<QuickAction> expected; // none: the entry fails
    };
    const auto action = [](QString summary, Category category, bool isDefault,
                           std::optional<QuickAction::Param> param = std::nullopt) {
        return QuickAction{u"a"_s, u"Fix"_s, u"tools-check-spelling"_s, summary, category, isDefault, param};
    };
    const std::vector<Row> rows = {
        {R"({"id":"a","label":"Fix","symbol":"tools-check-spelling","description":"Fixes.","category":"fix","isDefault":true})",
         action(u"Fixes."_s, Category::fix, true)},
        {R"({"id":"a","label":"Fix","symbol":"tools-check-spelling","category":"Fix"})", action({}, Category::other, false)},
        {R"({"id":"a","label":"Fix","symbol":"tools-check-spelling","category":"rewrite","description":null})",
         action({}, Category::other, false)},
        {R"({"id":"a","label":"Fix","symbol":"tools-check-spelling","summary":"Ignored."})", action({}, Category::other, false)},
        {R"({"id":"a","label":"Fix","symbol":"tools-check-spelling","param":"targetLanguage","category":"language"})",
         action({}, Category::language, false, QuickAction::Param::targetLanguage)},
        {R"({"id":"a","label":"Fix","symbol":"tools-check-spelling","param":null})", action({}, Category::other, false)},
        {R"({"id":"a","label":"Fix","symbol":"tools-check-spelling","param":"sourceLanguage"})", std::nullopt},
        {R"({"id":"a","label":"Fix","symbol":"tools-check-spelling","category":3})", std::nullopt},
        {R"({"id":null,"label":"Fix","symbol":"tools-check-spelling"})", std::nullopt},
        {R"({"id":"a","symbol":"tools-check-spelling"})", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const std::optional<QuickAction> decoded = test::decoded<QuickAction>(row.json);
        EXPECT_EQ(decoded, row.expected);
        if (decoded) {
            EXPECT_EQ(decoded->toJson().value(u"description"_s).toString(), decoded->summary);
            EXPECT_EQ(test::decoded<QuickAction>(test::compact(decoded->toJson())), decoded);
        }
    }
}

TEST(ActionsResponseTest, BadEntriesAreLeftOutButTheListMustBeThere)
{
    const auto catalogue = test::decoded<ActionsResponse>(
        R"({"actions":[{"id":"a","label":"A","symbol":"s"},{"id":"b","label":"B","symbol":"s","category":1},
                       7,{"id":"c","label":"C","symbol":"s"}]})");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->actions.size(), 2);
    EXPECT_EQ(catalogue->actions[1].id, u"c"_s);
    EXPECT_EQ(test::decoded<ActionsResponse>(R"({"actions":[1,2]})")->actions.size(), 0);
    EXPECT_FALSE(test::decoded<ActionsResponse>(R"({})"));
    EXPECT_FALSE(test::decoded<ActionsResponse>(R"({"actions":{}})"));
}

TEST(ActionsResponseTest, ShippedCatalogueDecodesWhole)
{
    QFile file(QStringLiteral(ONDRILA_SOURCE_DIR "/core/resources/actions-fallback.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    const auto catalogue = test::decoded<ActionsResponse>(json);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->actions.size(), QJsonDocument::fromJson(json)[u"actions"_s].toArray().size());
    EXPECT_EQ(ActionsResponse::fallback(), catalogue); // the resource of the core library
}

TEST(UserActionTest, Fixtures)
{
    struct Row {
        const char* json;
        bool decodes;
        bool enabled = true;
        bool isCustom = true;
    };
    const std::vector<Row> rows = {
        {R"({"id":"1","label":"L","symbol":"s"})", true, true, true},
        {R"({"id":"1","label":"L","symbol":"s","enabled":null})", true, true, true},
        {R"({"id":"1","label":"L","symbol":"s","enabled":false,"builtinId":"fix"})", true, false, false},
        {R"({"id":"1","label":"L","symbol":"s","param":"other"})", false},
        {R"({"id":"1","label":"L","symbol":"s","enabled":"yes"})", false},
        {R"({"id":"1","symbol":"s"})", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const std::optional<UserAction> action = test::decoded<UserAction>(row.json);
        ASSERT_EQ(action.has_value(), row.decodes);
        if (!action)
            continue;
        EXPECT_EQ(action->enabled, row.enabled);
        EXPECT_EQ(action->isCustom(), row.isCustom);
        EXPECT_EQ(test::decoded<UserAction>(test::compact(action->toJson())), action);
    }
}

TEST(UserActionBodiesTest, Encoding)
{
    struct Row {
        const char* name;
        QJsonObject actual;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"built-in", NewUserAction::builtIn(u"x"_s).toJson(), R"({"builtinId":"x"})"},
        {"custom without symbol", NewUserAction::custom(u"N"_s, u"I"_s).toJson(), R"({"name":"N","instruction":"I"})"},
        {"custom with symbol", NewUserAction::custom(u"N"_s, u"I"_s, u"s"_s).toJson(),
         R"({"name":"N","instruction":"I","symbol":"s"})"},
        {"patch switching off", UserActionPatch{.name = {}, .instruction = {}, .symbol = {}, .enabled = false}.toJson(),
         R"({"enabled":false})"},
        {"empty patch", UserActionPatch{}.toJson(), "{}"},
        {"order", ReorderUserActionsRequest{.ids = {u"b"_s, u"a"_s}}.toJson(), R"({"ids":["b","a"]})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual, QJsonDocument::fromJson(row.expected).object());
    }
    EXPECT_NE(NewUserAction::builtIn(u"x"_s), NewUserAction::custom(u"x"_s, u""_s));
}

} // namespace
} // namespace ondrila
