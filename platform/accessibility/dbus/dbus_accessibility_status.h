#pragma once

#include "platform/accessibility/accessibility_status.h"

#include <QDBusConnection>

#include <chrono>

namespace ondrila {

// The IsEnabled property of org.a11y.Status on the AT-SPI bus launcher (org.a11y.Bus,
// /org/a11y/bus) of the session bus. Calls block for a short time at most.
class DBusAccessibilityStatus final : public AccessibilityStatus {
public:
    static constexpr std::chrono::milliseconds callTimeout {500};

    explicit DBusAccessibilityStatus(QDBusConnection bus = QDBusConnection::sessionBus());

    bool isEnabled() const override;
    bool enable() override;

private:
    QDBusConnection m_bus;
};

} // namespace ondrila
