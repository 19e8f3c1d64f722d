#pragma once

#include "platform/accessibility/accessibility_status.h"

#include <QDBusConnection>
#include <QVariantMap>

#include <chrono>

namespace ondrila {

// The IsEnabled property of org.a11y.Status on the AT-SPI bus launcher (org.a11y.Bus,
// /org/a11y/bus) of the session bus, read with calls nobody waits for and followed through the
// launcher's PropertiesChanged signal. One read is on its way at a time.
class DBusAccessibilityStatus final : public AccessibilityStatus {
    Q_OBJECT

public:
    // A read not answered by then leaves the last answer in place.
    static constexpr std::chrono::milliseconds callTimeout {5000};

    // Asks once at once.
    explicit DBusAccessibilityStatus(QDBusConnection bus = QDBusConnection::sessionBus(),
                                     std::chrono::milliseconds timeout = callTimeout, QObject* parent = nullptr);

    bool isEnabled() const override { return m_enabled; }
    void update() override;
    QCoro::Task<bool> enable() override;

private Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void setEnabled(bool enabled);

    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
    bool m_enabled = false;
    bool m_asking = false;
};

} // namespace ondrila
