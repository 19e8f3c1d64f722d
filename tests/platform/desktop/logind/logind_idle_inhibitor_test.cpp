#include "platform/desktop/logind/logind_idle_inhibitor.h"

#include "tests/support/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// logind's manager as far as the inhibitor uses it: Inhibit is held until the test answers it,
// with the write end of a pipe whose read end tells when every copy of the lock is closed.
class Login1StandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~Login1StandIn() override
    {
        for (int fd : readEnds)
            ::close(fd);
    }

    QDBusConnection bus {QString()};
    QList<QDBusMessage> calls;
    QList<int> readEnds;

    // Answers the oldest call; returns the read end of its lock.
    int answer()
    {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        readEnds.append(ends[0]);
        bus.send(calls.takeFirst().createReply(QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]))));
        ::close(ends[1]); // the reply carried its own copy
        return ends[0];
    }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString&, const QString&, const QString&, const QString&,
                                    const QDBusMessage& message)
    {
        message.setDelayedReply(true);
        calls.append(message);
        return {};
    }
};

bool released(int readEnd)
{
    pollfd entry {readEnd, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLHUP);
}

class LogindIdleInhibitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address.isEmpty()) << "needs dbus-daemon";
        standIn.bus = QDBusConnection::connectToBus(m_bus.address, u"login1-stand-in"_s);
        ASSERT_TRUE(standIn.bus.registerService(u"org.freedesktop.login1"_s));
        ASSERT_TRUE(standIn.bus.registerObject(u"/org/freedesktop/login1"_s, &standIn,
                                               QDBusConnection::ExportAllSlots));
        inhibitor.emplace(QDBusConnection::connectToBus(m_bus.address, u"inhibitor"_s));
    }
    void TearDown() override
    {
        inhibitor.reset();
        QDBusConnection::disconnectFromBus(u"inhibitor"_s);
        QDBusConnection::disconnectFromBus(u"login1-stand-in"_s);
    }

    bool called(qsizetype count) const
    {
        return QTest::qWaitFor([&] { return standIn.calls.size() == count; }, 5000);
    }

    test::PrivateBus m_bus;
    Login1StandIn standIn;
    std::optional<LogindIdleInhibitor> inhibitor;
};

TEST_F(LogindIdleInhibitorTest, OneIdleLockPerSessionHeldUntilItsEnd)
{
    // logind has not answered yet: the key-down goes on without waiting for it.
    EXPECT_TRUE(inhibitor->begin(u"Ondrila voice session"_s));
    EXPECT_TRUE(inhibitor->begin(u"Ondrila voice session"_s));
    ASSERT_TRUE(called(1));
    EXPECT_EQ(standIn.calls.first().member(), u"Inhibit"_s);
    EXPECT_EQ(standIn.calls.first().arguments(),
              (QVariantList {u"idle"_s, u"Ondrila"_s, u"Ondrila voice session"_s, u"block"_s}));

    const int lock = standIn.answer();
    QTest::qWait(100);
    EXPECT_FALSE(released(lock));
    EXPECT_EQ(standIn.calls.size(), 0);

    inhibitor->end();
    EXPECT_TRUE(QTest::qWaitFor([&] { return released(lock); }, 5000));

    EXPECT_TRUE(inhibitor->begin(u"Ondrila voice session"_s)); // the next session asks again
    ASSERT_TRUE(called(1));
}

TEST_F(LogindIdleInhibitorTest, ALockGrantedAfterTheSessionEndedIsClosedAtOnce)
{
    EXPECT_TRUE(inhibitor->begin(u"Ondrila voice session"_s));
    ASSERT_TRUE(called(1));
    inhibitor->end();
    const int lock = standIn.answer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return released(lock); }, 5000));
}

TEST_F(LogindIdleInhibitorTest, AnUnansweredCallIsReleasedWhenTheInhibitorGoes)
{
    EXPECT_TRUE(inhibitor->begin(u"Ondrila voice session"_s));
    ASSERT_TRUE(called(1));
    inhibitor.reset();
    const int lock = standIn.answer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return released(lock); }, 5000));
}

} // namespace
} // namespace ondrila

#include "logind_idle_inhibitor_test.moc"
