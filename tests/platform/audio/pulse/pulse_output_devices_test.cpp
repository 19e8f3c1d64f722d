#include "platform/audio/pulse/pulse_output_devices.h"

#include "core/audio/output_muter.h"
#include "core/settings/json_settings_format.h"
#include "core/settings/typed_settings.h"
#include "platform/audio/pulse/pulse_connection.h"
#include "tests/core/audio/log_capture.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"
#include "tests/support/sound_server.h"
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
    const QByteArray native = QFile::encodeName(test::soundServerSocket());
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
            ASSERT_TRUE(server.stopped) << "needs the test run's sound server pid";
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
        ASSERT_TRUE(server.stopped) << "needs the test run's sound server pid";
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
// still applies the mute once it runs again. The mute is undone all the same: a read answered on
// the mute's connection comes after it.
TEST_F(PulseOutputMuteTest, AMuteStalledPastTheClientsTimeOutAndAppliedLaterIsUndone)
{
    ServerStopsAtTheMute stalling;
    OutputMuter muter(stalling, settings.store());
    muter.muteOutput();
    ASSERT_TRUE(stalling.server && stalling.server->stopped) << "needs the test run's sound server pid";
    EXPECT_EQ(stalling.outcomes, QList{MuteOutcome::unknown});
    std::this_thread::sleep_for(std::chrono::seconds(32)); // the server stays stalled past libpulse's own time-out
    stalling.server->resume();
    EXPECT_TRUE(QTest::qWaitFor(speakersMuted, 10000)) << "the server applies the mute it held";
    EXPECT_EQ(stalling.lateOutcome(speakers), LateOutcome::unheard) << "its answer is never heard";
    EXPECT_EQ(typedSettings::storedTextList(settings.reread(), OutputMuter::backupKey), QStringList{speakers});

    EXPECT_FALSE(muter.unmute()) << "still owed";
    EXPECT_FALSE(speakersMuted());
    EXPECT_EQ(stalling.outcomes, QList({MuteOutcome::unknown, MuteOutcome::applied}));
    EXPECT_FALSE(settings.reread().contains(OutputMuter::backupKey));
}

// The server stalls as the mute is sent and still holds it as the dictation ends and as the
// program quits. No unmute goes behind the held mute while the program runs (PipeWire answers it
// as applied and drops it); the quit waits for the server a moment, then sends it all the same and
// keeps the output owed. PulseAudio applies that unmute after the mute; PipeWire does not, and the
// next launch unmutes the output.
TEST_F(PulseOutputMuteTest, AMuteTheServerHoldsThroughTheQuitIsUndoneAtTheLatestAtTheNextLaunch)
{
    ServerStopsAtTheMute stalling;
    OutputMuter muter(stalling, settings.store());
    muter.muteOutput();
    ASSERT_TRUE(stalling.server && stalling.server->stopped) << "needs the test run's sound server pid";
    EXPECT_TRUE(muter.unmute()) << "owed";
    EXPECT_EQ(stalling.outcomes, QList({MuteOutcome::unknown}));
    muter.unmuteForGood();
    EXPECT_EQ(stalling.outcomes, QList({MuteOutcome::unknown, MuteOutcome::unknown}));

    stalling.server->resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stalling.lateOutcome(speakers) == LateOutcome::applied; }, 10000));
    EXPECT_EQ(typedSettings::storedTextList(settings.reread(), OutputMuter::backupKey), QStringList{speakers});
    OutputMuter(devices, settings.reread()).restoreLeftover();
    EXPECT_FALSE(speakersMuted());
    EXPECT_FALSE(settings.reread().contains(OutputMuter::backupKey));
}

// The mute was answered; the server stalls as the dictation ends, and the unmute's read goes
// unanswered. The unmute stays owed: the quit, once the server answers again, gives it.
TEST_F(PulseOutputMuteTest, AServerStalledOnlyAtTheUnmuteGetsItOnceItAnswers)
{
    using namespace std::chrono_literals;
    for (const bool atTheQuit : {false, true}) {
        SCOPED_TRACE(atTheQuit ? "the quit gives it" : "a retry gives it");
        PulseConnection impatient(300ms);
        PulseOutputDevices outputs(impatient);
        OutputMuter muter(outputs, settings.store());
        muter.muteOutput();
        ASSERT_TRUE(speakersMuted());
        {
            test::StoppedSoundServer server;
            ASSERT_TRUE(server.stopped) << "needs the test run's sound server pid";
            EXPECT_TRUE(muter.unmute()) << "owed";
            EXPECT_TRUE(muter.retryUnmute()) << "still owed";
        }
        if (atTheQuit)
            muter.unmuteForGood();
        else
            EXPECT_FALSE(muter.retryUnmute()) << "given";
        EXPECT_FALSE(speakersMuted());
        EXPECT_FALSE(settings.reread().contains(OutputMuter::backupKey));
    }
}

// The server restarts as the dictation ends (PipeWire's PulseAudio server restarted, the devices
// keeping their mute): the unmute goes on a new connection.
TEST_F(PulseOutputMuteTest, AServerThatRestartsAtTheUnmuteGetsItOnTheNewConnection)
{
    OutputMuter muter(devices, settings.store());
    muter.muteOutput();
    ASSERT_TRUE(speakersMuted());
    dropConnectionsToTheServer();
    muter.unmute(); // owed while the broken connection is still being noticed
    EXPECT_TRUE(QTest::qWaitFor([&] { return !muter.retryUnmute(); }, 5000));
    EXPECT_FALSE(speakersMuted());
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
