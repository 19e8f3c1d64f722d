#include "core/auth/url_text.h"

#include <QRegularExpression>

namespace ondrila {
namespace {

std::optional<QString> captured(const QRegularExpressionMatch& match, int group)
{
    if (match.capturedStart(group) < 0)
        return std::nullopt;
    return match.captured(group);
}

// The host of an authority: after any "user@", before any ":port"; brackets of an IPv6 literal
// stay.
QString hostOf(const QString& authority)
{
    QString host = authority.sliced(authority.lastIndexOf(u'@') + 1);
    const qsizetype bracketEnd = host.lastIndexOf(u']');
    const qsizetype colon = host.lastIndexOf(u':');
    if (colon > bracketEnd)
        host.truncate(colon);
    return host;
}

} // namespace

std::optional<UrlText> UrlText::split(const QString& text)
{
    // RFC 3986, appendix B.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:([^:/?#]+):)?(?://([^/?#]*))?([^?#]*)(?:\\?([^#]*))?(?:#(.*))?$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression schemePattern(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    UrlText parts;
    parts.scheme = captured(match, 1);
    if (parts.scheme && !schemePattern.match(*parts.scheme).hasMatch())
        return std::nullopt;
    if (const std::optional<QString> authority = captured(match, 2))
        parts.host = hostOf(*authority);
    parts.path = match.captured(3);
    parts.query = captured(match, 4);
    parts.fragment = captured(match, 5);
    return parts;
}

bool UrlText::sameEndpoint(const UrlText& other) const
{
    const auto lower = [](const std::optional<QString>& text) {
        return text ? std::optional<QString>(text->toLower()) : std::nullopt;
    };
    return lower(scheme) == lower(other.scheme) && host == other.host && path == other.path;
}

} // namespace ondrila

namespace ondrila {

QUrl appendingPath(const QUrl& base, const QString& path)
{
    QUrl url = base;
    QString basePath = url.path(QUrl::FullyEncoded);
    if (!basePath.endsWith(u'/'))
        basePath += u'/';
    url.setPath(basePath + path, QUrl::TolerantMode);
    return url;
}

} // namespace ondrila
