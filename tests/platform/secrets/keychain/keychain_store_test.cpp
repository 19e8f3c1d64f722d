#include "platform/secrets/keychain/keychain_store.h"

#include "tests/core/audio/log_capture.h"
#include "tests/core/auth/auth_test_support.h"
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

// The store's answer, or the KeychainError it failed with (QCoro::waitFor never ends on a failure).
test::Result<std::optional<QByteArray>> answerOf(KeychainStore& store, const QString& key)
{
    return QCoro::waitFor(test::capture(store.read(key)));
}

std::optional<QByteArray> readFrom(KeychainStore& store, const QString& key)
{
    const test::Result<std::optional<QByteArray>> answer = answerOf(store, key);
    EXPECT_FALSE(answer.error) << "the keyring failed";
    return answer.value ? *answer.value : std::nullopt;
}

// What the keyring itself holds: a store of its own has no write of this process on its way.
std::optional<QByteArray> keyringHolds(const QString& key)
{
    KeychainStore fresh(kService);
    return readFrom(fresh, key);
}

bool keyringFails(const QString& key)
{
    KeychainStore fresh(kService);
    return answerOf(fresh, key).error != nullptr;
}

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
    EXPECT_EQ(readFrom(store, u"session"_s), std::nullopt);
    const QByteArray first = QByteArray("{\"accessToken\":\"a\"}\n\x00\xff binary", 25);
    store.write(first, u"session"_s);
    EXPECT_EQ(readFrom(store, u"session"_s), first);
    EXPECT_EQ(keyringHolds(u"session"_s), first);

    store.write(QByteArray("second"), u"session"_s);
    EXPECT_EQ(readFrom(store, u"session"_s), QByteArray("second"));
    EXPECT_EQ(keyringHolds(u"session"_s), QByteArray("second"));
    EXPECT_EQ(readFrom(store, u"pending-oauth"_s), std::nullopt);

    store.write(std::nullopt, u"session"_s);
    EXPECT_EQ(readFrom(store, u"session"_s), std::nullopt);
    EXPECT_EQ(keyringHolds(u"session"_s), std::nullopt);
    store.write(std::nullopt, u"session"_s); // deleting nothing succeeds
    EXPECT_EQ(keyringHolds(u"session"_s), std::nullopt);
}

// Another process polling the item must never see it missing while it is replaced.
TEST_F(KeychainStoreTest, AReplaceNeverLeavesAMomentWithoutTheItem)
{
    store.write(QByteArray("v0"), u"session"_s);
    ASSERT_TRUE(QTest::qWaitFor([] { return keyringHolds(u"session"_s) == QByteArray("v0"); }, 20'000));
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"ONDRILA_KEYCHAIN_READER"_s, u"1"_s);
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=KeychainStoreReaderChild.*"_s});
    ASSERT_TRUE(reader.waitForReadyRead(10'000));
    while (!reader.readAll().contains("reading") && reader.waitForReadyRead(10'000)) {
    }
    for (int i = 1; i <= 40; ++i) {
        store.write(QByteArray("v") + QByteArray::number(i), u"session"_s);
        QTest::qWait(5); // some of them land one by one
    }
    // The reader goes on until the last replace has landed.
    EXPECT_TRUE(QTest::qWaitFor([] { return keyringHolds(u"session"_s) == QByteArray("v40"); }, 20'000));
    reader.write("done\n");
    reader.closeWriteChannel();
    ASSERT_TRUE(reader.waitForFinished(30'000));
    const QByteArray output = reader.readAll();
    EXPECT_EQ(reader.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// The reading process of the test above: reads until told to stop; the item must be there each time.
TEST(KeychainStoreReaderChild, ReadsUntilToldToStop)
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
        missing += readFrom(store, u"session"_s) ? 0 : 1;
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
    const test::LogCapture log("com.ondrila.app.auth");
    KeychainStore store(kService);
    store.write(token, u"session"_s);
    EXPECT_EQ(readFrom(store, u"session"_s), token); // held in memory until it lands
    // Failed once the bus has answered that nothing holds the name.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.lines().isEmpty(); }, 60'000));
    const QString lines = log.lines().join(u'\n');
    EXPECT_TRUE(lines.contains(u"warning: Couldn't save \"session\" in the keyring: "_s)) << lines.toStdString();
    EXPECT_FALSE(lines.contains(QString::fromLatin1(token)));
    EXPECT_TRUE(keyringFails(u"session"_s));
}

TEST(KeychainStoreWithoutSecretService, WritesFailAndNoFileHoldsTheToken)
{
    if (!qEnvironmentVariableIsEmpty("ONDRILA_KEYCHAIN_CHILD_TOKEN"))
        GTEST_SKIP();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    // A private bus with no services at all: nothing can be started to answer for the secrets.
    test::PrivateBus bus(test::PrivateBus::Activation::none);
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon is missing";
    const QString address = bus.address;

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();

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
TEST(KeychainStoreSilentChild, EachReadGivesUpAfterItsLimitAndAWriteNeverWaits)
{
    if (qEnvironmentVariableIsEmpty("ONDRILA_KEYCHAIN_SILENT_CHILD"))
        GTEST_SKIP() << "runs as a child process only";
    KeychainStore store(kService, std::chrono::milliseconds(300));
    EXPECT_TRUE(answerOf(store, u"session"_s).error);
    QElapsedTimer clock;
    clock.start();
    store.write(QByteArray("token"), u"session"_s);
    EXPECT_LT(clock.elapsed(), 300);
    EXPECT_EQ(readFrom(store, u"session"_s), QByteArray("token"));
    EXPECT_TRUE(answerOf(store, u"pending-oauth"_s).error); // a second wait of its own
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
    // The write still on its way holds the end of the child for a few seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    QDBusConnection::disconnectFromBus(u"silent secrets"_s);
}

} // namespace
} // namespace ondrila
