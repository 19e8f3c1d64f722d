#include "ui/design/stats_strip.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Stat = StatsStrip::Stat;

const std::vector<Stat> three {{u"text.word.spacing"_s, u"12,480"_s, u"words"_s},
                               {u"clock"_s, u"3.2"_s, u"hours saved"_s},
                               {u"flame"_s, u"6"_s, u"day streak"_s}};

TEST(StatsStripTest, RulesStandBetweenFigures)
{
    for (std::size_t count : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(count);
        StatsStrip strip({u"All time"_s, std::vector<Stat>(three.begin(), three.begin() + count)});
        strip.resize(600, strip.sizeHint().height());
        strip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
        ASSERT_EQ(strip.figures().size(), count);
        ASSERT_EQ(strip.rules().size(), count == 0 ? 0 : count - 1);
        for (std::size_t i = 0; i < strip.rules().size(); ++i) {
            const QWidget* rule = strip.rules()[i];
            EXPECT_EQ(rule->size(), QSize(1, 22));
            // Each rule sits between the figure before it and the one after it.
            EXPECT_GE(rule->x(), strip.figures()[i]->geometry().right());
            EXPECT_LE(rule->geometry().right(), strip.figures()[i + 1]->x());
        }
        // The figures share the width left of the caption equally.
        for (const QWidget* figure : strip.figures())
            EXPECT_NEAR(figure->width(), strip.figures().front()->width(), 1);
        EXPECT_EQ(strip.titleLabel()->text(), u"All time"_s);
        EXPECT_EQ(strip.titleLabel()->x(), StatsStrip::horizontalPadding);
    }
}

TEST(StatsStripTest, EachFigureReadsAsOneElement)
{
    StatsStrip strip({u"All time"_s, three});
    ASSERT_EQ(strip.figures().size(), 3u);
    EXPECT_EQ(strip.figures()[0]->accessibleName(), u"12,480 words"_s);
    EXPECT_EQ(strip.figures()[2]->accessibleName(), u"6 day streak"_s);
}

TEST(StatsStripTest, AFigureIsItsSymbolAndUnitSoANewValueUpdatesItInPlace)
{
    EXPECT_EQ(three[1].id(), u"clockhours saved"_s);
    EXPECT_EQ((Stat {u"clock"_s, u"1"_s, u"h"_s}).id(), (Stat {u"clock"_s, u"99"_s, u"h"_s}).id());

    StatsStrip strip({u"All time"_s, three});
    const std::vector<QWidget*> before = strip.figures();
    std::vector<Stat> updated = three;
    updated[0].value = u"12,481"_s;
    strip.setData({u"This week"_s, updated});
    EXPECT_EQ(strip.figures(), before);
    EXPECT_EQ(strip.figures()[0]->accessibleName(), u"12,481 words"_s);
    EXPECT_EQ(strip.titleLabel()->text(), u"This week"_s);

    updated[0].unit = u"characters"_s;
    strip.setData({u"This week"_s, updated});
    EXPECT_EQ(strip.figures()[0]->accessibleName(), u"12,481 characters"_s);
    EXPECT_EQ(strip.figures().size(), 3u);
}

} // namespace
} // namespace ondrila
