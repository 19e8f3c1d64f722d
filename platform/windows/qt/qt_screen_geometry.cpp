#include "platform/windows/qt/qt_screen_geometry.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>

namespace ondrila {

namespace {

// The primary screen first, then the others in Qt's order.
QList<QScreen*> orderedScreens()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    return screens;
}

} // namespace

std::vector<ScreenGeometry::Screen> QtScreenGeometry::screens() const
{
    std::vector<Screen> result;
    for (const QScreen* screen : orderedScreens())
        result.push_back({fromGlobal(QRectF(screen->geometry())),
                          fromGlobal(QRectF(screen->availableGeometry()))});
    return result;
}

qreal QtScreenGeometry::spaceHeight() const
{
    qreal bottom = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        bottom = std::max(bottom, qreal(geometry.y() + geometry.height()));
    }
    return bottom;
}

qreal QtScreenGeometry::devicePixelRatio() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->devicePixelRatio() : 1;
}

MonitorLayout QtScreenGeometry::layout() const
{
    MonitorLayout result;
    result.ratio = devicePixelRatio();
    // Qt 6 keeps each screen's device top-left as its logical top-left.
    for (const QScreen* screen : orderedScreens()) {
        const QRect geometry = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        const QSize device = (QSizeF(geometry.size()) * ratio).toSize();
        result.monitors.push_back({QRect(geometry.topLeft(), device), QPointF(geometry.topLeft()), ratio});
    }
    return result;
}

QPointF QtScreenGeometry::pointer() const
{
    const QPoint position = QCursor::pos();
    return QPointF(position.x(), spaceHeight() - position.y());
}

} // namespace ondrila
