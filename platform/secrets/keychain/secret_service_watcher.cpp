#include "platform/secrets/keychain/secret_service_watcher.h"

#include <QDBusServiceWatcher>

namespace ondrila {

SecretServiceWatcher::SecretServiceWatcher(QDBusConnection bus, QObject* parent)
    : SecureStoreWatcher(parent)
{
    auto* watcher = new QDBusServiceWatcher(QStringLiteral("org.freedesktop.secrets"), bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                if (!newOwner.isEmpty())
                    Q_EMIT appeared();
            });
}

} // namespace ondrila
