#pragma once

#include <QProcessEnvironment>
#include <QtGlobal>
#include <QtMath>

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

} // namespace ondrila::e2e
