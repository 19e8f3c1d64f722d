#include "platform/appearance/portal/portal_appearance_source.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace ondrila {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// A value as it arrives: a variant may hold a variant.
QVariant plain(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.typeId() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

PortalAppearanceSource::PortalAppearanceSource(QDBusConnection bus, QObject* parent)
    : AppearanceSource(parent)
    , m_bus(std::move(bus))
{
    m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                       QStringLiteral("ReadAll"));
    call << QStringList {QStringLiteral("org.freedesktop.appearance"),
                         QStringLiteral("org.gnome.desktop.interface"),
                         QStringLiteral("org.kde.kdeglobals.KDE")};
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalAppearanceSource::onReadAll);
}

void PortalAppearanceSource::onReadAll(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    const QDBusMessage reply = watcher->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;

    // a{sa{sv}}: namespace → key → value.
    bool changed = false;
    const QDBusArgument groups = reply.arguments().constFirst().value<QDBusArgument>();
    groups.beginMap();
    while (!groups.atEnd()) {
        QString group;
        QVariantMap values;
        groups.beginMapEntry();
        groups >> group >> values;
        groups.endMapEntry();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            changed = apply(group, it.key(), it.value()) || changed;
    }
    groups.endMap();
    if (changed)
        Q_EMIT this->changed();
}

void PortalAppearanceSource::onSettingChanged(const QString& group, const QString& key,
                                              const QDBusVariant& value)
{
    if (apply(group, key, value.variant()))
        Q_EMIT changed();
}

bool PortalAppearanceSource::apply(const QString& group, const QString& key, const QVariant& value)
{
    return m_appearance.apply(group, key, plain(value));
}

} // namespace ondrila
