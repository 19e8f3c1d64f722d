#include "devserver/http_head.h"

#include <QUrl>

namespace ondrila {

QByteArray HttpHead::field(QByteArrayView name) const
{
    for (const auto& [fieldName, value] : fields) {
        if (fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpHead::hasToken(QByteArrayView name, QByteArrayView token) const
{
    for (const QByteArray& part : field(name).split(',')) {
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<qint64> HttpHead::contentLength() const
{
    const QByteArray text = field("Content-Length");
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 length = text.toLongLong(&ok);
    if (!ok || length < 0)
        return std::nullopt;
    return length;
}

std::optional<qsizetype> httpHeadLength(const QByteArray& buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    return end + 4;
}

std::optional<HttpHead> parseHttpHead(QByteArrayView head)
{
    QList<QByteArray> lines = head.toByteArray().split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    const QList<QByteArray> requestLine = lines.value(0).split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return std::nullopt;

    const QUrl target(QString::fromLatin1(requestLine[1]));
    if (!target.isValid() || !requestLine[1].startsWith('/'))
        return std::nullopt;
    HttpHead parsed{.method = requestLine[0], .path = target.path(), .query = QUrlQuery(target), .fields = {}};

    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        parsed.fields.append({lines[i].left(colon), lines[i].mid(colon + 1).trimmed()});
    }
    return parsed;
}

} // namespace ondrila
