#include "platform/desktop/xdg/desktop_entry.h"

#include <QList>

#include <algorithm>

namespace ondrila {

namespace {

QString unescaped(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            result += c;
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 's': result += u' '; break;
        case 'n': result += u'\n'; break;
        case 't': result += u'\t'; break;
        case 'r': result += u'\r'; break;
        default: result += value.at(i); break;
        }
    }
    return result;
}

// Quotes one argument by the desktop entry rules: arguments with reserved characters go in
// double quotes, inside which ", `, $ and \ take a backslash.
QString quoteArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool needsQuotes = argument.isEmpty()
        || std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    if (!needsQuotes)
        return argument;
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// Escapes a value of the desktop entry's string type, where \ starts an escape and % starts a
// field code in Exec.
QString escapeExecValue(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'%', QStringLiteral("%%"));
    return escaped;
}

} // namespace

DesktopEntry DesktopEntry::parse(const QByteArray& text)
{
    DesktopEntry entry;
    bool inMainGroup = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!entry.keys.contains(key))
            entry.keys.insert(key, unescaped(line.mid(equals + 1).trimmed()));
    }
    return entry;
}

QString DesktopEntry::localizedName(const QString& locale) const
{
    const QString language = locale.section(u'_', 0, 0);
    for (const QString& key : {QStringLiteral("Name[%1]").arg(locale), QStringLiteral("Name[%1]").arg(language)}) {
        const QString name = keys.value(key);
        if (!name.isEmpty())
            return name;
    }
    return keys.value(QStringLiteral("Name"));
}

bool DesktopEntry::isHidden() const
{
    return keys.value(QStringLiteral("Hidden")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString DesktopEntry::execProgram() const
{
    const QString exec = keys.value(QStringLiteral("Exec")).trimmed();
    if (!exec.startsWith(u'"'))
        return exec.section(u' ', 0, 0).replace(QStringLiteral("%%"), QStringLiteral("%"));
    QString program;
    for (qsizetype i = 1; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (c == u'"')
            return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
        if (c == u'\\' && i + 1 < exec.size())
            program += exec.at(++i);
        else
            program += c;
    }
    return {}; // no closing quote
}

QString DesktopEntry::execLine(const QString& program, const QString& arguments)
{
    const bool hasControl = std::any_of(program.begin(), program.end(),
                                        [](QChar c) { return c.category() == QChar::Other_Control; });
    if (program.isEmpty() || hasControl)
        return {};
    return escapeExecValue(quoteArgument(program)) + u' ' + arguments;
}

} // namespace ondrila
