#include "platform/windows/qt/qt_screen_geometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// The offscreen platform has one screen at the origin.
TEST(QtScreenGeometryTest, GivesQtsScreensAndPointerWithTheOriginAtTheBottom)
{
    const QtScreenGeometry geometry;
    const QRect qtScreen = QGuiApplication::primaryScreen()->geometry();
    const qreal height = qtScreen.y() + qtScreen.height();
    EXPECT_EQ(geometry.spaceHeight(), height);

    const std::vector<ScreenGeometry::Screen> screens = geometry.screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].frame, QRectF(qtScreen.x(), height - qtScreen.y() - qtScreen.height(),
                                       qtScreen.width(), qtScreen.height()));
    EXPECT_TRUE(screens[0].frame.contains(screens[0].visibleFrame));

    QCursor::setPos(100, 150);
    EXPECT_EQ(geometry.pointer(), QPointF(100, height - 150));

    EXPECT_EQ(geometry.devicePixelRatio(), QGuiApplication::primaryScreen()->devicePixelRatio());
    EXPECT_EQ(geometry.fromDevice(QPointF(10, 20)), QPointF(10, height - 20));
}

} // namespace
} // namespace ondrila
