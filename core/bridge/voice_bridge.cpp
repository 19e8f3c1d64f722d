#include "core/bridge/voice_bridge.h"

#include "core/auth/url_text.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace ondrila {

std::optional<QUrl> VoiceBridge::url(const QString& scheme, VoiceMode mode, qint64 seq)
{
    // RFC 3986: a letter, then letters, digits, "+", "-" and ".". QUrl takes more.
    static const QRegularExpression validScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!validScheme.match(scheme).hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(scheme);
    url.setHost(QStringLiteral("voice"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), rawValue(mode));
    query.addQueryItem(QStringLiteral("seq"), QString::number(seq));
    url.setQuery(query);
    return url;
}

std::optional<VoiceCommand> VoiceBridge::parse(const QString& url, AuthTime now)
{
    const std::optional<UrlText> parts = UrlText::split(url);
    if (!parts || parts->host != u"voice" || !parts->query)
        return std::nullopt;
    const QUrlQuery query(*parts->query);
    const QString seqText = query.queryItemValue(QStringLiteral("seq"), QUrl::FullyDecoded);
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(seqText).hasMatch())
        return std::nullopt;
    bool fits = false;
    const qint64 seq = seqText.toLongLong(&fits, 10);
    if (!fits)
        return std::nullopt;
    const bool ask = query.queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded) == u"ask";
    return VoiceCommand {seq, VoiceCommand::Kind::start, ask ? VoiceMode::ask : VoiceMode::dictate, now};
}

} // namespace ondrila
