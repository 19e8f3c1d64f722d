#include "platform/audio/pulse/pulse_connection.h"

#include "platform/audio/pulse/pulse_audio_input.h"
#include "platform/audio/pulse/pulse_audio_sources.h"
#include "platform/audio/pulse/pulse_output_devices.h"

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
    EXPECT_FALSE(outputs.setMuted(true, QStringLiteral("spk")));
    EXPECT_EQ(input.inputFormat().sampleRate, 0);
    EXPECT_TRUE(input.start({}, {}));
}

} // namespace
} // namespace ondrila
