#include "ui/hud/selection_pill.h"

#include "ui/design/action_theme.h"
#include "ui/design/view_environment.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

void hoverAndSettle(SelectionPill& pill, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(20, 15), QPointF(20, 15), QPointF(20, 15));
        QApplication::sendEvent(&pill, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&pill, &leave);
    }
    QVariantAnimation& animation = pill.hoverAnimation();
    animation.setCurrentTime(animation.duration());
}

TEST(SelectionPillTest, IsNamedOndrilaQuickActions)
{
    const SelectionPill pill([] {});
    EXPECT_EQ(pill.toolTip(), u"Ondrila Quick Actions"_s);
    EXPECT_EQ(pill.accessibleName(), u"Ondrila Quick Actions"_s);
    EXPECT_EQ(pill.sizeHint(), QSize(44, 34));
}

TEST(SelectionPillTest, AClickAnywhereInTheCapsuleRunsTheAction)
{
    int clicks = 0;
    SelectionPill pill([&] { ++clicks; });
    pill.resize(pill.sizeHint());
    QTest::mouseClick(&pill, Qt::LeftButton, {}, QPoint(1, 1)); // outside the capsule
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&pill, Qt::LeftButton, {}, QPoint(22, 17)); // centre
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&pill, Qt::LeftButton, {}, QPoint(8, 17)); // left end, away from the symbol
    EXPECT_EQ(clicks, 2);
}

TEST(SelectionPillTest, HoveringGrowsThePillAndTintsTheSymbolUnlessMotionIsReduced)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        SelectionPill pill([] {});
        pill.resize(pill.sizeHint());
        setViewEnvironment(pill, {reduceMotion});
        const QColor resting = pill.symbolColor();

        hoverAndSettle(pill, true);
        const QSizeF grown = reduceMotion ? QSizeF(40, 30) : QSizeF(43.2, 32.4);
        EXPECT_NEAR(pill.capsuleRect().width(), grown.width(), 1e-9);
        EXPECT_NEAR(pill.capsuleRect().height(), grown.height(), 1e-9);
        EXPECT_TRUE(QRectF(pill.rect()).contains(pill.capsuleRect()));
        EXPECT_EQ(pill.symbolColor().rgb(), ActionTheme::edit.tint.resolved(pill).rgb());

        hoverAndSettle(pill, false);
        EXPECT_EQ(pill.capsuleRect().size(), QSizeF(40, 30));
        EXPECT_EQ(pill.symbolColor(), resting);
    }
}

} // namespace
} // namespace ondrila
