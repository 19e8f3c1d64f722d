#include "platform/desktop/xdg/xdg_url_scheme_handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace ondrila {
namespace {

const QString testScheme = QStringLiteral("ondrila-test");
const QString testType = QStringLiteral("x-scheme-handler/ondrila-test");
const QString testOwnId = QStringLiteral("ondrila-test-url-handler.desktop");

// Root writes into any folder whatever its mode. While this lives, the thread goes without the
// capabilities that let it, as a user's program runs.
class WithoutFileOverrides {
public:
    WithoutFileOverrides()
    {
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, m_saved, sizeof lowered);
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        syscall(SYS_capset, &m_header, lowered);
    }
    ~WithoutFileOverrides() { syscall(SYS_capset, &m_header, m_saved); }
    WithoutFileOverrides(const WithoutFileOverrides&) = delete;
    WithoutFileOverrides& operator=(const WithoutFileOverrides&) = delete;

private:
    __user_cap_header_struct m_header {.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct m_saved[2] {};
};

// A home with the XDG folders of a session (the user's configuration and data, a system data
// folder), and the programs its entries may start.
struct XdgHome {
    QTemporaryDir dir;
    // The session's desktop, as XDG_CURRENT_DESKTOP names it ("GNOME"); none by default.
    QString desktop;

    QString path(const QString& below) const { return dir.filePath(below); }
    XdgFolders folders() const
    {
        return {.configHome = path(QStringLiteral("config")),
                .configDirs = {path(QStringLiteral("etc"))},
                .dataHome = path(QStringLiteral("data")),
                .dataDirs = {path(QStringLiteral("usr/share"))},
                .desktops = desktop.toLower().split(u':', Qt::SkipEmptyParts)};
    }
    QString userApplications() const { return path(QStringLiteral("data/applications")); }
    QString systemApplications() const { return path(QStringLiteral("usr/share/applications")); }
    QString mimeapps() const { return path(QStringLiteral("config/mimeapps.list")); }

