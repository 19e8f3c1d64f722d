#pragma once

#include "platform/appearance/appearance_source.h"

#include <QDBusConnection>
#include <QDBusVariant>

class QDBusPendingCallWatcher;

namespace ondrila {

// Reads the appearance from the desktop portal's settings (org.freedesktop.portal.Settings) and
// follows its SettingChanged signal. Until the first answer, and without a portal, it reports
// the defaults: light, no reduced motion or transparency.
class PortalAppearanceSource : public AppearanceSource {
    Q_OBJECT

public:
    explicit PortalAppearanceSource(QDBusConnection bus = QDBusConnection::sessionBus(),
                                    QObject* parent = nullptr);

    DesktopAppearance appearance() const override { return m_appearance; }

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void onReadAll(QDBusPendingCallWatcher* watcher);
    bool apply(const QString& group, const QString& key, const QVariant& value);

    QDBusConnection m_bus;
    DesktopAppearance m_appearance;
};

} // namespace ondrila
