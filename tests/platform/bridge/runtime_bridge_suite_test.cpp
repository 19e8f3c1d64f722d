#include "platform/bridge/runtime/runtime_bridge_suite.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace ondrila {
namespace {

const QString key = QStringLiteral("voice.state");

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Sets XDG_RUNTIME_DIR, or unsets it, until the end of the scope.
class ScopedRuntimeDirectory {
public:
    explicit ScopedRuntimeDirectory(const std::optional<QString>& path)
    {
        if (path)
            qputenv("XDG_RUNTIME_DIR", path->toUtf8());
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    ~ScopedRuntimeDirectory()
    {
        if (m_saved.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_saved);
    }

private:
    const QByteArray m_saved = qgetenv("XDG_RUNTIME_DIR");
};

class RuntimeBridgeSuiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ScopedRuntimeDirectory scoped(runtime.path());
        const RuntimeBridgeSuite::Opened opened = RuntimeBridgeSuite::open();
        ASSERT_TRUE(opened.suite) << privateFolderFaultText(opened.folder.fault).toStdString();
        suite = opened.suite;
        folder = opened.folder.path;
    }
    QTemporaryDir runtime;
    std::shared_ptr<RuntimeBridgeSuite> suite;
    QString folder;
};

TEST_F(RuntimeBridgeSuiteTest, RecordsAreFilesOfTheUserAloneInAPrivateFolder)
{
    EXPECT_EQ(folder, runtime.path() + QStringLiteral("/ondrila"));
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    EXPECT_EQ(suite->read(key).fault, BridgeFault::missing);

    EXPECT_EQ(suite->write(key, "{\"a\":1}"), BridgeFault::none);
    EXPECT_EQ(modeOf(suite->location(key)), mode_t(0600));
    EXPECT_EQ(suite->read(key).data, QByteArray("{\"a\":1}"));
}

TEST_F(RuntimeBridgeSuiteTest, EveryReadIsFreshEvenForEqualSizesWithinAMillisecond)
{
    ASSERT_EQ(suite->write(key, "{\"seq\":1}"), BridgeFault::none);
    EXPECT_EQ(suite->read(key).data, QByteArray("{\"seq\":1}"));
    ASSERT_EQ(suite->write(key, "{\"seq\":2}"), BridgeFault::none);
    EXPECT_EQ(suite->read(key).data, QByteArray("{\"seq\":2}"));
}

TEST_F(RuntimeBridgeSuiteTest, AFileThatIsNotTheUsersOwnRecordIsNotRead)
{
    const QString path = suite->location(key);
    writeFile(folder + QStringLiteral("/elsewhere"), "{\"secret\":1}");
    ::chmod(QFile::encodeName(folder + QStringLiteral("/elsewhere")).constData(), 0600);

    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/elsewhere"), path));
    EXPECT_EQ(suite->read(key).fault, BridgeFault::link);
    EXPECT_FALSE(suite->read(key).data);
    EXPECT_EQ(suite->write(key, "{}"), BridgeFault::link); // the link and its target stay as they are
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    QFile target(folder + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("{\"secret\":1}"));
    QFile::remove(path);

    writeFile(path, "{}");
    for (const mode_t loose : {0640, 0604, 0620}) {
        ::chmod(QFile::encodeName(path).constData(), loose);
        EXPECT_EQ(suite->read(key).fault, BridgeFault::openToOthers) << loose;
    }
    EXPECT_EQ(suite->write(key, "{\"b\":2}"), BridgeFault::none); // a write makes it private again
    EXPECT_EQ(modeOf(path), mode_t(0600));
    QFile::remove(path);

    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(suite->read(key).fault, BridgeFault::notRegularFile); // and the read does not block
    EXPECT_EQ(suite->write(key, "{}"), BridgeFault::notRegularFile);
    QFile::remove(path);

    if (::getuid() == 0) {
        writeFile(path, "{}");
        ::chmod(QFile::encodeName(path).constData(), 0600);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        EXPECT_EQ(suite->read(key).fault, BridgeFault::foreignOwner);
    }
}

TEST(RuntimeDirectoryFolderTest, NoRuntimeDirectoryOrAnUnsafeFolderGivesNoStore)
{
    {
        const ScopedRuntimeDirectory none(std::nullopt);
        EXPECT_EQ(RuntimeBridgeSuite::open().folder.fault, PrivateFolderFault::noRuntimeDirectory);
        EXPECT_FALSE(RuntimeBridgeSuite::open().suite);
    }
    QTemporaryDir runtime;
    const ScopedRuntimeDirectory scoped(runtime.path());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.filePath(QStringLiteral("ondrila"))));
    EXPECT_EQ(RuntimeBridgeSuite::open().folder.fault, PrivateFolderFault::notAFolder);
    QFile::remove(runtime.filePath(QStringLiteral("ondrila")));

    if (::getuid() == 0) {
        ASSERT_EQ(::mkdir(QFile::encodeName(runtime.filePath(QStringLiteral("ondrila"))).constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(runtime.filePath(QStringLiteral("ondrila"))).constData(), 65534, 65534), 0);
        EXPECT_EQ(RuntimeBridgeSuite::open().folder.fault, PrivateFolderFault::foreignOwner);
    }
}

} // namespace
} // namespace ondrila
