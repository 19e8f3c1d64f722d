#include "platform/desktop/xdg/mimeapps_list.h"

#include <QList>

#include <optional>

namespace ondrila {
namespace {

const QByteArray defaultsGroup = QByteArrayLiteral("[Default Applications]");

bool isGroup(const QByteArray& line)
{
    return line.trimmed().startsWith('[');
}

// The value when the line sets the type's key ("type=value", blanks around "=" allowed).
std::optional<QByteArray> valueFor(const QByteArray& line, const QByteArray& type)
{
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0 || line.left(equals).trimmed() != type)
        return std::nullopt;
    return line.mid(equals + 1).trimmed();
}

} // namespace

QStringList MimeAppsList::defaultsFor(const QByteArray& text, const QString& type)
{
    const QByteArray key = type.toUtf8();
    bool inDefaults = false;
    for (const QByteArray& line : text.split('\n')) {
        if (isGroup(line)) {
            inDefaults = line.trimmed() == defaultsGroup;
            continue;
        }
        if (!inDefaults)
            continue;
        if (const std::optional<QByteArray> value = valueFor(line, key))
            return QString::fromUtf8(*value).split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

QByteArray MimeAppsList::withDefault(const QByteArray& text, const QString& type, const QString& id)
{
    const QByteArray key = type.toUtf8();
    const QByteArray entry = key + '=' + id.toUtf8() + ';';
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the text's last line break
    qsizetype groupEnd = -1; // after the group's last line that is not blank
    bool inDefaults = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isGroup(lines[i])) {
            inDefaults = lines[i].trimmed() == defaultsGroup;
            if (inDefaults)
                groupEnd = i + 1;
            continue;
        }
        if (!inDefaults)
            continue;
        if (valueFor(lines[i], key)) {
            lines[i] = entry;
            return lines.join('\n') + '\n';
        }
        if (!lines[i].trimmed().isEmpty())
            groupEnd = i + 1;
    }
    if (groupEnd >= 0) {
        lines.insert(groupEnd, entry);
    } else {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append(defaultsGroup);
        lines.append(entry);
    }
    return lines.join('\n') + '\n';
}

} // namespace ondrila
