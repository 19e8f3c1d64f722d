#include "platform/desktop/qt/qt_session_saves.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace ondrila {

QtSessionSaves::QtSessionSaves(QObject* parent)
    : SessionSaves(parent)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // Qt sends the hint with every save, after both signals: a save of either kind carries it.
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        Q_EMIT saveRequested();
    });
    connect(app, &QGuiApplication::saveStateRequest, this,
            [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
}

} // namespace ondrila
