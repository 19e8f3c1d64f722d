#include "platform/secrets/keychain/secret_service_watcher.h"

#include <QDBusServiceWatcher>

namespace ondrila {

SecretServiceWatcher::SecretServiceWatcher(QDBusConnection bus, QObject* parent)
    : SecureStoreWatcher(parent)
{
    auto* watcher = new QDBusServiceWatcher(QStringLiteral("org.freedesktop.secrets"), bus,
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &SecureStoreWatcher::appeared);
}

} // namespace ondrila
