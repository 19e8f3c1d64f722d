#include "platform/desktop/xdg/xdg_application_lookup.h"

#include "platform/desktop/xdg/desktop_entry.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace ondrila {

namespace {

const QString desktopSuffix = QStringLiteral(".desktop");

// How much older than a read a folder's time must be to be sure the read saw every change that
// time stands for; coarse file systems keep times to the second or two.
constexpr qint64 racyMs = 2000;

// A desktop file id is the entry's path below its folder with "/" turned into "-".
QString fileId(const QString& folder, const QString& path)
{
    QString id = path.mid(folder.size() + 1);
    id.chop(desktopSuffix.size());
    return id.replace(u'/', u'-');
}

} // namespace

XdgApplicationLookup::XdgApplicationLookup(QStringList folders, QString locale)
    : m_folders(std::move(folders))
    , m_locale(std::move(locale))
{
}

QStringList XdgApplicationLookup::standardFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString XdgApplicationLookup::name(const QString& app) const
{
    QString key = app.trimmed();
    if (key.isEmpty())
        return {};
    refreshIfChanged();
    if (key.endsWith(desktopSuffix))
        key.chop(desktopSuffix.size());
    QString found = m_index.byId.value(key);
    if (found.isEmpty())
        found = m_index.byWindowClass.value(app.trimmed().toLower());
    return found.remove(QLatin1String(".app")).trimmed();
}

void XdgApplicationLookup::refreshIfChanged() const
{
    const QList<QDateTime> times = folderTimes();
    if (!m_mayBeStale && times == m_readTimes)
        return;
    const QDateTime readAt = QDateTime::currentDateTimeUtc();
    m_index = read();
    m_readTimes = times;
    // A folder's time has the file system's coarse clock: an entry added in the same tick as a
    // change just before the read leaves it as it was. So a folder changed shortly before is read
    // again next time, until its change is old enough.
    m_mayBeStale = std::any_of(times.begin(), times.end(), [&](const QDateTime& time) {
        return time.isValid() && time.msecsTo(readAt) < racyMs;
    });
}

XdgApplicationLookup::Index XdgApplicationLookup::read() const
{
    Index index;
    QSet<QString> seenIds;
    for (const QString& folder : m_folders) {
        const QString root = QFileInfo(folder).absoluteFilePath();
        QDirIterator entries(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            const QString id = fileId(root, path);
            if (seenIds.contains(id))
                continue;
            seenIds.insert(id);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const DesktopEntry entry = DesktopEntry::parse(file.read(256 * 1024));
            const QString name = entry.localizedName(m_locale);
            if (entry.isHidden() || name.isEmpty())
                continue;
            index.byId.insert(id, name);
            const QString windowClass = entry.keys.value(QStringLiteral("StartupWMClass")).toLower();
            if (!windowClass.isEmpty() && !index.byWindowClass.contains(windowClass))
                index.byWindowClass.insert(windowClass, name);
        }
    }
    return index;
}

QList<QDateTime> XdgApplicationLookup::folderTimes() const
{
    QList<QDateTime> times;
    for (const QString& folder : m_folders)
        times.append(QFileInfo(folder).lastModified());
    return times;
}

} // namespace ondrila
