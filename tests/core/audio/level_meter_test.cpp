#include "core/audio/level_meter.h"

#include "tests/core/audio/pcm_samples.h"

#include <gtest/gtest.h>

#include <limits>

namespace ondrila {
namespace {

TEST(LevelMeterTest, MapsRmsLinearlyInDecibelsFromMinus50ToZero)
{
    struct Row {
        float rms;
        float level;
    };
    const std::vector<Row> rows = {
        {1.0f, 1.0f},
        {2.0f, 1.0f}, // above full scale is clamped
        {0.1f, 0.6f},
        {0.01f, 0.2f},
        {0.00316f, 0.0f},
        {0.001f, 0.0f},
        {0.0f, 0.0f},
        {-0.5f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rms);
        EXPECT_NEAR(LevelMeter::normalized(row.rms), row.level, 1e-5);
    }
}

TEST(LevelMeterTest, MeasuresTheFirstChannelOfFloatAndInt16Buffers)
{
    const std::size_t frames = 1600;
    const std::vector<float> silence(frames, 0.0f);
    // A sine of amplitude 0.1 * sqrt(2) has an RMS of 0.1.
    const std::vector<float> tone = test::sine(frames, 0.1f * std::numbers::sqrt2_v<float>);
    std::vector<float> squareWave(frames);
    for (std::size_t i = 0; i < frames; ++i)
        squareWave[i] = i % 2 ? 1.0f : -1.0f;

    struct Row {
        const char* name;
        PcmBuffer buffer;
        float level;
    };
    const std::vector<Row> rows = {
        {"float tone", test::floatBuffer(16000, {tone}), 0.6f},
        {"int16 tone", test::int16Buffer(16000, {test::toInt16(tone)}), 0.6f},
        {"float full-scale square", test::floatBuffer(16000, {squareWave}), 1.0f},
        {"int16 full scale", test::int16Buffer(16000, {std::vector<qint16>(frames, -32768)}), 1.0f},
        {"silence", test::int16Buffer(16000, {std::vector<qint16>(frames, 0)}), 0.0f},
        {"stereo: loud right channel ignored", test::floatBuffer(48000, {silence, squareWave}), 0.0f},
        {"stereo: left channel counts", test::floatBuffer(48000, {tone, silence}), 0.6f},
        {"no frames", PcmBuffer{{16000, 1, SampleType::int16}, {}}, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(LevelMeter::level(row.buffer), row.level, 1e-3);
    }
}

} // namespace
} // namespace ondrila
