#include "ui/design/sidebar_item.h"

#include "ui/design/ondrila_color.h"

#include "tests/ui/support/render.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

void hover(QWidget& widget)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&widget, &enter);
}

TEST(SidebarItemTest, SelectionBeatsHoverAndARestingRowHasNoBackground)
{
    struct Row {
        bool selected, hovered;
        std::optional<DynamicColor> fill;
    };
    const std::vector<Row> rows {
        {false, false, std::nullopt},
        {false, true, OndrilaColor::fillHover},
        {true, false, OndrilaColor::fillSelected},
        {true, true, OndrilaColor::fillSelected},
    };
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << "selected " << row.selected << ", hovered " << row.hovered);
            SidebarItem item({u"Home"_s, u"house"_s, row.selected}, {});
            if (row.hovered)
                hover(item);
            EXPECT_EQ(item.isHovered(), row.hovered);
            test::RenderOptions options;
            options.appearance = appearance;
            options.size = QSize(200, SidebarItem::rowHeight);
            const QColor drawn = test::pixelAt(test::render(item, options), QPoint(190, 16));
            if (!row.fill) {
                EXPECT_EQ(drawn.alpha(), 0);
            } else {
                EXPECT_NEAR(drawn.alphaF(), row.fill->resolved(appearance).alphaF(), 0.01);
            }
        }
    }
}

TEST(SidebarItemTest, AClickAnywhereInTheRowCallsTheActionAlsoWhenSelected)
{
    int calls = 0;
    SidebarItem item({u"History"_s, u"clock"_s, false}, [&] { ++calls; });
    item.resize(220, item.sizeHint().height());
    EXPECT_EQ(item.height(), 32);

    QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(200, 16)); // right of the title
    EXPECT_EQ(calls, 1);
    item.setData({u"History"_s, u"clock"_s, true});
    QTest::mouseClick(&item, Qt::LeftButton, {}, QPoint(200, 16));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(item.data().isSelected); // the caller decides what is selected
}

TEST(SidebarItemTest, AssistiveTechnologiesSeeTheTitleAndTheSelection)
{
    int calls = 0;
    SidebarItem item({u"Quick Actions & more"_s, u"bolt"_s, false}, [&] { ++calls; });
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Quick Actions & more"_s);
    EXPECT_FALSE(accessible->state().selected);

    item.setData({u"Quick Actions & more"_s, u"bolt"_s, true});
    EXPECT_TRUE(accessible->state().selected);

    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace ondrila
