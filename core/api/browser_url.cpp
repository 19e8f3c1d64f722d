#include "core/api/browser_url.h"

#include "core/api/api_client.h"

namespace ondrila {

BrowserURL::BrowserURL(QUrl url)
    : url_(std::move(url))
{
}

std::optional<BrowserURL> BrowserURL::check(const QString& text)
{
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http")
        || !APIClient::isSecureOrLoopback(url))
        return std::nullopt;
    return BrowserURL(std::move(url));
}

} // namespace ondrila
