#include "ui/design/scroll_area_accessible.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <malloc.h>

namespace ondrila {
namespace {

// A screen reader counts a scroll area's children while its scroll bar shows; the content then
// shrinks, the bar hides, and the reader asks for the last child it counted.
TEST(ScrollAreaAccessibleTest, AChildCountedBeforeTheScrollBarHidIsNoneAfterwards)
{
    installScrollAreaAccessibility();
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* content = new QWidget;
    content->setMinimumHeight(400);
    area.setWidget(content);
    area.resize(200, 100);
    area.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return area.verticalScrollBar()->isVisible(); }));

    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&area);
    ASSERT_TRUE(interface);
    EXPECT_EQ(interface->role(), QAccessible::Client);
    ASSERT_EQ(interface->childCount(), 2);
    EXPECT_EQ(interface->child(0)->object(), area.viewport());
    QAccessibleInterface* bar = interface->child(1);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->object(), area.verticalScrollBar()->parentWidget());
    EXPECT_EQ(interface->indexOfChild(bar), 1);

    content->setMinimumHeight(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area.verticalScrollBar()->isVisible(); }));
    EXPECT_EQ(interface->childCount(), 1);
    EXPECT_EQ(interface->indexOfChild(bar), -1);
    // Fresh heap blocks filled with a pattern, so that reading past the children's list finds
    // no null by chance.
    mallopt(M_PERTURB, 0x5a);
    QAccessibleInterface* pastTheEnd = interface->child(1);
    mallopt(M_PERTURB, 0);
    EXPECT_EQ(pastTheEnd, nullptr);
    EXPECT_EQ(interface->child(-1), nullptr);
}

TEST(ScrollAreaAccessibleTest, TextEditsKeepQtsInterface)
{
    installScrollAreaAccessibility();
    QPlainTextEdit edit;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&edit)->role(), QAccessible::EditableText);
}

} // namespace
} // namespace ondrila
