#include "platform/secrets/keychain/keychain_store.h"

#include "tests/support/private_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString kService = u"com.ondrila.app.auth.test"_s;

// The tests of the real Secret Service run in the D-Bus session that scripts/test starts with an
// unlocked gnome-keyring-daemon.
class KeychainStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session";
        store.write(std::nullopt, u"session"_s);
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            store.write(std::nullopt, u"session"_s);
    }

    KeychainStore store{kService};
};

TEST_F(KeychainStoreTest, WritesReadsReplacesAndDeletes)
{
    EXPECT_EQ(store.read(u"session"_s), std::nullopt);
    const QByteArray first = "{\"accessToken\":\"a\"}\n\x00\xff binary";
    store.write(first, u"session"_s);
    EXPECT_EQ(store.read(u"session"_s), first);

    store.write(QByteArray("second"), u"session"_s);
    EXPECT_EQ(store.read(u"session"_s), QByteArray("second"));
    EXPECT_EQ(KeychainStore(kService).read(u"session"_s), QByteArray("second")); // another store sees it
    EXPECT_EQ(store.read(u"pending-oauth"_s), std::nullopt);

    store.write(std::nullopt, u"session"_s);
    EXPECT_EQ(store.read(u"session"_s), std::nullopt);
    EXPECT_NO_THROW(store.write(std::nullopt, u"session"_s)); // deleting nothing succeeds
}

// Another process polling the item must never see it missing while it is replaced.
TEST_F(KeychainStoreTest, AReplaceNeverLeavesAMomentWithoutTheItem)
{
    store.write(QByteArray("v0"), u"session"_s);
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ONDRILA_KEYCHAIN_READER"_s, u"1"_s);
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=KeychainStoreReader.*"_s});
    ASSERT_TRUE(reader.waitForReadyRead(10'000));
    while (!reader.readAll().contains("reading") && reader.waitForReadyRead(10'000)) {
    }
    for (int i = 1; i <= 40; ++i)
        store.write(QByteArray("v") + QByteArray::number(i), u"session"_s);
    reader.write("done\n");
    reader.closeWriteChannel();
    ASSERT_TRUE(reader.waitForFinished(30'000));
    const QByteArray output = reader.readAll();
    EXPECT_EQ(reader.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_EQ(store.read(u"session"_s), QByteArray("v40"));
}

// The reading process of the test above: reads until told to stop; the item must be there each time.
TEST(KeychainStoreReader, ReadsUntilToldToStop)
{
    if (qEnvironmentVariableIsEmpty("ONDRILA_KEYCHAIN_READER"))
        GTEST_SKIP() << "runs as a child process only";
    std::atomic<bool> done = false;
    std::thread input([&done] {
        char line[16];
        while (std::fgets(line, sizeof line, stdin)) {
        }
        done = true;
    });
    KeychainStore store(kService);
    int reads = 0;
    int missing = 0;
    std::printf("reading\n");
    std::fflush(stdout);
    while (!done) {
        missing += store.read(u"session"_s) ? 0 : 1;
        ++reads;
    }
    input.join();
    EXPECT_GT(reads, 1);
    EXPECT_EQ(missing, 0);
}

// Runs only as the child process of the next test, on a bus without a Secret Service.
TEST(KeychainStoreChild, WritesFailWithoutASecretService)
{
    const QByteArray token = qgetenv("ONDRILA_KEYCHAIN_CHILD_TOKEN");
    if (token.isEmpty())
        GTEST_SKIP() << "runs as a child process only";
    KeychainStore store(kService);
    EXPECT_THROW(store.write(token, u"session"_s), KeychainError);
    EXPECT_THROW(store.read(u"session"_s), KeychainError);
}

TEST(KeychainStoreWithoutSecretService, WritesFailAndNoFileHoldsTheToken)
{
    if (!qEnvironmentVariableIsEmpty("ONDRILA_KEYCHAIN_CHILD_TOKEN"))
        GTEST_SKIP();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    // A private bus with no services at all: nothing can be started to answer for the secrets.
    const QString config = home.filePath(u"bus.conf"_s);
    QFile configFile(config);
    ASSERT_TRUE(configFile.open(QIODevice::WriteOnly));
    configFile.write(u"<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                     "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>"_s
                         .arg(home.path())
                         .toUtf8());
    configFile.close();
    QProcess bus;
    bus.start(u"dbus-daemon"_s, {u"--config-file="_s + config, u"--nofork"_s, u"--print-address=1"_s});
    ASSERT_TRUE(bus.waitForStarted(5000)) << "dbus-daemon is missing";
    ASSERT_TRUE(bus.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();

    const QByteArray token = "secret-token-7f3a9c";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, address);
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
    environment.insert(u"ONDRILA_KEYCHAIN_CHILD_TOKEN"_s, QString::fromLatin1(token));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=KeychainStoreChild.*"_s});
    ASSERT_TRUE(child.waitForFinished(60'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();

    bus.terminate();
    bus.waitForFinished(5000);

    QDirIterator files(home.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains(token)) << file.fileName().toStdString();
        }
    }
}

// A Secret Service that takes every call and never answers, on the test's own bus.
class SilentSecretService : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
    QString introspect(const QString&) const override { return {}; }
};

// Runs only as the child process of the next test, on a bus whose Secret Service never answers.
TEST(KeychainStoreSilentChild, EachCallGivesUpAfterItsLimitAndLaterCallsFailAtOnce)
{
    if (qEnvironmentVariableIsEmpty("ONDRILA_KEYCHAIN_SILENT_CHILD"))
        GTEST_SKIP() << "runs as a child process only";
    KeychainStore store(kService, std::chrono::milliseconds(300));
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(store.read(u"session"_s), KeychainError);
    EXPECT_THROW(store.write(QByteArray("token"), u"session"_s), KeychainError); // no second wait
    EXPECT_THROW(store.read(u"session"_s), KeychainError);
    EXPECT_LT(clock.elapsed(), 3 * 300);
}

TEST(KeychainStoreWithSilentSecretService, TheCallerWaitsOnlyUntilTheLimit)
{
    if (!qEnvironmentVariableIsEmpty("ONDRILA_KEYCHAIN_SILENT_CHILD"))
        GTEST_SKIP();
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "needs dbus-daemon";
    QDBusConnection service = QDBusConnection::connectToBus(bus.address, u"silent secrets"_s);
    SilentSecretService silent;
    ASSERT_TRUE(service.registerVirtualObject(u"/"_s, &silent, QDBusConnection::SubPath));
    ASSERT_TRUE(service.registerService(u"org.freedesktop.secrets"_s));

    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, bus.address);
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"ONDRILA_KEYCHAIN_SILENT_CHILD"_s, u"1"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=KeychainStoreSilentChild.*"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 60'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    QDBusConnection::disconnectFromBus(u"silent secrets"_s);
}

} // namespace
} // namespace ondrila
