#include "app/shell/updater.h"

#include <QLoggingCategory>
#include <QSettings>

namespace ondrila {

namespace {

Q_LOGGING_CATEGORY(lcUpdater, "com.ondrila.app.updater")

std::optional<QString> text(const QVariantHash& info, const QString& key)
{
    const auto found = info.constFind(key);
    if (found == info.constEnd() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    QStringView value = found->toString();
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!value.isEmpty() && isBlank(value.front()))
        value = value.sliced(1);
    while (!value.isEmpty() && isBlank(value.back()))
        value.chop(1);
    return value.toString();
}

} // namespace

std::optional<QUrl> UpdateFeed::feedURL(const QVariantHash& info)
{
    const auto value = text(info, QStringLiteral("SUFeedURL"));
    if (!value)
        return std::nullopt;
    const QUrl url(*value, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString UpdateFeed::publicEDKey(const QVariantHash& info)
{
    return text(info, QStringLiteral("SUPublicEDKey")).value_or(QString());
}

bool UpdateFeed::isConfigured(const QVariantHash& info)
{
    return feedURL(info).has_value() && !publicEDKey(info).isEmpty();
}

Updater::Updater(std::function<QVariantHash()> readInfo)
    : m_readInfo(std::move(readInfo))
{
}

QVariantHash Updater::programInfo()
{
    QSettings file(QStringLiteral(":/Info.ini"), QSettings::IniFormat);
    QVariantHash info;
    for (const QString& key : file.allKeys())
        info.insert(key, file.value(key));
    return info;
}

void Updater::start()
{
    if (isConfigured())
        qCInfo(lcUpdater) << "An update feed is configured, but updates come through the package manager here";
}

void Updater::checkForUpdates()
{
}

} // namespace ondrila
