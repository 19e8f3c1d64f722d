#include "platform/desktop/xdg/xdg_url_scheme_handler.h"

#include "platform/desktop/xdg/desktop_entry.h"
#include "platform/desktop/xdg/mimeapps_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

namespace ondrila {
namespace {

QString typeOf(const QString& scheme)
{
    return QStringLiteral("x-scheme-handler/") + scheme;
}

// The whole file; none when it cannot be read to its end, or is no regular file (a device or a
// pipe may have none).
std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The paths a desktop file id may stand for below an applications folder: "a-b.desktop" is
// "a-b.desktop" or, in a vendor's folder, "a/b.desktop".
QStringList idPaths(const QString& applications, const QString& id)
{
    QStringList paths {applications + u'/' + id};
    for (qsizetype dash = id.indexOf(u'-'); dash > 0; dash = id.indexOf(u'-', dash + 1))
        paths.append(applications + u'/' + id.left(dash) + u'/' + id.mid(dash + 1));
    return paths;
}

// The program a command names, as the desktop would run it: a path, or a name found on PATH;
// empty when there is no such executable file.
QString runnableProgram(const QString& command)
{
    const QString path = command.contains(u'/') ? command : QStandardPaths::findExecutable(command);
    const QFileInfo program(path);
    if (path.isEmpty() || !program.isFile() || !program.isExecutable())
        return {};
    return program.canonicalFilePath();
}

// Writes the file whole or not at all; the reason on failure.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QStringLiteral("cannot make the folder %1").arg(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

// The path with its links and dots resolved, as the desktop's entries are compared; as given when
// there is no such file.
QString canonicalOrGiven(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QString reason(SchemeHandlerChoice::Why why)
{
    switch (why) {
    case SchemeHandlerChoice::Why::noHandler: return QStringLiteral("no program opened them");
    case SchemeHandlerChoice::Why::handlerGone: return QStringLiteral("the program that opened them is gone");
    case SchemeHandlerChoice::Why::anotherCopy: return QStringLiteral("another copy of Ondrila opened them");
    case SchemeHandlerChoice::Why::opensThisProgram:
    case SchemeHandlerChoice::Why::anotherProgramChosen: break;
    }
    return {};
}

} // namespace

XdgFolders XdgFolders::standard()
{
    XdgFolders folders;
    QStringList config = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    folders.configHome = config.isEmpty() ? QString() : config.takeFirst();
    folders.configDirs = config;
    folders.dataHome = data.isEmpty() ? QString() : data.takeFirst();
    folders.dataDirs = data;
    folders.desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
    return folders;
}

QStringList XdgFolders::mimeappsLists() const
{
    QStringList lists;
    const auto addLists = [&](const QStringList& folders, const QString& below) {
        for (const QString& folder : folders) {
            for (const QString& desktop : desktops)
                lists.append(folder + below + u'/' + desktop + QStringLiteral("-mimeapps.list"));
            lists.append(folder + below + QStringLiteral("/mimeapps.list"));
        }
    };
    addLists(QStringList {configHome} + configDirs, QString());
    addLists(QStringList {dataHome} + dataDirs, QStringLiteral("/applications"));
    return lists;
}

XdgUrlSchemeHandler::XdgUrlSchemeHandler(QString program, XdgFolders folders)
    : m_program(canonicalOrGiven(program))
    , m_folders(std::move(folders))
{
}

UrlSchemeHandler::Outcome XdgUrlSchemeHandler::claim(const QString& scheme)
{
    const SchemeHandlerFacts before = facts(scheme);
    const SchemeHandlerChoice choice = SchemeHandlerChoice::choose(before);
    const bool writes = choice.writeOwnEntry || !choice.makeDefault.isEmpty();
    Outcome outcome = writes ? apply(scheme, choice) : Outcome {};
    if (!outcome.ok)
        return outcome;
    // What the desktop opens the links with now.
    const SchemeHandlerFacts now = writes ? facts(scheme) : before;
    const std::optional<SchemeHandlerEntry>& handler = now.defaultEntry;
    if (!handler || handler->program == m_program)
        return outcome;
    // Another copy of the program hands the links on to the one that runs.
    if (handler->id == SchemeHandlerChoice::installedId || handler->id == now.ownId)
        return {.message = QStringLiteral("Links of %1 open another copy of Ondrila, through %2 named in %3")
                               .arg(scheme, handler->id, now.defaultSetIn)};
    return {.message = QStringLiteral("Links of %1: left to %2, which the user chose in %3").arg(scheme, handler->id, now.defaultSetIn),
            .opensElsewhere = OpensElsewhere {.handler = handler->name.isEmpty() ? handler->id : handler->name,
                                              .setIn = now.defaultSetIn}};
}

SchemeHandlerFacts XdgUrlSchemeHandler::facts(const QString& scheme) const
{
    SchemeHandlerFacts facts {.program = m_program, .ownId = SchemeHandlerChoice::ownId(scheme)};
    // The first entry named that is installed, and whose program is there, is the default, as
    // GIO and xdg-open take it.
    QString firstNamed;
    for (const QString& list : m_folders.mimeappsLists()) {
        const std::optional<QByteArray> text = readFile(list);
        for (const QString& id : text ? MimeAppsList::defaultsFor(*text, typeOf(scheme)) : QStringList()) {
            if (firstNamed.isEmpty())
                firstNamed = id;
            std::optional<SchemeHandlerEntry> entry = findEntry(id, scheme);
            if (entry && !entry->program.isEmpty()) {
                facts.defaultId = id;
                facts.defaultEntry = std::move(entry);
                facts.defaultSetIn = list;
                break;
            }
        }
        if (facts.defaultEntry)
            break;
    }
    if (!facts.defaultEntry)
        facts.defaultId = firstNamed; // gone, or none
    facts.installedEntry = findEntry(SchemeHandlerChoice::installedId, scheme);
    const QString ownPath = m_folders.dataHome + QStringLiteral("/applications/") + facts.ownId;
    facts.ownEntryCurrent = readFile(ownPath) == ownEntry(scheme);
    return facts;
}

QByteArray XdgUrlSchemeHandler::ownEntry(const QString& scheme) const
{
    const QString exec = DesktopEntry::execLine(m_program, QStringLiteral("%u"));
    if (exec.isEmpty())
        return {};
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Ondrila\n"
                          "Comment=Opens %1 links in Ondrila\n"
                          "Exec=%2\n"
                          "Icon=ondrila\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "MimeType=%3;\n")
        .arg(scheme, exec, typeOf(scheme))
        .toUtf8();
}

std::optional<SchemeHandlerEntry> XdgUrlSchemeHandler::findEntry(const QString& id, const QString& scheme) const
{
    // The user's folder first; a hidden entry hides those of the later folders too.
    for (const QString& folder : QStringList {m_folders.dataHome} + m_folders.dataDirs) {
        for (const QString& path : idPaths(folder + QStringLiteral("/applications"), id)) {
            const std::optional<QByteArray> text = readFile(path);
            if (!text)
                continue;
            const DesktopEntry entry = DesktopEntry::parse(*text);
            if (entry.isHidden())
                return std::nullopt;
            const QStringList types = entry.keys.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
            return SchemeHandlerEntry {.id = id,
                                       .name = entry.localizedName(QLocale::system().name()),
                                       .program = runnableProgram(entry.execProgram()),
                                       .listsScheme = types.contains(typeOf(scheme))};
        }
    }
    return std::nullopt;
}

UrlSchemeHandler::Outcome XdgUrlSchemeHandler::apply(const QString& scheme, const SchemeHandlerChoice& choice) const
{
    const QString failed = QStringLiteral("Links of %1 may not open Ondrila: ").arg(scheme);
    if (choice.writeOwnEntry) {
        const QByteArray entry = ownEntry(scheme);
        if (entry.isEmpty())
            return {.ok = false, .message = failed + QStringLiteral("no desktop entry can name the program %1").arg(m_program)};
        const QString path = m_folders.dataHome + QStringLiteral("/applications/") + SchemeHandlerChoice::ownId(scheme);
        if (const QString why = writeFile(path, entry); !why.isEmpty())
            return {.ok = false, .message = failed + why};
    }
    if (!choice.makeDefault.isEmpty()) {
        const QString path = m_folders.configHome + QStringLiteral("/mimeapps.list");
        const std::optional<QByteArray> before = readFile(path);
        if (!before && QFileInfo::exists(path))
            return {.ok = false, .message = failed + QStringLiteral("cannot read %1").arg(path)};
        const QByteArray after = MimeAppsList::withDefault(before.value_or(QByteArray()), typeOf(scheme), choice.makeDefault);
        if (const QString why = writeFile(path, after); !why.isEmpty())
            return {.ok = false, .message = failed + why};
    }
    const QString through = choice.makeDefault.isEmpty() ? SchemeHandlerChoice::ownId(scheme) : choice.makeDefault;
    return {.message = QStringLiteral("Links of %1 now open this program through %2: %3").arg(scheme, through, reason(choice.why))};
}

} // namespace ondrila
