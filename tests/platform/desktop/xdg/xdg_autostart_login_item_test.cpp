#include "platform/desktop/xdg/xdg_autostart_login_item.h"

#include "platform/desktop/xdg/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(XdgAutostartLoginItem, EnableWritesAnEntryThatStartsTheProgramAsLoginItem)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("config/autostart"));
    XdgAutostartLoginItem item(folder, QStringLiteral("/usr/bin/ondrila"));
    EXPECT_FALSE(item.isEnabled());

    ASSERT_TRUE(item.enable());
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(item.entryPath(), folder + QStringLiteral("/ondrila.desktop"));
    const QString entry = readAll(item.entryPath());
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=/usr/bin/ondrila --login-item\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nType=Application\n")));
}

TEST(XdgAutostartLoginItem, OnlyAnInstalledProgramGetsALoginItem)
{
    QTemporaryDir dir;
    const QString entry = QStringLiteral("../share/applications/com.ondrila.app.desktop");
    const QString installed = dir.filePath(QStringLiteral("usr/bin/ondrila"));
    const QString inHome = dir.filePath(QStringLiteral("home/.local/bin/ondrila"));
    const QString buildTree = dir.filePath(QStringLiteral("src/build/app/ondrila"));
    const QString copied = dir.filePath(QStringLiteral("home/bin/ondrila"));
    const QString linked = dir.filePath(QStringLiteral("ondrila-link"));
    for (const QString& program : {installed, inHome, buildTree, copied}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
        writeAll(program, "program");
    }
    for (const QString& prefix : {QStringLiteral("usr"), QStringLiteral("home/.local")}) {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(prefix + QStringLiteral("/share/applications"))));
        writeAll(dir.filePath(prefix + QStringLiteral("/share/applications/com.ondrila.app.desktop")), "[Desktop Entry]\n");
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("home/share/applications/com.ondrila.app.desktop"))));
    ASSERT_TRUE(QFile::link(installed, linked));
    struct Row {
        const char* name;
        QString running;
        bool registers;
    };
    const std::vector<Row> rows {
        {"installed under /usr", installed, true},
        {"installed under the home folder", inHome, true},
        {"through a link", linked, true},
        {"build tree", buildTree, false},
        {"copied where a folder stands in for the entry", copied, false},
        {"a file that is not there", dir.filePath(QStringLiteral("usr/bin/gone")), false},
        {"no executable", QString(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(XdgAutostartLoginItem::forProgram(dir.filePath(QStringLiteral("autostart")), row.running, entry) != nullptr,
                  row.registers);
    }
}

TEST(XdgAutostartLoginItem, EntriesTurnedOffByTheDesktopAreNotEnabled)
{
    struct Row {
        const char* name;
        QByteArray entry;
        bool enabled;
    };
    const std::vector<Row> rows = {
        {"plain", "[Desktop Entry]\nExec=ondrila\n", true},
        {"hidden", "[Desktop Entry]\nHidden=true\nExec=ondrila\n", false},
        {"turned off in GNOME", "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
        {"turned on in GNOME", "[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", true},
        {"key of another group", "[Desktop Entry]\nExec=ondrila\n[Desktop Action x]\nHidden=true\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        XdgAutostartLoginItem item(dir.path(), QStringLiteral("/usr/bin/ondrila"));
        writeAll(item.entryPath(), row.entry);
        EXPECT_EQ(item.isEnabled(), row.enabled);
    }
}

TEST(XdgAutostartLoginItem, ExecLineQuotesThePath)
{
    struct Row {
        QString path;
        QString exec;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("/opt/ondrila/bin/ondrila"), QStringLiteral("/opt/ondrila/bin/ondrila --login-item")},
        {QStringLiteral("/home/a b/ondrila"), QStringLiteral("\"/home/a b/ondrila\" --login-item")},
        {QStringLiteral("/tmp/$HOME`x`/o\"n"), QStringLiteral("\"/tmp/\\\\$HOME\\\\`x\\\\`/o\\\\\"n\" --login-item")},
        {QStringLiteral("/tmp/100%/ondrila"), QStringLiteral("/tmp/100%%/ondrila --login-item")},
        {QStringLiteral("/tmp/a;rm -rf ~/ondrila"), QStringLiteral("\"/tmp/a;rm -rf ~/ondrila\" --login-item")},
        {QStringLiteral("/tmp/line\nbreak"), QString()},
        {QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(XdgAutostartLoginItem::execLine(row.path), row.exec);
        // The desktop reads the path back.
        if (!row.exec.isEmpty()) {
            EXPECT_EQ(DesktopEntry::parse((QStringLiteral("[Desktop Entry]\nExec=") + row.exec).toUtf8()).execProgram(), row.path);
        }
    }
}

TEST(XdgAutostartLoginItem, EnableFailsWithoutWritingForAnUnusablePath)
{
    QTemporaryDir dir;
    XdgAutostartLoginItem item(dir.path(), QStringLiteral("/tmp/line\nbreak"));
    EXPECT_FALSE(item.enable());
    EXPECT_FALSE(QFile::exists(item.entryPath()));
}

TEST(XdgAutostartLoginItem, DisableDeletesTheEntryAndFailsWhenItCannot)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("autostart"));
    XdgAutostartLoginItem item(folder, QStringLiteral("/usr/bin/ondrila"));
    EXPECT_TRUE(item.disable()); // nothing to delete

    ASSERT_TRUE(item.enable());
    EXPECT_TRUE(item.disable());
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(QFile::exists(item.entryPath()));

    // Something that cannot be deleted as a file stands where the entry goes.
    ASSERT_TRUE(QDir().mkpath(item.entryPath()));
    writeAll(item.entryPath() + QStringLiteral("/kept"), "kept");
    EXPECT_FALSE(item.disable());
}

} // namespace
} // namespace ondrila
