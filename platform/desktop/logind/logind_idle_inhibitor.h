#pragma once

#include "platform/desktop/activity_inhibitor.h"

#include <QDBusConnection>

namespace ondrila {

// An "idle" block lock of systemd-logind on the system bus; closing its file descriptor ends it.
class LogindIdleInhibitor final : public ActivityInhibitor {
public:
    explicit LogindIdleInhibitor(QDBusConnection bus = QDBusConnection::systemBus());
    ~LogindIdleInhibitor() override;

    bool begin(const QString& reason) override;
    void end() override;

private:
    QDBusConnection m_bus;
    int m_fd = -1;
};

} // namespace ondrila
