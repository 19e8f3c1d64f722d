#include "platform/desktop/xdg/xdg_autostart_login_item.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace ondrila {
namespace {

const QString entryName = QStringLiteral("ondrila.desktop");
const QString loginItemArgument = QStringLiteral("--login-item");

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

XdgAutostartLoginItem::XdgAutostartLoginItem(QString autostartFolder, QString executablePath)
    : m_folder(std::move(autostartFolder))
    , m_executablePath(std::move(executablePath))
{
}

std::unique_ptr<LoginItem> XdgAutostartLoginItem::forProgram(QString autostartFolder, QString executablePath,
                                                             const QString& desktopEntryPath)
{
    // Through links, the file the executable really is.
    const QString running = QFileInfo(executablePath).canonicalFilePath();
    if (running.isEmpty() || !QFileInfo(QFileInfo(running).path() + u'/' + desktopEntryPath).isFile())
        return nullptr;
    return std::make_unique<XdgAutostartLoginItem>(std::move(autostartFolder), std::move(executablePath));
}

QString XdgAutostartLoginItem::defaultAutostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart");
}

QString XdgAutostartLoginItem::execLine(const QString& executablePath)
{
    const bool hasControl = std::any_of(executablePath.begin(), executablePath.end(),
                                        [](QChar c) { return c.category() == QChar::Other_Control; });
    if (executablePath.isEmpty() || hasControl)
        return {};
    return escapeExecValue(quoteArgument(executablePath)) + u' ' + loginItemArgument;
}

QString XdgAutostartLoginItem::entryPath() const
{
    return m_folder + u'/' + entryName;
}

bool XdgAutostartLoginItem::isEnabled() const
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QStringLiteral("Hidden") && value == QStringLiteral("true"))
            return false;
        if (key == QStringLiteral("X-GNOME-Autostart-enabled") && value == QStringLiteral("false"))
            return false;
    }
    return true;
}

bool XdgAutostartLoginItem::enable()
{
    const QString exec = execLine(m_executablePath);
    if (exec.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Ondrila\n"
                                         "Comment=Write with your voice in any application\n"
                                         "Exec=%1\n"
                                         "Icon=ondrila\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(exec);
    file.write(entry.toUtf8());
    return file.commit();
}

bool XdgAutostartLoginItem::disable()
{
    QFile file(entryPath());
    return !file.exists() || file.remove();
}

} // namespace ondrila
