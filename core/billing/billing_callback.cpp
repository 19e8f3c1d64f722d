#include "core/billing/billing_callback.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace ondrila {

namespace {

std::optional<QString> firstValue(const QList<QPair<QString, QString>>& items, const QString& name)
{
    for (const auto& [key, value] : items) {
        if (key == name)
            return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    }
    return std::nullopt;
}

bool isIdCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

} // namespace

BillingCallback BillingCallback::parse(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return {};
    const QList<QPair<QString, QString>> items = QUrlQuery(parsed).queryItems(QUrl::FullyDecoded);
    BillingCallback callback;
    callback.status = firstValue(items, QStringLiteral("status"));
    const std::optional<QString> id = firstValue(items, QStringLiteral("subscription_id"));
    if (id && isValidSubscriptionId(*id))
        callback.subscriptionId = id;
    return callback;
}

bool BillingCallback::isValidSubscriptionId(const QString& id)
{
    return !id.isEmpty() && id.size() <= maxSubscriptionIdLength && std::all_of(id.begin(), id.end(), isIdCharacter);
}

} // namespace ondrila
