#include "app/pages/style_panel.h"

#include "app/pages/style_section.h"
#include "tests/app/pages/dictation_page_fixture.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Below = StylePanel::Below;

TEST(StylePanelTest, WhatShowsUnderTheGrid)
{
    const QList<DictationStyle> styles = test::dictationPreferences({}).styles;
    const auto settings = [](QString style, std::optional<QString> instruction = std::nullopt) {
        return std::optional<DictationSettings>(DictationSettings {{}, std::move(style), std::move(instruction)});
    };
    const struct {
        const char* name;
        std::optional<DictationSettings> settings;
        QList<DictationStyle> styles;
        bool writing;
        QString shown;
        Below below;
        QString example;
    } rows[] = {
        {"nothing loaded shows the default style", std::nullopt, styles, false, u"default"_s, Below::example,
         u"Let's meet on Tuesday at ten."_s},
        {"no styles loaded", settings(u"default"_s), {}, false, u"default"_s, Below::nothing, {}},
        {"a style missing from the list", settings(u"gone"_s), styles, false, u"gone"_s, Below::nothing, {}},
        {"custom never shows its example", settings(u"custom"_s, u"x"_s),
         {{u"custom"_s, u"Custom"_s, u"c"_s, u"an example"_s}}, false, u"custom"_s, Below::instruction, {}},
        {"writing shows custom over the saved style", settings(u"verbatim"_s), styles, true, u"custom"_s,
         Below::instruction, {}},
        {"a style without an example", settings(u"custom2"_s), {{u"custom2"_s, u"C"_s, u"c"_s, std::nullopt}}, false,
         u"custom2"_s, Below::nothing, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const StylePanel panel = StylePanel::decide(row.settings, row.styles, row.writing, {});
        EXPECT_EQ(panel.shownStyle, row.shown);
        EXPECT_EQ(panel.below, row.below);
        EXPECT_EQ(panel.example, row.example);
    }
}

TEST(StylePanelTest, TheConfirmButton)
{
    const std::optional<DictationSettings> custom = DictationSettings {{}, u"custom"_s, u"Be brief."_s};
    const std::optional<DictationSettings> other = DictationSettings {{}, u"default"_s, u"Be brief."_s};
    const struct {
        const char* name;
        std::optional<DictationSettings> settings;
        bool writing;
        QString draft;
        bool enabled;
        bool customSaved;
        qsizetype length;
    } rows[] = {
        {"empty", other, true, u""_s, false, false, 0},
        {"only white space", other, true, u" \n\t "_s, false, false, 0},
        {"500 units", other, true, QString(500, u'a'), true, false, 500},
        {"501 units", other, true, QString(501, u'a'), false, false, 501},
        {"a character outside the BMP counts 2", other, true, QString(499, u'a') + u"\U0001F600"_s, false, false, 501},
        {"the saved text under another style", other, true, u"Be brief."_s, true, false, 9},
        {"the saved text under custom", custom, false, u"  Be brief.\n"_s, false, true, 9},
        {"a changed text under custom", custom, false, u"Be briefer."_s, true, true, 11},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const StylePanel panel = StylePanel::decide(row.settings, {}, row.writing, row.draft);
        EXPECT_EQ(panel.confirmEnabled, row.enabled);
        EXPECT_EQ(panel.customSaved, row.customSaved);
        EXPECT_EQ(panel.draftLength, row.length);
        EXPECT_EQ(panel.draftTooLong, row.length > 500);
        EXPECT_EQ(panel.showsCancel, row.writing);
    }
}

TEST(StylePanelTest, GridColumns)
{
    const std::pair<int, int> rows[] = {{0, 1}, {179, 1}, {180, 1}, {367, 1}, {368, 2}, {555, 2}, {556, 3}, {600, 3}};
    for (const auto& [width, columns] : rows)
        EXPECT_EQ(StyleSection::columns(width), columns) << width;
}

} // namespace
} // namespace ondrila
