#include "platform/audio/pulse/pulse_session_sounds.h"

#include "platform/audio/pulse/pulse_connection.h"
#include "tests/platform/audio/pulse/pulse_test_server.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

// Records what the speakers play, from the monitor of the default sink "spk".
class SpeakerRecording {
public:
    SpeakerRecording()
    {
        // Small fragments: by default parec hands over seconds of audio at a time.
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=spk.monitor"), QStringLiteral("--latency-msec=20"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"), QStringLiteral("--channels=1")});
        EXPECT_TRUE(m_parec.waitForStarted(5000));
        // An idle null sink takes a while to render again: recording once its silence arrives.
        EXPECT_TRUE(QTest::qWaitFor([this] { return take().size() > 0; }, 5000));
    }
    ~SpeakerRecording()
    {
        m_parec.kill();
        m_parec.waitForFinished(5000);
    }

    bool hearsSound()
    {
        return QTest::qWaitFor(
            [this] {
                const QByteArray bytes = take();
                for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
                    qint16 sample;
                    std::memcpy(&sample, bytes.constData() + i, 2);
                    if (sample != 0)
                        return true;
                }
                return false;
            },
            5000);
    }

private:
    QByteArray take()
    {
        m_parec.waitForReadyRead(50);
        return m_parec.readAllStandardOutput();
    }

    QProcess m_parec;
};

bool cached(const char* name)
{
    return test::pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("samples")})
        .contains(QLatin1String(name));
}

class PulseSessionSoundsTest : public ::testing::Test {
protected:
    ~PulseSessionSoundsTest() override
    {
        for (const char* name : {"ondrila-session-start", "ondrila-session-stop", "ondrila-session-cancel"}) {
            QProcess pactl; // a sample that was never uploaded fails quietly
            pactl.start(QStringLiteral("pactl"), {QStringLiteral("remove-sample"), QLatin1String(name)});
            pactl.waitForFinished(5000);
        }
    }

    PulseConnection connection;
    PulseSessionSounds sounds{connection};
};

TEST_F(PulseSessionSoundsTest, EachSoundIsUploadedOnceAndHeardOnTheSpeakers)
{
    const std::vector<std::pair<SessionSound, const char*>> rows = {
        {SessionSound::start, "ondrila-session-start"},
        {SessionSound::stop, "ondrila-session-stop"},
        {SessionSound::cancel, "ondrila-session-cancel"},
    };
    for (const auto& [sound, name] : rows) {
        SCOPED_TRACE(name);
        SpeakerRecording speakers;
        sounds.play(sound);
        EXPECT_TRUE(cached(name));
        EXPECT_TRUE(speakers.hearsSound());
    }
}

TEST_F(PulseSessionSoundsTest, ASampleTheServerLostIsUploadedAgain)
{
    sounds.play(SessionSound::start);
    ASSERT_TRUE(cached("ondrila-session-start"));
    test::pactl({QStringLiteral("remove-sample"), QStringLiteral("ondrila-session-start")});

    SpeakerRecording speakers;
    sounds.play(SessionSound::start);
    EXPECT_TRUE(cached("ondrila-session-start"));
    EXPECT_TRUE(speakers.hearsSound());
}

// A server that takes the connection and never answers.
TEST(PulseSessionSoundsSilentServerTest, PlayingGivesUpAfterTheConnectionsTimeout)
{
    QTemporaryDir dir;
    QLocalServer server;
    ASSERT_TRUE(server.listen(dir.filePath(QStringLiteral("native"))));
    const QByteArray previous = qEnvironmentVariableIsSet("PULSE_SERVER") ? qgetenv("PULSE_SERVER") : QByteArray();
    qputenv("PULSE_SERVER", "unix:" + server.fullServerName().toUtf8());
    {
        PulseConnection connection(200ms);
        PulseSessionSounds sounds(connection);
        QElapsedTimer waited;
        waited.start();
        sounds.play(SessionSound::start);
        EXPECT_LT(waited.elapsed(), 2000);
    }
    if (previous.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", previous);
}

} // namespace
} // namespace ondrila
