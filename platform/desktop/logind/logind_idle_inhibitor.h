#pragma once

#include "platform/desktop/activity_inhibitor.h"

#include <QDBusConnection>

#include <memory>

namespace ondrila {

// An "idle" block lock of systemd-logind on the system bus; closing its file descriptor ends it.
// The lock is asked for without waiting: begin returns at once and the descriptor is kept when
// logind answers, or closed at once when the inhibition has ended before the answer came.
class LogindIdleInhibitor final : public ActivityInhibitor {
public:
    explicit LogindIdleInhibitor(QDBusConnection bus = QDBusConnection::systemBus());
    ~LogindIdleInhibitor() override;

    // False only without a bus; a refusal that comes later is only logged.
    bool begin(const QString& reason) override;
    void end() override;

private:
    struct Lock;

    QDBusConnection m_bus;
    std::shared_ptr<Lock> m_lock; // asked for or held; shared with its pending answer
};

} // namespace ondrila
