#include "core/stores/action_limits.h"

#include "core/api/api_error.h"
#include "core/stores/action_item.h"
#include "core/stores/text_units.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QString thrownBy(const std::function<void()>& check)
{
    try {
        check();
    } catch (const APIError& error) {
        EXPECT_EQ(error.kind(), APIError::Kind::badRequest);
        return error.userMessage();
    }
    return {};
}

TEST(ActionLimitsTest, ValidateSelection)
{
    const QString tooLong = u"That selection is too long. Keep it under 20,000 characters."_s;
    const struct {
        const char* name;
        QString text;
        QString message;
    } rows[] = {
        {"blank of any length", u"  \t\n \r\n  "_s + QString(30000, u' '), u"Select some text first."_s},
        {"exactly the limit", QString(20000, u'a'), {}},
        {"one unit over", QString(20001, u'a'), tooLong},
        {"white space counts", u" "_s + QString(19999, u'a') + u" "_s, tooLong},
        {"an emoji counts two", QString(19999, u'a') + u"😀"_s, tooLong},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(thrownBy([&] { ActionLimits::validateSelection(row.text); }), row.message);
    }
}

TEST(ActionLimitsTest, ValidateInstructionMeasuresTheTrimmedText)
{
    const struct {
        const char* name;
        QString text;
        QString message;
        QString returned;
    } rows[] = {
        {"trimmed", u"  make it short  "_s, {}, u"make it short"_s},
        {"blank", u" \n\t "_s, u"Tell Ondrila what to do."_s, {}},
        {"500 after trimming", u"   "_s + QString(500, u'x') + u"\n\n"_s, {}, QString(500, u'x')},
        {"501 after trimming", QString(501, u'x'), u"That instruction is too long."_s, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString returned;
        EXPECT_EQ(thrownBy([&] { returned = ActionLimits::validateInstruction(row.text); }), row.message);
        EXPECT_EQ(returned, row.returned);
    }
}

TEST(ActionLimitsTest, PrefixNeverSplitsACharacter)
{
    const struct {
        QString text;
        qsizetype budget;
        QString expected;
    } rows[] = {
        {u"abc"_s, 3, u"abc"_s},
        {u"abc"_s, 10, u"abc"_s},
        {u"abc"_s, 2, u"ab"_s},
        {u"ab😀"_s, 3, u"ab"_s},
        {u"ab😀"_s, 4, u"ab😀"_s},
        {u"e\u0301x"_s, 1, u""_s},   // e and its combining accent are one character
        {u"👍🏽!"_s, 3, u""_s},       // a skin-toned emoji is four units
        {u"abc"_s, 0, u""_s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString() + " / " + std::to_string(row.budget));
        EXPECT_EQ(ActionLimits::prefix(row.text, row.budget), row.expected);
    }
}

TEST(TextUnitsTest, CharactersAreGraphemeClusters)
{
    EXPECT_EQ(textUnits::characterCount(u"👨‍👩‍👧x"_s), 2);
    EXPECT_EQ(textUnits::characterPrefix(u"ab👨‍👩‍👧cd"_s, 3), u"ab👨‍👩‍👧"_s);
    EXPECT_EQ(textUnits::characterPrefix(u"ab"_s, 5), u"ab"_s);
}

TEST(ActionItemTest, FromUserAction)
{
    const UserAction adopted{.id = u"ua-1"_s, .builtinId = u"translate"_s, .label = u"Translate"_s,
                             .symbol = u"globe"_s, .param = QuickAction::Param::targetLanguage,
                             .instruction = std::nullopt, .enabled = true};
    const ActionItem item = ActionItem::fromUserAction(adopted);
    EXPECT_EQ(item.id, u"ua-1"_s);
    EXPECT_TRUE(item.needsLanguage());
    const QuickAction expected{.id = u"translate"_s, .label = u"Translate"_s, .symbol = u"globe"_s,
                               .summary = {}, .category = QuickAction::Category::other, .isDefault = false,
                               .param = QuickAction::Param::targetLanguage};
    EXPECT_EQ(item.kind, ActionItem::Kind(ActionItem::BuiltIn{expected}));

    const UserAction custom{.id = u"ua-2"_s, .builtinId = std::nullopt, .label = u"Pirate"_s,
                            .symbol = u"sparkles"_s, .param = std::nullopt,
                            .instruction = u"Talk like a pirate"_s, .enabled = true};
    const ActionItem customItem = ActionItem::fromUserAction(custom);
    EXPECT_EQ(customItem.kind, ActionItem::Kind(ActionItem::Custom{u"ua-2"_s}));
    EXPECT_FALSE(customItem.needsLanguage());

    ActionItem relabelled = customItem;
    relabelled.label = u"Other"_s;
    EXPECT_NE(relabelled, customItem);
    EXPECT_EQ(qHash(customItem), qHash(ActionItem::fromUserAction(custom)));
}

} // namespace
} // namespace ondrila
