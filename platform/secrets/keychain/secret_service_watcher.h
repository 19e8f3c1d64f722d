#pragma once

#include "platform/secrets/secure_store_watcher.h"

#include <QDBusConnection>

namespace ondrila {

// org.freedesktop.secrets taking its name on the session bus: the keyring daemon started or
// restarted, or another one took the name over.
class SecretServiceWatcher final : public SecureStoreWatcher {
public:
    explicit SecretServiceWatcher(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
};

} // namespace ondrila
