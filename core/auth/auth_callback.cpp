#include "core/auth/auth_callback.h"

#include "core/auth/url_text.h"

#include <QUrl>

namespace ondrila {
namespace {

QString decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

QList<QueryItem> queryItems(const QString& query)
{
    QList<QueryItem> items;
    if (query.isEmpty())
        return items;
    for (const QString& item : query.split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0)
            items.append({decoded(item), std::nullopt});
        else
            items.append({decoded(item.first(equals)), decoded(item.sliced(equals + 1))});
    }
    return items;
}

std::optional<QString> queryValue(const QString& name, const QList<QueryItem>& items)
{
    for (const auto& [itemName, value] : items) {
        if (itemName != name)
            continue;
        if (!value || value->isEmpty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::optional<AuthCallback> parseAuthCallback(const QString& url)
{
    const std::optional<UrlText> parts = UrlText::split(url);
    if (!parts)
        return std::nullopt;
    QList<QueryItem> items = queryItems(parts->query.value_or(QString()));
    if (parts->fragment && !parts->fragment->isEmpty()) {
        // The fragment read as a query: "?" + fragment, split once more.
        if (const std::optional<UrlText> fragment = UrlText::split(u'?' + *parts->fragment))
            items += queryItems(fragment->query.value_or(QString()));
    }
    for (const QString& name : {QStringLiteral("error_description"), QStringLiteral("error_code"),
                               QStringLiteral("error")}) {
        if (const std::optional<QString> error = queryValue(name, items)) {
            QString text = *error;
            return AuthCallback::makeError(text.replace(u'+', u' '));
        }
    }
    if (const std::optional<QString> code = queryValue(QStringLiteral("code"), items))
        return AuthCallback::makeCode(*code, queryValue(QStringLiteral("state"), items));
    return std::nullopt;
}

} // namespace ondrila
