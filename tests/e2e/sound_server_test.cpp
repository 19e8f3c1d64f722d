#include "tests/e2e/e2e_test.h"
#include "tests/e2e/speakers.h"
#include "tests/support/sound_server.h"
#include "tests/support/stopped_sound_server.h"

#include <QScopeGuard>
#include <QTest>

namespace ondrila::e2e {
namespace {

using SoundServerTest = EndToEndTest;

// The sound server answered the mute, then stalls for 3 s as the dictation ends: the unmute's
// read goes unanswered. The program gives the sound back once the server answers again, and the
// quit leaves it on.
TEST_F(SoundServerTest, AServerStalledAtTheDictationsEndGivesTheSoundBackAfterItAndAfterTheQuit)
{
    const auto unmute = qScopeGuard(unmuteSpeakers);
    ASSERT_FALSE(speakersMuted());
    desktop.prepareEditor(QStringLiteral("Hello"));
    ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
    ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
    ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";
    ASSERT_TRUE(desktop.speak());
    {
        test::StoppedSoundServer server;
        ASSERT_TRUE(server.stopped) << "needs the test run's sound server pid";
        desktop.pressDictate();
        QTest::qWait(3000);
    }
    EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello and then some."))) << desktop.editorText().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return !speakersMuted(); }, EndToEndDesktop::patienceMs))
        << "the dictation left the output muted";
    desktop.program.stop();
    EXPECT_FALSE(speakersMuted()) << "the quit left the output muted";
}

// PipeWire's PulseAudio server restarts as the dictation ends, the speakers keeping the mute: the
// program connects again and unmutes them once the server is back.
TEST_F(SoundServerTest, AServerRestartedAtTheDictationsEndGivesTheSoundBackOnceItIsBack)
{
    if (!test::onPipeWire())
        GTEST_SKIP() << "PulseAudio's restart is the platform test's (the connection dropped at the unmute)";
    const auto unmute = qScopeGuard(unmuteSpeakers);
    desktop.prepareEditor(QStringLiteral("Hello"));
    ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
    ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";
    {
        test::StoppedSoundServer server; // so that the restart comes as the unmute is asked
        ASSERT_TRUE(server.stopped) << "needs the test run's sound server pid";
        desktop.pressDictate();
        QTest::qWait(500);
        ASSERT_TRUE(test::restartPipeWirePulse()) << "pipewire-pulse did not come back";
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return !speakersMuted(); }, EndToEndDesktop::patienceMs))
        << "the dictation left the output muted";
    desktop.program.stop();
    EXPECT_FALSE(speakersMuted()) << "the quit left the output muted";
}

// The server still stalls as the program quits: the quit waits a moment for it, and sends the
// unmute all the same. PulseAudio carries it out once it runs again; PipeWire drops a gone
// client's calls, and the next launch gives the sound back.
TEST_F(SoundServerTest, AServerStalledThroughTheQuitHasTheSoundBackAtTheLatestAtTheNextLaunch)
{
    const auto unmute = qScopeGuard(unmuteSpeakers);
    desktop.prepareEditor(QStringLiteral("Hello"));
    ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
    ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";
    {
        test::StoppedSoundServer server;
        ASSERT_TRUE(server.stopped) << "needs the test run's sound server pid";
        desktop.pressDictate();
        QTest::qWait(500);
        desktop.program.stop();
        EXPECT_EQ(desktop.program.process().exitCode(), 0) << desktop.program.log().toStdString();
    }
    QString why;
    ASSERT_TRUE(desktop.restart(why)) << why.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return !speakersMuted(); }, EndToEndDesktop::patienceMs))
        << "the next launch did not give the sound back\n" << desktop.program.log().toStdString();
}

} // namespace
} // namespace ondrila::e2e
