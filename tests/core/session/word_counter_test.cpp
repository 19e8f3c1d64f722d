#include "core/session/word_counter.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(WordCounterTest, Count)
{
    const std::vector<std::pair<QString, int>> cases = {
        {QString(), 0},
        {QStringLiteral("   "), 0},
        {QStringLiteral("hello"), 1},
        {QStringLiteral("hello world"), 2},
        {QStringLiteral("  Hello,   world!  "), 2},
        {QStringLiteral("don't stop"), 2},
        {QStringLiteral("3 apples cost 2.50"), 4},
        {QStringLiteral("… — ?!"), 0},
        {QStringLiteral("line one\nline two"), 4},
        {QStringLiteral("Grüße aus Köln"), 3},
        {QStringLiteral("日本語"), 3},
    };
    for (const auto& [text, words] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(WordCounter::count(text), words);
    }
}

TEST(WordCounterTest, AtLeast)
{
    const QString twoWords = QStringLiteral("two words");
    const QString tenWords = QStringLiteral("one two three four five six seven eight nine ten");
    struct Case {
        int n;
        QString text;
        bool atLeast;
    };
    const std::vector<Case> cases = {
        {3, twoWords, false},
        {2, twoWords, true},
        {3, tenWords, true},
        {10, tenWords, true},
        {11, tenWords, false},
        {1, QString(), false},
        {0, QString(), true},
        {-1, QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " in " << c.text.toStdString());
        EXPECT_EQ(WordCounter::atLeast(c.n, c.text), c.atLeast);
    }
}

} // namespace
} // namespace ondrila
