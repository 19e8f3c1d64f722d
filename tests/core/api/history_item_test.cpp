#include "core/api/history_item.h"
#include "tests/core/api/wire_fixture.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QByteArray entry(const char* id, const char* extra = "")
{
    return QByteArray(R"({"id":")") + id + R"(","kind":"dictate","output":"Hi","words":1,"audioMs":500,)"
           + R"("createdAt":"2025-03-01T12:00:00Z")" + extra + "}";
}

TEST(HistoryPageTest, Fixtures)
{
    struct Row {
        const char* name;
        QByteArray json;
        std::optional<QStringList> ids; // none: the page fails
        std::optional<QString> nextBefore = std::nullopt;
    };
    const std::vector<Row> rows = {
        {"good entries in order", "{\"items\":[" + entry("a") + "," + entry("b") + "],\"nextBefore\":\"b\"}",
         QStringList{u"a"_s, u"b"_s}, u"b"_s},
        {"fractional words dropped", "{\"items\":[" + entry("a") + "," + entry("b", R"(,"words":1.5)") + ","
                                         + entry("c") + "]}",
         QStringList{u"a"_s, u"c"_s}},
        {"date without zone dropped",
         "{\"items\":[" + entry("a", R"(,"createdAt":"2025-03-01T12:00:00")") + "," + entry("b") + "]}",
         QStringList{u"b"_s}},
        {"unknown kind dropped", "{\"items\":[" + entry("a") + "," + entry("b", R"(,"kind":"summarize")") + ","
                                     + entry("c") + "]}",
         QStringList{u"a"_s, u"c"_s}},
        {"missing date dropped", R"({"items":[{"id":"a","kind":"ask","output":"x","words":1,"audioMs":1}]})",
         QStringList{}},
        {"empty page", R"({"items":[]})", QStringList{}},
        {"items null fails", R"({"items":null})", std::nullopt},
        {"no items fails", R"({"nextBefore":"x"})", std::nullopt},
        {"items as an object fails", R"({"items":{}})", std::nullopt},
        {"cursor as a number fails", R"({"items":[],"nextBefore":3})", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<HistoryPage> page = test::decoded<HistoryPage>(row.json);
        ASSERT_EQ(page.has_value(), row.ids.has_value());
        if (!page)
            continue;
        QStringList ids;
        for (const HistoryItem& item : page->items)
            ids.append(item.id);
        EXPECT_EQ(ids, *row.ids);
        EXPECT_EQ(page->nextBefore, row.nextBefore);
        EXPECT_EQ(test::decoded<HistoryPage>(test::compact(page->toJson())), page);
    }
}

TEST(HistoryItemTest, OptionalNamesAreNeitherReadNorWritten)
{
    const auto item = test::decoded<HistoryItem>(entry("a", R"(,"actionName":null)"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->actionName);
    EXPECT_FALSE(item->app);
    EXPECT_FALSE(item->toJson().contains(u"actionName"_s));
    EXPECT_FALSE(item->toJson().contains(u"app"_s));
    EXPECT_EQ(item->toJson().value(u"createdAt"_s).toString(), u"2025-03-01T12:00:00Z"_s);
}

TEST(NewHistoryEntryTest, DictationEncodesFourKeys)
{
    const NewHistoryEntry dictation{.kind = ActionKind::dictate, .output = u"Hi"_s, .words = 1, .audioMs = 700};
    EXPECT_EQ(dictation.toJson(), test::decoded<NewHistoryEntry>(R"({"kind":"dictate","output":"Hi","words":1,
                                                                     "audioMs":700})")->toJson());
    EXPECT_EQ(dictation.toJson().keys(), QStringList({u"audioMs"_s, u"kind"_s, u"output"_s, u"words"_s}));
}

} // namespace
} // namespace ondrila
