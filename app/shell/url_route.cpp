#include "app/shell/url_route.h"

#include "core/auth/app_config.h"

#include <QUrl>

namespace ondrila {

UrlRoute routeFor(const AppConfig& config, const QString& url)
{
    if (config.isBillingURL(url))
        return UrlRoute::billing;
    if (config.isAuthHandoffURL(url))
        return UrlRoute::authHandoff;
    return UrlRoute::ignored;
}

QString loggableUrl(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid())
        return QStringLiteral("<unreadable URL>");
    return parsed.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

} // namespace ondrila
