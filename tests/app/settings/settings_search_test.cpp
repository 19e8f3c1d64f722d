#include "app/settings/settings_search.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Page = SettingsPage;

struct Listed {
    std::vector<std::pair<QString, std::vector<Page>>> groups;
    std::optional<QString> noMatchLine;
};

Listed listed(const QString& query)
{
    const SettingsPageList list = SettingsPageList::of(query);
    Listed result {{}, list.noMatchLine};
    for (const auto& group : list.groups)
        result.groups.emplace_back(group.title, group.pages);
    return result;
}

const std::vector<Page> ondrilaGroup {Page::general, Page::audio, Page::shortcuts, Page::selection, Page::history};
const std::vector<Page> accessGroup {Page::permissions, Page::plan, Page::account};

TEST(SettingsSearch, ListsTheMatchingPagesInTheirGroups)
{
    struct Row {
        QString query;
        std::vector<std::pair<QString, std::vector<Page>>> groups;
        std::optional<QString> noMatchLine;
    };
    const std::vector<Row> rows {
        {u""_s, {{u"Ondrila"_s, ondrilaGroup}, {u"Access"_s, accessGroup}}, {}},
        {u"mic"_s, {{u"Ondrila"_s, {Page::audio}}, {u"Access"_s, {Page::permissions}}}, {}},
        {u"privacy"_s, {{u"Ondrila"_s, {Page::history}}, {u"Access"_s, {Page::permissions}}}, {}},
        {u"words"_s, {{u"Ondrila"_s, {Page::general}}, {u"Access"_s, {Page::plan}}}, {}},
        {u"AUDIO"_s, {{u"Ondrila"_s, {Page::audio, Page::history}}}, {}},
        {u"record"_s, {{u"Ondrila"_s, {Page::shortcuts, Page::history}}}, {}},
        {u"&"_s, {{u"Ondrila"_s, {Page::history}}, {u"Access"_s, {Page::plan}}}, {}},
        {u"🌐"_s, {{u"Ondrila"_s, {Page::shortcuts}}}, {}},
        {u"sign"_s, {{u"Access"_s, {Page::account}}}, {}},
        {u"  \t "_s, {{u"Ondrila"_s, ondrilaGroup}, {u"Access"_s, accessGroup}}, {}},
        {u" xyz "_s, {}, u"No settings match “ xyz ”."_s},
        {u"\u00A0mic\u00A0"_s, {{u"Ondrila"_s, {Page::audio}}, {u"Access"_s, {Page::permissions}}}, {}},
        {u"mic\n"_s, {}, u"No settings match “mic\n”."_s}, // line breaks are not trimmed
        {u"sign in"_s, {{u"Access"_s, {Page::account}}}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query.toStdString());
        const Listed result = listed(row.query);
        EXPECT_EQ(result.groups, row.groups);
        EXPECT_EQ(result.noMatchLine, row.noMatchLine);
    }
}

TEST(SettingsSearch, TheSelectionFollowsTheQueryOnlyWhenItNoLongerMatches)
{
    struct Row {
        const char* name;
        Page selected;
        QString query;
        Page shown;
    };
    const std::vector<Row> rows {
        {"Plan & billing and \"mic\": the first match", Page::plan, u"mic"_s, Page::audio},
        {"Audio and \"xyz\": nothing matches, it stays", Page::audio, u"xyz"_s, Page::audio},
        {"Audio and a cleared query", Page::audio, u""_s, Page::audio},
        {"a page that still matches stays", Page::permissions, u"mic"_s, Page::permissions},
        {"a later page in catalogue order is not taken", Page::general, u"privacy"_s, Page::history},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pageFollowingQuery(row.selected, row.query), row.shown);
    }
}

} // namespace
} // namespace ondrila
