#include "ui/design/ondrila_color.h"
#include "ui/design/step_progress.h"

#include "tests/ui/support/render.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const std::vector<QString> stages {u"Setup"_s, u"Practice"_s, u"Finish"_s};

TEST(StepProgressTest, FractionIsClampedToTheBar)
{
    struct Row {
        double given, stored;
    };
    const std::vector<Row> rows {
        {1.7, 1}, {-0.2, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {0.5, 0.5}, {0, 0}, {1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.given);
        const StepProgress progress({stages, 0, row.given});
        EXPECT_EQ(progress.data().fraction, row.stored);
        EXPECT_EQ(progress.barFraction(), row.stored);
    }
}

// Check marks only before the current stage, a chevron before every stage but the first, and
// the current one emphasised; past the last stage every one is checked and none emphasised.
TEST(StepProgressTest, StageLooks)
{
    using Look = StepProgress::StageLook;
    struct Row {
        int current;
        std::vector<Look> looks;
    };
    const std::vector<Row> rows {
        {0, {{false, false, true}, {true, false, false}, {true, false, false}}},
        {2, {{false, true, false}, {true, true, false}, {true, false, true}}},
        {3, {{false, true, false}, {true, true, false}, {true, true, false}}},
        {-1, {{false, false, false}, {true, false, false}, {true, false, false}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.current);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(StepProgress::stageLook(i, row.current), row.looks[std::size_t(i)]) << "stage " << i;
    }
}

TEST(StepProgressTest, ReadsAsOneElementNamingTheCurrentStage)
{
    struct Row {
        int current;
        QString label;
    };
    const std::vector<Row> rows {
        {1, u"Step 2 of 3: Practice"_s},
        {3, u"Step 4 of 3: "_s},
        {-1, u"Step 0 of 3: "_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label.toStdString());
        StepProgress progress({stages, row.current, 0.5});
        EXPECT_EQ(StepProgress::accessibleLabel(progress.data()), row.label);
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&progress);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(QAccessible::Name), row.label);
        EXPECT_EQ(element->childCount(), 0);
    }
}

// The bar's track spans the width; its fill reaches the fraction. A new fraction moves there
// with an animation, at once under Reduce Motion.
TEST(StepProgressTest, BarFillsToTheFractionAndAnimatesUnlessMotionIsReduced)
{
    for (double fraction : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(fraction);
        StepProgress progress({stages, 1, fraction});
        test::RenderOptions options;
        options.size = QSize(400, progress.sizeHint().height());
        const QImage image = test::render(progress, options);
        const int y = image.height() - 1;
        const QColor fill = OndrilaColor::primary(progress.palette(), StepProgress::barOpacity);
        const QColor track = OndrilaColor::stroke.resolved(Appearance::light);
        // The fill lies over the track.
        const auto filled = [&](int x) { return test::pixelAt(image, QPoint(x, y)).alpha() >= fill.alpha(); };
        EXPECT_EQ(filled(2), fraction > 0);
        EXPECT_EQ(filled(397), fraction == 1);
        if (fraction == 0) {
            EXPECT_EQ(test::pixelAt(image, QPoint(2, y)).alpha(), track.alpha());
        }
    }

    QWidget window;
    auto* progress = new StepProgress({stages, 0, 0.2}, &window);
    progress->setData({stages, 0, 0.6});
    EXPECT_EQ(progress->barAnimation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(progress->barAnimation().duration(), 400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress->barFraction() == 0.6; }));

    ViewEnvironment environment;
    environment.reduceMotion = true;
    setViewEnvironment(window, environment);
    progress->setData({stages, 1, 0.9});
    EXPECT_EQ(progress->barAnimation().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(progress->barFraction(), 0.9);
}

} // namespace
} // namespace ondrila
