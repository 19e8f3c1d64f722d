#include "platform/accessibility/dbus/dbus_accessibility_status.h"

#include "tests/support/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The AT-SPI bus launcher's status object, as the test's own service on the private session bus.
class FakeA11yStatus : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool IsEnabled READ isEnabled WRITE setIsEnabled)

public:
    // A stalled launcher holds each read until it is let go (or for ten seconds at most).
    bool isEnabled() const
    {
        std::unique_lock lock(m_mutex);
        reads += 1;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return !m_stalled; });
        return enabled;
    }
    void setIsEnabled(bool value) { enabled = value; }

    void stall()
    {
        std::lock_guard lock(m_mutex);
        m_stalled = true;
    }
    void letGo()
    {
        std::lock_guard lock(m_mutex);
        m_stalled = false;
        m_changed.notify_all();
    }

    std::atomic<bool> enabled {false};
    mutable std::atomic<int> reads {0};

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stalled = false;
};

// The service answers on a thread of its own, so that the calls may block the test's thread.
class DBusAccessibilityStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address.isEmpty()) << "needs dbus-daemon";
        m_status.moveToThread(&m_thread);
        m_thread.start();
        m_service = QDBusConnection::connectToBus(m_bus.address, serviceConnection);
        ASSERT_TRUE(m_service.isConnected()) << "needs a D-Bus session bus";
        ASSERT_TRUE(m_service.registerObject(QStringLiteral("/org/a11y/bus"), &m_status,
                                             QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(m_service.registerService(QStringLiteral("org.a11y.Bus")));
    }

    void TearDown() override
    {
        m_status.letGo();
        m_service.unregisterService(QStringLiteral("org.a11y.Bus"));
        m_service.unregisterObject(QStringLiteral("/org/a11y/bus"));
        QDBusConnection::disconnectFromBus(serviceConnection);
        QDBusConnection::disconnectFromBus(clientConnection);
        m_thread.quit();
        m_thread.wait();
    }

    std::unique_ptr<DBusAccessibilityStatus> statusOnBus(
        std::chrono::milliseconds timeout = DBusAccessibilityStatus::callTimeout) const
    {
        return std::make_unique<DBusAccessibilityStatus>(QDBusConnection::connectToBus(m_bus.address, clientConnection),
                                                         timeout);
    }

    static inline const QString serviceConnection = QStringLiteral("fake-a11y-bus");
    static inline const QString clientConnection = QStringLiteral("a11y-client");
    test::PrivateBus m_bus;
    FakeA11yStatus m_status;
    QThread m_thread;
    QDBusConnection m_service {QString()};
};

TEST_F(DBusAccessibilityStatusTest, ReadsTheBusStateAndTurnsItOn)
{
    m_status.enabled = true;
    const auto status = statusOnBus(); // asks at once
    QSignalSpy changed(status.get(), &AccessibilityStatus::changed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->isEnabled(); }, 10'000));

    m_status.enabled = false;
    status->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status->isEnabled(); }, 10'000));
    EXPECT_EQ(changed.count(), 2);

    EXPECT_TRUE(QCoro::waitFor(status->enable()));
    EXPECT_TRUE(m_status.enabled);
    EXPECT_TRUE(status->isEnabled());
    EXPECT_EQ(changed.count(), 3);
}

// The launcher tells of a change itself, as at-spi-bus-launcher does when the desktop's switch moves.
TEST_F(DBusAccessibilityStatusTest, FollowsTheLaunchersChangeSignal)
{
    m_status.enabled = true;
    const auto status = statusOnBus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->isEnabled(); }, 10'000)); // the first read answered
    m_status.enabled = false; // from now on a read would answer false
    const auto announce = [&](bool enabled) {
        QDBusMessage signal = QDBusMessage::createSignal(u"/org/a11y/bus"_s, u"org.freedesktop.DBus.Properties"_s,
                                                         u"PropertiesChanged"_s);
        signal << u"org.a11y.Status"_s << QVariantMap {{u"IsEnabled"_s, enabled}} << QStringList {};
        ASSERT_TRUE(m_service.send(signal));
    };
    announce(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status->isEnabled(); }, 10'000));
    announce(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->isEnabled(); }, 10'000)) << "only the signal says so";
}

// A read that times out says nothing of the state: the Permissions page and the onboarding keep
// showing the last answer until a later one differs.
TEST_F(DBusAccessibilityStatusTest, AReadThatTimesOutKeepsTheLastAnswer)
{
    constexpr std::chrono::milliseconds timeout {200};
    m_status.enabled = true;
    const auto status = statusOnBus(timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->isEnabled(); }, 10'000));
    QSignalSpy changed(status.get(), &AccessibilityStatus::changed);

    m_status.stall();
    const int readsBefore = m_status.reads;
    status->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_status.reads > readsBefore; }, 10'000));
    // Well past the call's time limit.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !status->isEnabled(); }, int(timeout.count()) * 5));
    EXPECT_EQ(changed.count(), 0);

    m_status.enabled = false;
    m_status.letGo();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            status->update();
            return !status->isEnabled();
        },
        10'000))
        << "a later answer counts";
}

TEST(DBusAccessibilityStatusNoBusTest, ABusThatCannotBeReachedReadsAsOff)
{
    DBusAccessibilityStatus status(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere")));
    status.update();
    EXPECT_FALSE(status.isEnabled());
    EXPECT_FALSE(QCoro::waitFor(status.enable()));
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

} // namespace
} // namespace ondrila

#include "dbus_accessibility_status_test.moc"
