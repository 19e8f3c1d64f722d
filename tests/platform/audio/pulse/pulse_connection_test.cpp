#include "platform/audio/pulse/pulse_connection.h"

#include "platform/audio/pulse/pulse_audio_input.h"
#include "platform/audio/pulse/pulse_audio_sources.h"
#include "platform/audio/pulse/pulse_output_devices.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// Without a server every answer reads as absence, and nothing is thrown.
class UnreachableServerTest : public ::testing::Test {
protected:
    UnreachableServerTest()
        : m_saved(qgetenv("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent/ondrila-test/native");
    }
    ~UnreachableServerTest() override
    {
        if (m_saved.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", m_saved);
    }

private:
    QByteArray m_saved;
};

TEST_F(UnreachableServerTest, EveryAnswerIsAbsence)
{
    PulseConnection connection;
    PulseAudioSources sources(connection);
    PulseOutputDevices outputs(connection);
    PulseAudioInput input(connection);

    EXPECT_TRUE(sources.sources().empty());
    EXPECT_EQ(sources.defaultSourceName(), std::nullopt);
    EXPECT_EQ(outputs.defaultOutputUID(), std::nullopt);
    EXPECT_EQ(outputs.isMuted(QStringLiteral("spk")), std::nullopt);
    EXPECT_EQ(outputs.setMuted(true, QStringLiteral("spk")), MuteOutcome::refused);
    EXPECT_EQ(input.inputFormat().sampleRate, 0);
    EXPECT_TRUE(input.start({}, {}));
}

// The names of this process's threads.
QStringList threadNames()
{
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll()).trimmed());
    }
    return names;
}

// An idle program holds a connection it never uses: the library's loop runs only from the first use.
TEST_F(UnreachableServerTest, TheLoopStartsWithTheFirstUse)
{
    PulseConnection connection;
    PulseOutputDevices outputs(connection);
    EXPECT_FALSE(threadNames().contains(QStringLiteral("ondrila-audio")));

    EXPECT_EQ(outputs.defaultOutputUID(), std::nullopt);
    // The loop's thread names itself once it runs, which on a busy machine may be a while later.
    EXPECT_TRUE(QTest::qWaitFor([] { return threadNames().contains(QStringLiteral("ondrila-audio")); }, 10000));
}

} // namespace
} // namespace ondrila
