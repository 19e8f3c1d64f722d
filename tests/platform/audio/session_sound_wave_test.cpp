#include "platform/audio/session_sound_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

int peak(const std::vector<qint16>& samples, std::size_t from, std::size_t to)
{
    int highest = 0;
    for (std::size_t i = from; i < to; ++i)
        highest = std::max(highest, std::abs(int(samples[i])));
    return highest;
}

TEST(SessionSoundWaveTest, EachSoundIsShortAudibleWithinFullScaleAndFadesToSilence)
{
    struct Row {
        SessionSound sound;
        std::chrono::milliseconds length;
    };
    const std::vector<Row> rows = {
        {SessionSound::start, 80ms},
        {SessionSound::stop, 150ms},
        {SessionSound::cancel, 200ms},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.sound));
        const std::vector<qint16> samples = sessionSoundWave(row.sound);
        EXPECT_EQ(samples.size(), std::size_t(sessionSoundRate * row.length.count() / 1000));

        const int loudest = peak(samples, 0, samples.size());
        EXPECT_GT(loudest, 32767 / 10); // clearly audible
        EXPECT_LE(loudest, 32767);      // no sample at -32768: never clipped

        EXPECT_EQ(samples.front(), 0); // no click at either end
        EXPECT_EQ(samples.back(), 0);
        const std::size_t lastMillisecond = samples.size() - sessionSoundRate / 1000;
        EXPECT_LT(peak(samples, lastMillisecond, samples.size()), loudest / 20);
    }
}

} // namespace
} // namespace ondrila
