#include "app/input/permissions_monitor.h"

#include "platform/accessibility/fake/fake_accessibility_status.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/async/task_wait.h"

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

    const int readsBefore = m_accessibility.reads;
    monitor->startPolling();
    monitor->startPolling();
    EXPECT_EQ(m_accessibility.reads, readsBefore + 1) << "the first refresh at once, by one task";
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
    EXPECT_TRUE(monitor->requestAccessibility());
    EXPECT_TRUE(monitor->accessibility());
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(PermissionsMonitorTest, AccessibilityThatStaysOffOpensItsSettingsWhereThereAreAny)
{
    m_accessibility.enableSucceeds = false;
    const auto monitor = make();
    EXPECT_TRUE(monitor->requestAccessibility());
    EXPECT_EQ(started, QStringList {u"/usr/bin/gnome-control-center universal-access"_s});

    installed.clear();
    const auto bare = make();
    EXPECT_FALSE(bare->requestAccessibility()) << "no settings program: the caller explains";
    EXPECT_FALSE(bare->accessibility());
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

} // namespace
} // namespace ondrila
