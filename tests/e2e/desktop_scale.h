#pragma once

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QRect>
#include <QScreen>
#include <QtGlobal>
#include <QtMath>

#include <vector>

namespace ondrila::e2e {

// A scale from the tests' environment; `otherwise` where it is unset.
inline qreal scaleFromEnvironment(const char* variable, qreal otherwise)
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable(variable).toDouble(&ok);
    return ok && scale > 0 ? scale : otherwise;
}

// The scale the tests run the program at: QT_SCALE_FACTOR of the tests' environment, which the
// program inherits; 1 where it is unset.
inline qreal desktopScale()
{
    return scaleFromEnvironment("QT_SCALE_FACTOR", 1);
}

// The scale the editors run at: ONDRILA_TEST_EDITOR_SCALE, where a run puts them at another scale
// than the program's, else the program's.
inline qreal editorScale()
{
    return scaleFromEnvironment("ONDRILA_TEST_EDITOR_SCALE", desktopScale());
}

// The Qt editor's environment at the editors' scale.
inline QProcessEnvironment qtEditorEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(editorScale()));
    return environment;
}

// GTK scales by whole numbers: at 150% a desktop gives it 2, its fonts at 0.75.
inline int gtkEditorScale()
{
    return qCeil(editorScale());
}

// The GTK editor's environment at the editors' scale.
inline QProcessEnvironment gtkEditorEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GDK_SCALE"), QString::number(gtkEditorScale()));
    environment.insert(QStringLiteral("GDK_DPI_SCALE"), QString::number(editorScale() / gtkEditorScale()));
    return environment;
}

// The monitors in device pixels, from the tests' own Qt, which keeps each monitor's device
// top-left as its logical one.
inline std::vector<QRect> monitorsInDevicePixels()
{
    std::vector<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        monitors.push_back(QRect(logical.topLeft(), (QSizeF(logical.size()) * screen->devicePixelRatio()).toSize()));
    }
    return monitors;
}

// The monitor the editors stand on: the rightmost, where a run gives the desktop several.
inline QRect editorsMonitor()
{
    QRect rightmost;
    for (const QRect& monitor : monitorsInDevicePixels()) {
        if (rightmost.isNull() || monitor.x() > rightmost.x())
            rightmost = monitor;
    }
    return rightmost;
}

// A point of the editors' monitor in the Qt editor's coordinates at the editors' scale.
inline QPoint inQtEditorUnits(QPoint device)
{
    const QPointF topLeft(editorsMonitor().topLeft());
    return (topLeft + (QPointF(device) - topLeft) / editorScale()).toPoint();
}

} // namespace ondrila::e2e