    // An executable file at the path below the home.
    QString program(const QString& below) const
    {
        const QString file = path(below);
        QDir().mkpath(QFileInfo(file).path());
        write(file, "#!/bin/sh\n");
        QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return QFileInfo(file).canonicalFilePath();
    }
    void entry(const QString& folder, const QString& id, const QString& program) const
    {
        QDir().mkpath(folder);
        write(folder + u'/' + id,
              QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %u\nMimeType=%3;\n").arg(id, program, testType).toUtf8());
    }
    void defaults(const QByteArray& text) const { list(QStringLiteral("config/mimeapps.list"), text); }
    // A mimeapps.list below the home naming the entry as the testType's default.
    void list(const QString& below, const QByteArray& text) const
    {
        QDir().mkpath(QFileInfo(path(below)).path());
        write(path(below), text);
    }
    static QByteArray naming(const QString& id) { return "[Default Applications]\n" + testType.toUtf8() + '=' + id.toUtf8() + ";\n"; }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // What a desktop tool prints for the testType in this home: `xdg-mime query default TYPE` or
    // `gio mime TYPE`.
    QString ask(const QString& tool, const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            environment.remove(QLatin1String(variable));
        if (!desktop.isEmpty())
            environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        environment.insert(QStringLiteral("HOME"), dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), path(QStringLiteral("etc")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), path(QStringLiteral("usr/share")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    QString xdgMimeDefault() const { return ask(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), testType}); }
    // GIO's answer, "Default application for “TYPE”: ID" and more lines; the id alone.
    QString gioDefault() const
    {
        const QString answer = ask(QStringLiteral("gio"), {QStringLiteral("mime"), testType}).section(u'\n', 0, 0);
        return answer.startsWith(QStringLiteral("Default application")) ? answer.section(QStringLiteral(": "), 1) : QString();
    }
};

struct HomeCase {
    const char* what;
    // Sets up the home and gives the program that claims the scheme.
    std::function<QString(const XdgHome&)> prepare;
    QString expectedDefault; // what xdg-mime and GIO answer afterwards
    bool writesOwnEntry;
    bool changesDefaults;
};

TEST(XdgUrlSchemeHandlerTest, TheDesktopOpensLinksWithTheProgramThatClaimed)
{
    const QString browserLines = QStringLiteral("[Default Applications]\nx-scheme-handler/https=browser.desktop\n");
    const HomeCase cases[] = {
        {"a fresh home",
         [](const XdgHome& home) { return home.program(QStringLiteral("build/app/ondrila")); }, testOwnId, true, true},
        {"a home with a browser's defaults, which stay",
         [&](const XdgHome& home) {
             home.defaults(browserLines.toUtf8());
             return home.program(QStringLiteral("build/app/ondrila"));
         },
         testOwnId, true, true},
        {"the entry of a build that was moved away",
         [](const XdgHome& home) {
             home.entry(home.userApplications(), testOwnId, home.path(QStringLiteral("moved/app/ondrila")));
             home.defaults("[Default Applications]\nx-scheme-handler/ondrila-test=ondrila-test-url-handler.desktop;\n");
             return home.program(QStringLiteral("build/app/ondrila"));
         },
         testOwnId, true, false},
        {"another build's entry",
         [](const XdgHome& home) {
             home.entry(home.userApplications(), testOwnId, home.program(QStringLiteral("other/app/ondrila")));
             home.defaults("[Default Applications]\nx-scheme-handler/ondrila-test=ondrila-test-url-handler.desktop;\n");
             return home.program(QStringLiteral("build/app/ondrila"));
         },
         testOwnId, true, false},
        {"the installed program, its installed entry the default",
         [](const XdgHome& home) {
             const QString installed = home.program(QStringLiteral("usr/bin/ondrila"));
             home.entry(home.systemApplications(), SchemeHandlerChoice::installedId, installed);
             home.defaults("[Default Applications]\nx-scheme-handler/ondrila-test=com.ondrila.app.desktop\n");
             return installed;
         },
         SchemeHandlerChoice::installedId, false, false},
        {"the installed program in a fresh home",
         [](const XdgHome& home) {
             const QString installed = home.program(QStringLiteral("usr/bin/ondrila"));
             home.entry(home.systemApplications(), SchemeHandlerChoice::installedId, installed);
             return installed;
         },
         SchemeHandlerChoice::installedId, false, true},
        {"another program the user chose",
         [](const XdgHome& home) {
             home.entry(home.userApplications(), QStringLiteral("chosen.desktop"), home.program(QStringLiteral("chosen")));
             home.defaults("[Default Applications]\nx-scheme-handler/ondrila-test=chosen.desktop\n");
             return home.program(QStringLiteral("build/app/ondrila"));
         },
         QStringLiteral("chosen.desktop"), false, false},
    };
    for (const HomeCase& row : cases) {
        SCOPED_TRACE(row.what);
        const XdgHome home;
        const QString program = row.prepare(home);
        const QByteArray defaultsBefore = XdgHome::read(home.mimeapps());
        const QString ownPath = home.userApplications() + u'/' + testOwnId;
        const QByteArray entryBefore = XdgHome::read(ownPath);

        const UrlSchemeHandler::Outcome outcome = XdgUrlSchemeHandler(program, home.folders()).claim(testScheme);
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();

        EXPECT_EQ(home.xdgMimeDefault(), row.expectedDefault);
        EXPECT_EQ(home.gioDefault(), row.expectedDefault);
        EXPECT_EQ(XdgHome::read(ownPath) != entryBefore, row.writesOwnEntry);
        if (row.writesOwnEntry) {
            EXPECT_TRUE(XdgHome::read(ownPath).contains("\nExec=" + program.toUtf8() + " %u\n"));
        }
        const QByteArray defaultsAfter = XdgHome::read(home.mimeapps());
        EXPECT_EQ(defaultsAfter != defaultsBefore, row.changesDefaults);
        for (const QByteArray& line : defaultsBefore.split('\n')) {
            if (!line.startsWith(testType.toUtf8())) {
                EXPECT_TRUE(defaultsAfter.contains(line)) << line.toStdString();
            }
        }
        // A second launch finds everything in place.
        const QByteArray entryAfter = XdgHome::read(ownPath);
        EXPECT_TRUE(XdgUrlSchemeHandler(program, home.folders()).claim(testScheme).ok);
        EXPECT_EQ(XdgHome::read(ownPath), entryAfter);
        EXPECT_EQ(XdgHome::read(home.mimeapps()), defaultsAfter);
    }
}

TEST(XdgUrlSchemeHandlerTest, ReadOnlyFoldersFailWithTheReasonAndChangeNothing)
{
    const XdgHome home;
    const QString program = home.program(QStringLiteral("build/app/ondrila"));
    const QByteArray browserLines = "[Default Applications]\nx-scheme-handler/https=browser.desktop\n";
    home.defaults(browserLines);
    QDir().mkpath(home.userApplications());
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    for (const QString& folder : {home.userApplications(), home.path(QStringLiteral("config"))})
        ASSERT_TRUE(QFile::setPermissions(folder, readOnly));

    UrlSchemeHandler::Outcome outcome;
    {
        const WithoutFileOverrides asAUser;
        outcome = XdgUrlSchemeHandler(program, home.folders()).claim(testScheme);
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains(home.userApplications())) << outcome.message.toStdString();
    EXPECT_TRUE(QDir(home.userApplications()).isEmpty());
    EXPECT_EQ(XdgHome::read(home.mimeapps()), browserLines);
    EXPECT_EQ(home.xdgMimeDefault(), QString());

    // The entry written, the defaults' folder still read-only: the reason names mimeapps.list.
    ASSERT_TRUE(QFile::setPermissions(home.userApplications(), readOnly | QFileDevice::WriteOwner));
    {
        const WithoutFileOverrides asAUser;
        outcome = XdgUrlSchemeHandler(program, home.folders()).claim(testScheme);
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains(home.mimeapps())) << outcome.message.toStdString();
    EXPECT_EQ(XdgHome::read(home.mimeapps()), browserLines);
    QFile::setPermissions(home.path(QStringLiteral("config")), readOnly | QFileDevice::WriteOwner);
}

TEST(XdgUrlSchemeHandlerTest, TheMimeappsListsGoInTheDesktopsOrder)
{
    XdgFolders folders {.configHome = QStringLiteral("/h/.config"),
                        .configDirs = {QStringLiteral("/etc/xdg")},
                        .dataHome = QStringLiteral("/h/.local/share"),
                        .dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}};
    EXPECT_EQ(folders.mimeappsLists(),
              (QStringList {QStringLiteral("/h/.config/mimeapps.list"), QStringLiteral("/etc/xdg/mimeapps.list"),
                            QStringLiteral("/h/.local/share/applications/mimeapps.list"),
                            QStringLiteral("/usr/local/share/applications/mimeapps.list"),
                            QStringLiteral("/usr/share/applications/mimeapps.list")}));
    folders.desktops = {QStringLiteral("ubuntu"), QStringLiteral("gnome")};
    folders.dataDirs = {QStringLiteral("/usr/share")};
    EXPECT_EQ(folders.mimeappsLists(),
              (QStringList {QStringLiteral("/h/.config/ubuntu-mimeapps.list"), QStringLiteral("/h/.config/gnome-mimeapps.list"),
                            QStringLiteral("/h/.config/mimeapps.list"), QStringLiteral("/etc/xdg/ubuntu-mimeapps.list"),
                            QStringLiteral("/etc/xdg/gnome-mimeapps.list"), QStringLiteral("/etc/xdg/mimeapps.list"),
                            QStringLiteral("/h/.local/share/applications/ubuntu-mimeapps.list"),
                            QStringLiteral("/h/.local/share/applications/gnome-mimeapps.list"),
                            QStringLiteral("/h/.local/share/applications/mimeapps.list"),
                            QStringLiteral("/usr/share/applications/ubuntu-mimeapps.list"),
                            QStringLiteral("/usr/share/applications/gnome-mimeapps.list"),
                            QStringLiteral("/usr/share/applications/mimeapps.list")}));
}

struct LookupCase {
    const char* what;
    QString desktop;
    // The lists below the home and the entry each names.
    std::vector<std::pair<QString, QString>> lists;
    QString expectedDefault;
    QString expectedList; // below the home
};

// Entries of three programs, one of them gone; each case names them in its lists. What the
// program takes for the desktop's default is what GIO opens the links with.
TEST(XdgUrlSchemeHandlerTest, FindsTheDefaultAsTheDesktopDoes)
{
    const QString a = QStringLiteral("a.desktop");
    const QString b = QStringLiteral("b.desktop");
    const QString gone = QStringLiteral("gone.desktop");
    const QString userGnome = QStringLiteral("config/gnome-mimeapps.list");
    const QString user = QStringLiteral("config/mimeapps.list");
    const LookupCase cases[] = {
        {"the user's desktop list comes first", QStringLiteral("GNOME"), {{user, a}, {userGnome, b}}, b, userGnome},
        {"another desktop's list is not read", QStringLiteral("KDE"), {{user, a}, {userGnome, b}}, a, user},
        {"the first desktop of several first", QStringLiteral("ubuntu:GNOME"),
         {{QStringLiteral("config/ubuntu-mimeapps.list"), a}, {userGnome, b}}, a, QStringLiteral("config/ubuntu-mimeapps.list")},
        {"an entry whose program is gone is passed over", QStringLiteral("GNOME"), {{userGnome, gone}, {user, a}}, a, user},
        {"an entry that is not installed is passed over", QStringLiteral("GNOME"),
         {{userGnome, QStringLiteral("missing.desktop")}, {user, a}}, a, user},
        {"the user's list before the system's desktop list", QStringLiteral("GNOME"),
         {{QStringLiteral("etc/gnome-mimeapps.list"), b}, {user, a}}, a, user},
        {"the system's configuration before the user's data", QStringLiteral("GNOME"),
         {{QStringLiteral("data/applications/mimeapps.list"), b}, {QStringLiteral("etc/mimeapps.list"), a}}, a,
         QStringLiteral("etc/mimeapps.list")},
        {"the distribution's defaults last", QStringLiteral("GNOME"),
         {{QStringLiteral("usr/share/applications/gnome-mimeapps.list"), b}}, b,
         QStringLiteral("usr/share/applications/gnome-mimeapps.list")},
    };
    for (const LookupCase& row : cases) {
        SCOPED_TRACE(row.what);
        XdgHome home;
        home.desktop = row.desktop;
        for (const QString& id : {a, b})
            home.entry(home.systemApplications(), id, home.program(id));
        home.entry(home.userApplications(), gone, home.path(QStringLiteral("nothing/here")));
        for (const auto& [list, id] : row.lists)
            home.list(list, XdgHome::naming(id));

        const SchemeHandlerFacts facts = XdgUrlSchemeHandler(home.program(QStringLiteral("build/app/ondrila")), home.folders()).facts(testScheme);
        EXPECT_EQ(facts.defaultId.toStdString(), row.expectedDefault.toStdString());
        EXPECT_EQ(facts.defaultSetIn.toStdString(), home.path(row.expectedList).toStdString());
        EXPECT_EQ(home.gioDefault().toStdString(), row.expectedDefault.toStdString());
    }
}

TEST(XdgUrlSchemeHandlerTest, ALongMimeappsListKeepsEveryByte)
{
    const XdgHome home;
    const QString program = home.program(QStringLiteral("build/app/ondrila"));
    QByteArray tail = "\n[Added Associations]\n";
    for (int i = 0; tail.size() < 300 * 1024; ++i)
        tail += "application/x-type-" + QByteArray::number(i) + "=editor-" + QByteArray::number(i) + ".desktop;\n";
    tail += "# the last line, without its line break";
    home.defaults("[Default Applications]\ntext/html=browser.desktop\n" + tail);

    EXPECT_TRUE(XdgUrlSchemeHandler(program, home.folders()).claim(testScheme).ok);
    const QByteArray expected = "[Default Applications]\ntext/html=browser.desktop\n" + testType.toUtf8() + '='
                                + testOwnId.toUtf8() + ";\n" + tail + '\n';
    const QByteArray after = XdgHome::read(home.mimeapps());
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected);
    EXPECT_EQ(home.xdgMimeDefault(), testOwnId);
}

