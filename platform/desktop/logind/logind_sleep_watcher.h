#pragma once

#include "platform/desktop/sleep_watcher.h"

#include <QDBusConnection>

namespace ondrila {

// logind's PrepareForSleep(bool) on the system bus: true before sleeping, false after waking.
// Without a system bus nothing is ever reported.
class LogindSleepWatcher final : public SleepWatcher {
    Q_OBJECT

public:
    explicit LogindSleepWatcher(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

private Q_SLOTS:
    void prepareForSleep(bool sleeping);
};

} // namespace ondrila
