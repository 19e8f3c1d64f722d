#include "core/api/dictation_settings.h"
#include "tests/core/api/wire_fixture.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(DictationPatchTest, Encoding)
{
    struct Row {
        const char* name;
        DictationPatch patch;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"nothing set", {}, "{}"},
        {"style only", {.vocabulary = {}, .style = u"verbatim"_s}, R"({"style":"verbatim"})"},
        {"empty vocabulary", {.vocabulary = QStringList{}}, R"({"vocabulary":[]})"},
        {"instruction with custom style",
         {.vocabulary = {}, .style = u"custom"_s, .customInstruction = u"Short."_s},
         R"({"style":"custom","customInstruction":"Short."})"},
        {"clearing the instruction", {.vocabulary = {}, .style = {}, .customInstruction = {}, .clearCustomInstruction = true},
         R"({"customInstruction":null})"},
        {"clearing wins over text",
         {.vocabulary = {}, .style = {}, .customInstruction = u"x"_s, .clearCustomInstruction = true},
         R"({"customInstruction":null})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.patch.toJson(), QJsonDocument::fromJson(row.expected).object());
    }
}

TEST(DictationPreferencesTest, Fixtures)
{
    const char* settings = R"("settings":{"vocabulary":["Ondrila"],"style":"default"})";
    struct Row {
        const char* name;
        QByteArray json;
        std::optional<QStringList> styleIds; // none: fails
        QString exampleSaid = {};
    };
    const std::vector<Row> rows = {
        {"styles in order, bad one dropped",
         QByteArray("{") + settings + R"(,"styles":[{"id":"a","name":"A","description":"d"},{"id":"b","description":"d"},
                                         {"id":"c","name":"C","description":"d","example":"e"}],"exampleSaid":"um"})",
         QStringList{u"a"_s, u"c"_s}, u"um"_s},
        {"no example said", QByteArray("{") + settings + R"(,"styles":[]})", QStringList{}},
        {"no styles fails", QByteArray("{") + settings + "}", std::nullopt},
        {"example said as a number fails", QByteArray("{") + settings + R"(,"styles":[],"exampleSaid":1})", std::nullopt},
        {"vocabulary with a number fails",
         R"({"settings":{"vocabulary":[1],"style":"default"},"styles":[]})", std::nullopt},
        {"settings without style fail", R"({"settings":{"vocabulary":[]},"styles":[]})", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto preferences = test::decoded<DictationPreferences>(row.json);
        ASSERT_EQ(preferences.has_value(), row.styleIds.has_value());
        if (!preferences)
            continue;
        QStringList ids;
        for (const DictationStyle& style : preferences->styles)
            ids.append(style.id);
        EXPECT_EQ(ids, *row.styleIds);
        EXPECT_EQ(preferences->exampleSaid, row.exampleSaid);
        EXPECT_EQ(preferences->settings.vocabulary, QStringList{u"Ondrila"_s});
        EXPECT_EQ(test::decoded<DictationPreferences>(test::compact(preferences->toJson())), preferences);
    }
}

} // namespace
} // namespace ondrila
