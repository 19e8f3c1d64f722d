#include "tests/e2e/e2e_test.h"
#include "tests/e2e/speakers.h"
#include "tests/support/stopped_sound_server.h"

#include <QScopeGuard>
#include <QTest>

#include <optional>

namespace ondrila::e2e {
namespace {

using SoundServerTest = EndToEndTest;

// The sound server stalls and runs again 3 s after the dictation ended: from the dictation's end
// (the mute answered, the unmute's read unanswered), or from the mute on (PipeWire answers an
// unmute sent behind the mute it holds as applied, and drops it). The program gives the sound back
// once the server answers, and the quit leaves it on.
TEST_F(SoundServerTest, AServerStalledAtTheDictationsEndGivesTheSoundBackAfterItAndAfterTheQuit)
{
    const auto unmute = qScopeGuard(unmuteSpeakers);
    for (const bool fromTheMute : {false, true}) {
        SCOPED_TRACE(fromTheMute ? "stalled from the mute on" : "stalled as the dictation ends");
        ASSERT_FALSE(speakersMuted());
        std::optional<test::StoppedSoundServer> server;
        desktop.prepareEditor(QStringLiteral("Hello"));
        ASSERT_TRUE(desktop.waitForPanel(desktop.pressDictate())) << "no HUD showed";
        ASSERT_TRUE(desktop.waitForShowing(QStringLiteral("Dictating")));
        if (fromTheMute) {
            server.emplace(); // the microphone's stream stalls too: no words
            QTest::qWait(1000); // the mute goes out meanwhile
        } else {
            ASSERT_TRUE(QTest::qWaitFor(speakersMuted, EndToEndDesktop::patienceMs)) << "the output was never muted";
            ASSERT_TRUE(desktop.speak());
            server.emplace();
        }
        ASSERT_TRUE(server->stopped) << "needs the test run's sound server pid";
        desktop.pressDictate();
        QTest::qWait(3000);
        server.reset();
        if (!fromTheMute) {
            EXPECT_TRUE(desktop.waitForEditorText(QStringLiteral("Hello and then some.")))
                << desktop.editorText().toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !speakersMuted(); }, EndToEndDesktop::patienceMs))
            << "the dictation left the output muted";
        desktop.program.stop();
        EXPECT_FALSE(speakersMuted()) << "the quit left the output muted";
        QString why;
        ASSERT_TRUE(desktop.restart(why)) << why.toStdString();
    }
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
