#pragma once

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QRect>
#include <QScreen>
#include <QtGlobal>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace ondrila::e2e {

// A scale from the tests' environment; `otherwise` where it is unset.
inline qreal scaleFromEnvironment(const char* variable, qreal otherwise)
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable(variable).toDouble(&ok);
    return ok && scale > 0 ? scale : otherwise;
}

// The monitor the editors stand on: the rightmost, where a run gives the desktop several.
inline const QScreen* editorsScreen()
{
    const QScreen* rightmost = nullptr;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (!rightmost || screen->geometry().x() > rightmost->geometry().x())
            rightmost = screen;
    }
    return rightmost;
}

// The scale the program runs at on the editors' monitor, where the tests look at its panels: the
// ratio the tests' own Qt has there, with the environment the program inherits (QT_SCALE_FACTOR,
// and QT_SCREEN_SCALE_FACTORS where a run gives monitors their own); 1 where it has none.
inline qreal desktopScale()
{
    const QScreen* screen = editorsScreen();
    return screen ? screen->devicePixelRatio() : scaleFromEnvironment("QT_SCALE_FACTOR", 1);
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
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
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

// A monitor in device pixels, from the tests' own Qt, which keeps each monitor's device top-left
// as its logical one.
inline QRect inDevicePixels(const QScreen& screen)
{
    const QRect logical = screen.geometry();
    return QRect(logical.topLeft(), (QSizeF(logical.size()) * screen.devicePixelRatio()).toSize());
}

inline std::vector<QRect> monitorsInDevicePixels()
{
    std::vector<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.push_back(inDevicePixels(*screen));
    return monitors;
}

// The editors' monitor in device pixels.
inline QRect editorsMonitor()
{
    const QScreen* screen = editorsScreen();
    return screen ? inDevicePixels(*screen) : QRect();
}

// What is wrong with the monitors the tests see, beside what the run gives the desktop: the number
// ONDRILA_TEST_MONITORS names (one where it is unset), and ratios that differ where
// QT_SCREEN_SCALE_FACTORS gives them. Empty when nothing is.
inline QString monitorsAmiss()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    bool ok = false;
    const int expected = qEnvironmentVariableIntValue("ONDRILA_TEST_MONITORS", &ok);
    if (screens.size() != (ok ? expected : 1))
        return QStringLiteral("the desktop shows %1 monitors, the run gives it %2").arg(screens.size()).arg(ok ? expected : 1);
    const bool sameRatio = std::all_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return screen->devicePixelRatio() == screens.first()->devicePixelRatio();
    });
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS") && screens.size() > 1 && sameRatio)
        return QStringLiteral("QT_SCREEN_SCALE_FACTORS gave the monitors no ratios of their own");
    return {};
}

// A point of the editors' monitor in the Qt editor's coordinates at the editors' scale.
inline QPoint inQtEditorUnits(QPoint device)
{
    const QPointF topLeft(editorsMonitor().topLeft());
    return (topLeft + (QPointF(device) - topLeft) / editorScale()).toPoint();
}

} // namespace ondrila::e2e
