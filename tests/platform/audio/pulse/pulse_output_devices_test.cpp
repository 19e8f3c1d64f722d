#include "platform/audio/pulse/pulse_output_devices.h"

#include "core/audio/output_muter.h"
#include "core/settings/json_settings_format.h"
#include "core/settings/typed_settings.h"
#include "platform/audio/pulse/pulse_connection.h"
#include "tests/core/audio/log_capture.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"
#include "tests/support/stopped_sound_server.h"
#include "tests/support/temp_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString speakers = QStringLiteral("spk");
const QString settingsPathVariable = QStringLiteral("ONDRILA_TEST_MUTE_SETTINGS");

bool speakersMuted()
{
    return test::pactl({QStringLiteral("get-sink-mute"), speakers}) == u"Mute: yes";
}

// Breaks this process's connections to the server from under libpulse, as a server that goes away
// does.
void dropConnectionsToTheServer()
{
    const QByteArray native = QFile::encodeName(qEnvironmentVariable("XDG_RUNTIME_DIR") + u"/pulse/native"_s);
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_un peer {};
        socklen_t length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && peer.sun_family == AF_UNIX
            && native == peer.sun_path)
            ::shutdown(fd, SHUT_RDWR);
    }
}

class PulseOutputMuteTest : public ::testing::Test {
protected:
    ~PulseOutputMuteTest() override { test::pactl({QStringLiteral("set-sink-mute"), speakers, QStringLiteral("0")}); }

    PulseConnection connection;
    PulseOutputDevices devices{connection};
    test::TempSettings settings;
};

TEST_F(PulseOutputMuteTest, TheDefaultSinkIsMutedWhileMuting)
{
    EXPECT_EQ(devices.defaultOutputUID(), speakers);
    OutputMuter muter(devices, settings.store());
    muter.muteOutput();
    EXPECT_TRUE(speakersMuted());
    EXPECT_EQ(typedSettings::storedTextList(settings.reread(), OutputMuter::backupKey), QStringList{speakers});

    muter.unmute();
    EXPECT_FALSE(speakersMuted());
    EXPECT_FALSE(settings.reread().contains(OutputMuter::backupKey));
}

TEST_F(PulseOutputMuteTest, AnAbsentSinkHasNoMute)
{
    EXPECT_EQ(devices.isMuted(QStringLiteral("no_such_sink")), std::nullopt);
    EXPECT_EQ(devices.setMuted(true, QStringLiteral("no_such_sink")), MuteOutcome::refused);
    EXPECT_EQ(devices.isMuted(speakers), false);
}

// A mute the server did not answer in time is applied once it runs again. Its outcome is followed
// on the connection that carried it, and lost for good once that broke, though a new connection is
// made to the same server.
TEST_F(PulseOutputMuteTest, AMuteThatTimedOutLandsLaterAndIsFollowedOnItsConnection)
{
    using namespace std::chrono_literals;
    for (const bool connectionBreaks : {false, true}) {
        SCOPED_TRACE(connectionBreaks ? "the connection breaks" : "the connection lasts");
        PulseConnection impatient(300ms);
        PulseOutputDevices outputs(impatient);
        ASSERT_EQ(outputs.isMuted(speakers), false); // connected
        {
            test::StoppedSoundServer server;
            ASSERT_TRUE(server.stopped) << "needs the test desktop's PulseAudio pid";
            EXPECT_EQ(outputs.setMuted(true, speakers), MuteOutcome::unknown);
            EXPECT_EQ(outputs.lateOutcome(speakers), LateOutcome::pending);
            if (connectionBreaks)
                dropConnectionsToTheServer();
        }
        if (connectionBreaks) {
            // A read that answers went on a new connection.
            EXPECT_TRUE(QTest::qWaitFor([&] { return outputs.isMuted(speakers).has_value(); }, 10000));
            EXPECT_EQ(outputs.lateOutcome(speakers), LateOutcome::lost);
        } else {
            EXPECT_TRUE(QTest::qWaitFor(speakersMuted, 10000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return outputs.lateOutcome(speakers) == LateOutcome::applied; }, 10000));
        }
        test::pactl({QStringLiteral("set-sink-mute"), speakers, QStringLiteral("0")});
    }
}

// An unmute the server did not answer in time is followed: its answer is known once it lands,
// whatever the device reads by then.
TEST_F(PulseOutputMuteTest, AnUnmuteThatTimedOutIsFollowedUntilItLands)
{
    using namespace std::chrono_literals;
    PulseConnection impatient(300ms);
    PulseOutputDevices outputs(impatient);
    ASSERT_EQ(outputs.setMuted(true, speakers), MuteOutcome::applied);
    EXPECT_EQ(outputs.lateOutcome(speakers), std::nullopt);
    {
        test::StoppedSoundServer server;
        ASSERT_TRUE(server.stopped) << "needs the test desktop's PulseAudio pid";
        EXPECT_EQ(outputs.setMuted(false, speakers), MuteOutcome::unknown);
        EXPECT_EQ(outputs.lateOutcome(speakers), LateOutcome::pending);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return outputs.lateOutcome(speakers) == LateOutcome::applied; }, 10000));
    EXPECT_FALSE(speakersMuted());
    // A write answered in time leaves nothing to follow.
    EXPECT_EQ(outputs.setMuted(true, speakers), MuteOutcome::applied);
    EXPECT_EQ(outputs.lateOutcome(speakers), std::nullopt);
}

