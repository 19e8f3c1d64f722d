#include "platform/desktop/xdg/desktop_entry.h"
#include "platform/desktop/xdg/xdg_application_lookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace ondrila {
namespace {

class XdgApplicationLookupTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString user = root.filePath(QStringLiteral("user/applications"));
    QString system = root.filePath(QStringLiteral("system/applications"));

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(user));
        ASSERT_TRUE(QDir().mkpath(system));
    }

    static void write(const QString& folder, const char* name, const QByteArray& text)
    {
        const QString path = folder + u'/' + QString::fromUtf8(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    XdgApplicationLookup lookup(const QString& locale = QStringLiteral("en_US")) const
    {
        return XdgApplicationLookup({user, system}, locale);
    }
};

TEST_F(XdgApplicationLookupTest, FindsByFileIdThenByWindowClassAndDropsDotApp)
{
    write(system, "org.example.Editor.desktop",
          "[Desktop Entry]\nType=Application\nName=Text Editor.app\nStartupWMClass=EditorWindow\n");
    write(system, "vendor/notes.desktop", "[Desktop Entry]\nName = Notes\n");
    write(system, "terminal.desktop", "[Desktop Entry]\nName=Terminal\nStartupWMClass=xterm\n");
    const XdgApplicationLookup names = lookup();

    struct Row {
        const char* app;
        const char* name;
    };
    for (const Row& row : std::vector<Row> {
             {"org.example.Editor", "Text Editor"},
             {"org.example.Editor.desktop", "Text Editor"},
             {"editorwindow", "Text Editor"},
             {"EDITORWINDOW", "Text Editor"},
             {"vendor-notes", "Notes"},
             {"XTerm", "Terminal"},
             {"unknown", ""},
             {"", ""},
             {"../system/applications/terminal", ""},
             {"/etc/passwd", ""},
         }) {
        SCOPED_TRACE(row.app);
        EXPECT_EQ(names.name(QString::fromUtf8(row.app)), QString::fromUtf8(row.name));
    }
}

TEST_F(XdgApplicationLookupTest, AnEarlierFolderWinsAndAHiddenEntryMasksTheLaterOne)
{
    write(user, "mail.desktop", "[Desktop Entry]\nName=My Mail\n");
    write(system, "mail.desktop", "[Desktop Entry]\nName=Mail\n");
    write(user, "chat.desktop", "[Desktop Entry]\nName=Chat\nHidden=true\n");
    write(system, "chat.desktop", "[Desktop Entry]\nName=Chat\n");
    const XdgApplicationLookup names = lookup();
    EXPECT_EQ(names.name(QStringLiteral("mail")), QStringLiteral("My Mail"));
    EXPECT_EQ(names.name(QStringLiteral("chat")), QString());
}

// Also when the folder's time does not move, as when the entry comes in the same tick of the file
// system's clock as the change before the first read.
TEST_F(XdgApplicationLookupTest, AnEntryAddedLaterIsFound)
{
    for (const bool sameTick : {false, true}) {
        SCOPED_TRACE(sameTick ? "in the same tick" : "later");
        QFile::remove(user + QStringLiteral("/paint.desktop"));
        const XdgApplicationLookup names = lookup();
        EXPECT_EQ(names.name(QStringLiteral("paint")), QString());
        struct stat folder {};
        ASSERT_EQ(::stat(QFile::encodeName(user).constData(), &folder), 0);
        write(user, "paint.desktop", "[Desktop Entry]\nName=Paint\n");
        if (sameTick) {
            const timespec times[2] = {folder.st_atim, folder.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(user).constData(), times, 0), 0);
        }
        EXPECT_EQ(names.name(QStringLiteral("paint")), QStringLiteral("Paint"));
    }
}

TEST(DesktopEntryTest, ReadsOnlyTheMainGroupWithLocalizedNamesAndEscapes)
{
    const DesktopEntry entry = DesktopEntry::parse("# comment\n[Desktop Action New]\nName=New Window\n"
                                                   "[Desktop Entry]\nName=Files\nName[de]=Dateien\n"
                                                   "Name[de_AT]=Dateien (AT)\nComment=Two\\slines\\nhere\n");
    EXPECT_EQ(entry.localizedName(QStringLiteral("de_AT")), QStringLiteral("Dateien (AT)"));
    EXPECT_EQ(entry.localizedName(QStringLiteral("de_DE")), QStringLiteral("Dateien"));
    EXPECT_EQ(entry.localizedName(QStringLiteral("fr_FR")), QStringLiteral("Files"));
    EXPECT_EQ(entry.keys.value(QStringLiteral("Comment")), QStringLiteral("Two lines\nhere"));
    EXPECT_FALSE(entry.isHidden());
}

} // namespace
} // namespace ondrila
