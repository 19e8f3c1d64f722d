#include "platform/desktop/xdg/xdg_autostart_login_item.h"

#include "platform/desktop/xdg/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace ondrila {
namespace {

const QString entryName = QStringLiteral("ondrila.desktop");
const QString loginItemArgument = QStringLiteral("--login-item");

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
    return DesktopEntry::execLine(executablePath, loginItemArgument);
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