// The devices on an impatient connection, with the server stopped as the first mute is sent.
class ServerStopsAtTheMute final : public OutputDevices {
public:
    std::optional<QString> defaultOutputUID() override { return m_devices.defaultOutputUID(); }
    std::optional<bool> isMuted(const QString& uid) override { return m_devices.isMuted(uid); }
    MuteOutcome setMuted(bool muted, const QString& uid) override
    {
        if (muted && !server)
            server.emplace();
        outcomes.append(m_devices.setMuted(muted, uid));
        return outcomes.back();
    }
    std::optional<LateOutcome> lateOutcome(const QString& uid) override { return m_devices.lateOutcome(uid); }

private:
    PulseConnection m_connection{std::chrono::milliseconds(300)};
    PulseOutputDevices m_devices{m_connection};

public:
    std::optional<test::StoppedSoundServer> server; // runs again before the connection goes
    QList<MuteOutcome> outcomes;
};

// libpulse gives up on a call after 30 s and answers it as failed; the server, stalled longer,
// still applies the mute once it runs again. The mute is undone all the same.
TEST_F(PulseOutputMuteTest, AMuteStalledPastTheClientsTimeOutAndAppliedLaterIsUndone)
{
    ServerStopsAtTheMute stalling;
    OutputMuter muter(stalling, settings.store());
    muter.muteOutput();
    ASSERT_TRUE(stalling.server && stalling.server->stopped) << "needs the test desktop's PulseAudio pid";
    EXPECT_EQ(stalling.outcomes, QList{MuteOutcome::unknown});
    std::this_thread::sleep_for(std::chrono::seconds(32)); // the server stays stalled past libpulse's own time-out
    stalling.server->resume();
    EXPECT_TRUE(QTest::qWaitFor(speakersMuted, 10000)) << "the server applies the mute it held";
    EXPECT_EQ(stalling.lateOutcome(speakers), LateOutcome::pending) << "its answer is never heard";
    EXPECT_EQ(typedSettings::storedTextList(settings.reread(), OutputMuter::backupKey), QStringList{speakers});
    // The server drops the connection, as a restart does: what the write did is unknown for good.
    dropConnectionsToTheServer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stalling.lateOutcome(speakers) == LateOutcome::lost; }, 5000));

    muter.unmute(); // reads the device again
    EXPECT_FALSE(speakersMuted());
    EXPECT_EQ(stalling.outcomes, QList({MuteOutcome::unknown, MuteOutcome::applied}));
    EXPECT_FALSE(settings.reread().contains(OutputMuter::backupKey));
}

// The server stalls as the mute is sent and still holds it as the dictation ends and the program
// quits: the unmute, sent behind the mute on its connection, lands after it.
TEST_F(PulseOutputMuteTest, AnUnmuteSentWhileTheServerHoldsTheMuteLandsAfterIt)
{
    ServerStopsAtTheMute stalling;
    OutputMuter muter(stalling, settings.store());
    muter.muteOutput();
    ASSERT_TRUE(stalling.server && stalling.server->stopped) << "needs the test desktop's PulseAudio pid";
    muter.unmute();
    muter.unmuteForGood();
    EXPECT_EQ(stalling.outcomes, QList({MuteOutcome::unknown, MuteOutcome::unknown}));
    EXPECT_EQ(stalling.lateOutcome(speakers), LateOutcome::pending);

    stalling.server->resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stalling.lateOutcome(speakers) == LateOutcome::applied; }, 10000));
    EXPECT_FALSE(speakersMuted());
    // The next launch finds the output unmuted, and owes nothing more.
    OutputMuter(devices, settings.reread()).restoreLeftover();
    EXPECT_FALSE(settings.reread().contains(OutputMuter::backupKey));
}

TEST_F(PulseOutputMuteTest, AProcessKilledWhileMutingIsUndoneAtTheNextLaunch)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(settingsPathVariable, settings.path());
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=PulseOutputMuteChild.DISABLED_MutesAndWaitsToBeKilled")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.readAllStandardOutput().contains("muting\n") ||
                                             run.state() == QProcess::NotRunning; }, 10000));
    ASSERT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();
    run.kill();
    run.waitForFinished(5000);

    EXPECT_TRUE(speakersMuted());
    QSettings& nextLaunch = settings.reread();
    EXPECT_EQ(typedSettings::storedTextList(nextLaunch, OutputMuter::backupKey), QStringList{speakers});
    test::LogCapture log("com.ondrila.app.output-mute");
    OutputMuter(devices, nextLaunch).restoreLeftover();
    EXPECT_FALSE(speakersMuted());
    EXPECT_FALSE(settings.reread().contains(OutputMuter::backupKey));
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("info: Unmuting the output a previous run left muted.")});
}

// The process that the test above kills: mutes with the settings it is given, then waits.
TEST(PulseOutputMuteChild, DISABLED_MutesAndWaitsToBeKilled)
{
    const QString settingsPath = qEnvironmentVariable(settingsPathVariable.toLatin1().constData());
    if (settingsPath.isEmpty())
        GTEST_SKIP() << "runs only as the process of AProcessKilledWhileMutingIsUndoneAtTheNextLaunch";
    QSettings settings(settingsPath, jsonSettingsFormat());
    PulseConnection connection;
    PulseOutputDevices devices(connection);
    OutputMuter muter(devices, settings);
    muter.muteOutput();
    std::fputs("muting\n", stdout);
    std::fflush(stdout);
    std::getchar(); // until killed
}

} // namespace
} // namespace ondrila
