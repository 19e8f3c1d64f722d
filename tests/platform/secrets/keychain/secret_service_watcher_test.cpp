#include "platform/secrets/keychain/secret_service_watcher.h"

#include "tests/support/private_bus.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(SecretServiceWatcher, TellsWhenTheSecretServiceTakesItsName)
{
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "needs dbus-daemon";
    SecretServiceWatcher watcher(QDBusConnection::connectToBus(bus.address, u"watcher"_s));
    QSignalSpy appeared(&watcher, &SecureStoreWatcher::appeared);
    {
        QDBusConnection keyring = QDBusConnection::connectToBus(bus.address, u"keyring"_s);
        ASSERT_TRUE(keyring.registerService(u"org.example.other"_s));
        ASSERT_TRUE(keyring.registerService(u"org.freedesktop.secrets"_s));
        EXPECT_TRUE(QTest::qWaitFor([&] { return appeared.size() == 1; }, 5000));
    }
    QDBusConnection::disconnectFromBus(u"keyring"_s); // the daemon goes, then comes back
    QDBusConnection again = QDBusConnection::connectToBus(bus.address, u"keyring again"_s);
    ASSERT_TRUE(again.registerService(u"org.freedesktop.secrets"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return appeared.size() == 2; }, 5000));
    QDBusConnection::disconnectFromBus(u"keyring again"_s);
    QDBusConnection::disconnectFromBus(u"watcher"_s);
}

} // namespace
} // namespace ondrila
