#include "app/input/permissions_monitor.h"

#include "platform/accessibility/dbus/dbus_accessibility_status.h"
#include "platform/accessibility/fake/fake_accessibility_status.h"
#include "platform/keys/synthetic_key_ledger.h"
#include "platform/keys/x11/x11_key_source.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/gui_thread_ticker.h"
#include "tests/support/private_bus.h"
#include "tests/support/private_x_server.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ondrila {
namespace {

using Permission = MicrophoneAccess::Permission;

class FakeMicrophoneAccess : public MicrophoneAccess {
public:
    Permission state = Permission::undetermined;
    Permission answer = Permission::granted;
    int requests = 0;

    Permission permission() const override { return state; }
    QCoro::Task<> requestPermission() override
    {
        ++requests;
        state = answer;
        co_return;
    }
};

class PermissionsMonitorTest : public ::testing::Test {
protected:
    SettingsPanes panes()
    {
        return SettingsPanes({[this](const QString& name) { return installed.contains(name) ? u"/usr/bin/"_s + name : QString(); },
                              [this](const QString& program, const QStringList& arguments) {
                                  started.push_back(program + u' ' + arguments.join(u' '));
                                  return true;
                              }});
    }

    std::unique_ptr<PermissionsMonitor> make()
    {
        return std::make_unique<PermissionsMonitor>(m_microphone, m_accessibility, [this] { return x11Session; },
                                                    panes(), m_sleeper.function());
    }

    QStringList installed {QStringLiteral("gnome-control-center")};
    QStringList started;
    bool x11Session = true;
    FakeMicrophoneAccess m_microphone;
    FakeAccessibilityStatus m_accessibility;
    test::FakeSleeper m_sleeper;
};

TEST_F(PermissionsMonitorTest, TheFirstRefreshReadsEverything)
{
    m_microphone.state = Permission::granted;
    m_accessibility.enabled = true;
    const auto monitor = make();
    EXPECT_EQ(monitor->microphone(), Permission::granted);
    EXPECT_TRUE(monitor->accessibility());
    EXPECT_TRUE(monitor->inputMonitoring());
    EXPECT_EQ(monitor->fnUsage(), std::nullopt);
    EXPECT_EQ(monitor->pasteboardAccess(), PermissionsMonitor::PasteboardAccess::allowed);
}

TEST_F(PermissionsMonitorTest, PollsEverySecondAndCallsBackOncePerGrant)
{
    const auto monitor = make();
    int granted = 0;
    monitor->setOnAccessibilityGranted([&granted] { ++granted; });
    QSignalSpy changes(monitor.get(), &PermissionsMonitor::accessibilityChanged);

    const int updatesBefore = m_accessibility.updates;
    monitor->startPolling();
    monitor->startPolling();
    EXPECT_EQ(m_accessibility.updates, updatesBefore + 1) << "the first refresh at once, by one task";
    ASSERT_EQ(m_sleeper.sleeps().size(), 1u);
    EXPECT_EQ(m_sleeper.sleeps()[0]->duration, std::chrono::milliseconds(1000));

    m_accessibility.enabled = true; // granted in Settings
    m_sleeper.elapse();
    EXPECT_TRUE(monitor->accessibility());
    m_sleeper.elapse();
    EXPECT_EQ(granted, 1);

    m_accessibility.enabled = false; // revoked
    m_sleeper.elapse();
    EXPECT_FALSE(monitor->accessibility());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(m_sleeper.pending(), 1);
    monitor->stopPolling();
    monitor->stopPolling();
}

TEST_F(PermissionsMonitorTest, PollingStopsAndStartsAgain)
{
    const auto monitor = make();
    monitor->startPolling();
    monitor->stopPolling();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_sleeper.pending(), 0);
    EXPECT_FALSE(monitor->isPolling());

    monitor->startPolling();
    EXPECT_EQ(m_sleeper.pending(), 1);
    EXPECT_EQ(m_sleeper.sleeps().size(), 2u);
}

TEST_F(PermissionsMonitorTest, PollingRunsWhileAnyScreenHoldsIt)
{
    const auto monitor = make();
    monitor->startPolling(); // the onboarding
    monitor->startPolling(); // Settings over it
    monitor->stopPolling(); // Settings leaves its Permissions page
    QCoreApplication::processEvents();
    EXPECT_TRUE(monitor->isPolling());
    EXPECT_EQ(m_sleeper.pending(), 1);

    monitor->stopPolling();
    QCoreApplication::processEvents();
    EXPECT_FALSE(monitor->isPolling());

    monitor->stopPolling(); // one release too many is not kept for later
    monitor->startPolling();
    EXPECT_TRUE(monitor->isPolling());
    monitor->stopPolling();
    QCoreApplication::processEvents();
    EXPECT_FALSE(monitor->isPolling());
}

