#include "ui/design/rolling_digits.h"

#include "tests/ui/support/render.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Pair = RollingDigits::Pair;

TEST(RollingDigitsTest, SignsPairWithTheirLikeAndNumbersLineUpAtTheirSeparators)
{
    struct Row {
        const char* name;
        QString from;
        QString to;
        std::vector<Pair> pairs;
    };
    for (const Row& row : std::vector<Row> {
             {"same shape", u"$9.60"_s, u"$8.00"_s, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
             {"cents go", u"$6.40"_s, u"$8"_s, {{0, 0}, {1, 1}, {2, -1}, {3, -1}, {4, -1}}},
             {"a ten comes", u"$9.60"_s, u"$12.00"_s, {{0, 0}, {1, 2}, {-1, 1}, {2, 3}, {3, 4}, {4, 5}}},
             {"a unit after", u"9,60 \u20AC"_s, u"12,00 \u20AC"_s, {{0, 1}, {-1, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}},
             {"another sign", u"$8"_s, u"\u20AC8"_s, {{0, -1}, {-1, 0}, {1, 1}}},
             {"no digits", u"Free"_s, u"Pro"_s, {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {-1, 0}, {-1, 1}, {-1, 2}}},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RollingDigits::pairs(row.from, row.to), row.pairs);
    }
}

// The widget at a size that holds either text, drawn at a moment of the roll.
QImage drawn(const QString& from, const QString& to, std::optional<qreal> progress)
{
    RollingDigits digits;
    QFont font = digits.font();
    font.setPixelSize(34);
    digits.setFont(font);
    digits.setText(to);
    if (progress) {
        digits.rollFrom(from);
        digits.setProgress(*progress);
    }
    return test::render(digits, {.size = QSize(140, 50)});
}

TEST(RollingDigitsTest, RollsFromTheOldTextToTheNewAndThenStands)
{
    const QImage old = drawn({}, u"$6.40"_s, std::nullopt);
    const QImage now = drawn({}, u"$8"_s, std::nullopt);
    EXPECT_EQ(drawn(u"$6.40"_s, u"$8"_s, 0), old);
    const QImage middle = drawn(u"$6.40"_s, u"$8"_s, 0.5);
    EXPECT_NE(middle, old);
    EXPECT_NE(middle, now);
    EXPECT_EQ(drawn(u"$6.40"_s, u"$8"_s, 1), now);

    RollingDigits digits;
    digits.setText(u"$8"_s);
    digits.rollFrom(u"$6.40"_s);
    EXPECT_TRUE(digits.isRolling());
    EXPECT_EQ(digits.text(), u"$8"_s);
    EXPECT_EQ(digits.accessibleName(), u"$8"_s);
    digits.setProgress(1.004); // a spring's overshoot ends it
    EXPECT_FALSE(digits.isRolling());
    digits.rollFrom(u"$8"_s);
    EXPECT_FALSE(digits.isRolling()) << "an unchanged text rolls";
}

} // namespace
} // namespace ondrila