TEST(XdgUrlSchemeHandlerTest, AMimeappsListThatCannotBeReadIsNotWritten)
{
    const XdgHome home;
    const QString program = home.program(QStringLiteral("build/app/ondrila"));
    const QByteArray browserLines = "[Default Applications]\nx-scheme-handler/https=browser.desktop\n";
    home.defaults(browserLines);
    ASSERT_TRUE(QFile::setPermissions(home.mimeapps(), QFileDevice::WriteOwner));

    UrlSchemeHandler::Outcome outcome;
    {
        const WithoutFileOverrides asAUser;
        outcome = XdgUrlSchemeHandler(program, home.folders()).claim(testScheme);
    }
    QFile::setPermissions(home.mimeapps(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("cannot read"))) << outcome.message.toStdString();
    EXPECT_EQ(XdgHome::read(home.mimeapps()), browserLines);
}

// Where the desktop keeps opening the links with another program after the claim, the outcome
// names it and the file that says so; no desktop's list of the user's is ever written.
TEST(XdgUrlSchemeHandlerTest, TellsWhereTheLinksOpenAnotherProgram)
{
    struct ElsewhereCase {
        const char* what;
        QString list; // below the home, naming `names`
        QString names;
        bool elsewhere;
        QString expectedDefault; // what GIO opens the links with afterwards
    };
    const ElsewhereCase cases[] = {
        {"GNOME's list names another program", QStringLiteral("config/gnome-mimeapps.list"), QStringLiteral("chosen.desktop"),
         true, QStringLiteral("chosen.desktop")},
        {"the user chose another program", QStringLiteral("config/mimeapps.list"), QStringLiteral("chosen.desktop"), true,
         QStringLiteral("chosen.desktop")},
        {"GNOME's list names another copy of the program", QStringLiteral("config/gnome-mimeapps.list"),
         SchemeHandlerChoice::installedId, false, SchemeHandlerChoice::installedId},
        {"GNOME's list names a program that is gone", QStringLiteral("config/gnome-mimeapps.list"), QStringLiteral("gone.desktop"),
         false, testOwnId},
        {"nothing named", QString(), QString(), false, testOwnId},
    };
    for (const ElsewhereCase& row : cases) {
        SCOPED_TRACE(row.what);
        XdgHome home;
        home.desktop = QStringLiteral("GNOME");
        home.entry(home.userApplications(), QStringLiteral("chosen.desktop"), home.program(QStringLiteral("chosen")));
        home.entry(home.userApplications(), QStringLiteral("gone.desktop"), home.path(QStringLiteral("nothing/here")));
        home.entry(home.systemApplications(), SchemeHandlerChoice::installedId, home.program(QStringLiteral("usr/bin/ondrila")));
        if (!row.list.isEmpty())
            home.list(row.list, XdgHome::naming(row.names));
        const QByteArray listBefore = row.list.isEmpty() ? QByteArray() : XdgHome::read(home.path(row.list));

        const UrlSchemeHandler::Outcome outcome =
            XdgUrlSchemeHandler(home.program(QStringLiteral("build/app/ondrila")), home.folders()).claim(testScheme);
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        EXPECT_EQ(outcome.opensElsewhere.has_value(), row.elsewhere) << outcome.message.toStdString();
        if (row.elsewhere && outcome.opensElsewhere) {
            EXPECT_EQ(outcome.opensElsewhere->handler.toStdString(), "chosen.desktop");
            EXPECT_EQ(outcome.opensElsewhere->setIn.toStdString(), home.path(row.list).toStdString());
        }
        EXPECT_EQ(home.gioDefault().toStdString(), row.expectedDefault.toStdString());
        if (row.list.contains(QStringLiteral("gnome"))) {
            EXPECT_EQ(XdgHome::read(home.path(row.list)), listBefore);
        }
    }
}

} // namespace
} // namespace ondrila