TEST_F(PermissionsMonitorTest, AskingForTheMicrophone)
{
    struct Row {
        const char* name;
        Permission before;
        int requests;
        QStringList started;
        Permission after;
    };
    const std::vector<Row> rows {
        {"undetermined: asks", Permission::undetermined, 1, {}, Permission::granted},
        {"denied: opens its settings", Permission::denied, 0, {u"/usr/bin/gnome-control-center sound"_s}, Permission::denied},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_microphone.state = row.before;
        m_microphone.requests = 0;
        started.clear();
        const auto monitor = make();
        auto request = monitor->requestMicrophone();
        ASSERT_TRUE(test::finishes(request));
        EXPECT_TRUE(QCoro::waitFor(request));
        EXPECT_EQ(m_microphone.requests, row.requests);
        EXPECT_EQ(started, row.started);
        EXPECT_EQ(monitor->microphone(), row.after);
    }
}

TEST_F(PermissionsMonitorTest, AskingForAccessibilityTurnsTheBusOn)
{
    const auto monitor = make();
    int granted = 0;
    monitor->setOnAccessibilityGranted([&granted] { ++granted; });
    EXPECT_TRUE(QCoro::waitFor(monitor->requestAccessibility()));
    EXPECT_TRUE(monitor->accessibility());
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(PermissionsMonitorTest, AccessibilityThatStaysOffOpensItsSettingsWhereThereAreAny)
{
    m_accessibility.enableSucceeds = false;
    const auto monitor = make();
    EXPECT_TRUE(QCoro::waitFor(monitor->requestAccessibility()));
    EXPECT_EQ(started, QStringList {u"/usr/bin/gnome-control-center universal-access"_s});

    installed.clear();
    const auto bare = make();
    EXPECT_FALSE(QCoro::waitFor(bare->requestAccessibility())) << "no settings program: the caller explains";
    EXPECT_FALSE(bare->accessibility());
}

// The bus answers later, and tells of a change by itself.
TEST_F(PermissionsMonitorTest, FollowsTheAccessibilityStatusWhenItChanges)
{
    const auto monitor = make();
    int granted = 0;
    monitor->setOnAccessibilityGranted([&granted] { ++granted; });
    QSignalSpy changes(monitor.get(), &PermissionsMonitor::accessibilityChanged);
    m_accessibility.enabled = true;
    Q_EMIT m_accessibility.changed();
    EXPECT_TRUE(monitor->accessibility());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(PermissionsMonitorTest, InputMonitoringNeedsAnX11Session)
{
    x11Session = false;
    const auto monitor = make();
    EXPECT_FALSE(monitor->inputMonitoring());
    EXPECT_FALSE(monitor->requestInputMonitoring());
    x11Session = true;
    EXPECT_TRUE(monitor->requestInputMonitoring());
    EXPECT_TRUE(monitor->inputMonitoring());
}

// The accessibility bus launcher of a desktop that hangs: it takes every call and answers none.
class SilentA11yBus : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override
    {
        ++calls;
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    int calls = 0;
};

// The polling of an open Permissions page, against a status call that never answers and an X
// server of the test's own that logs every connection.
TEST_F(PermissionsMonitorTest, PollingNeitherWaitsForTheBusNorOpensAnXConnectionEachTime)
{
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "needs dbus-daemon";
    test::PrivateXServer x {{u"-audit"_s, u"4"_s}};
    ASSERT_TRUE(x.isRunning()) << x.failure();
    QDBusConnection service = QDBusConnection::connectToBus(bus.address, u"silent a11y bus"_s);
    SilentA11yBus silent;
    ASSERT_TRUE(service.registerVirtualObject(u"/org/a11y/bus"_s, &silent));
    ASSERT_TRUE(service.registerService(u"org.a11y.Bus"_s));

    DBusAccessibilityStatus status(QDBusConnection::connectToBus(bus.address, u"a11y client"_s));
    SyntheticKeyLedger ledger;
    X11KeySource keys(ledger, x.name());
    int polls = 0;
    const SleepFunction quickPolls = [&polls](std::chrono::milliseconds, std::stop_token stop) {
        ++polls;
        return sleepFor(std::chrono::milliseconds(20), std::move(stop));
    };
    PermissionsMonitor monitor(m_microphone, status, [&keys] { return keys.isAvailable(); }, panes(), quickPolls);
    const auto connections = [&x] { return x.log().count("connected from"); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return connections() >= 1; }, 10'000)) << "the first refresh asks the server";
    const qsizetype connectionsBefore = connections();

    test::GuiThreadTicker ticker;
    monitor.startPolling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls > 10; }, 60'000));
    monitor.stopPolling();
    ticker.stop();
    EXPECT_LT(ticker.longestGapMs(), test::GuiThreadTicker::busyMachineGap.count()) << "the GUI thread stood still";
    std::printf("longest gap between two ticks: %lld ms\n", static_cast<long long>(ticker.longestGapMs()));
    EXPECT_EQ(connections(), connectionsBefore) << "X connections opened by ten polls";
    EXPECT_GE(silent.calls, 1);
    EXPECT_FALSE(monitor.accessibility());
    EXPECT_TRUE(monitor.inputMonitoring());
    QDBusConnection::disconnectFromBus(u"silent a11y bus"_s);
    QDBusConnection::disconnectFromBus(u"a11y client"_s);
}

} // namespace
} // namespace ondrila
