#include "core/audio/pcm_converter.h"

#include "tests/core/audio/pcm_samples.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(PCMConverterTest, RefusesInputsTheServerShouldHaveResampled)
{
    EXPECT_TRUE(PCMConverter::make({16000, 1, SampleType::int16}));
    EXPECT_TRUE(PCMConverter::make({16000, 2, SampleType::float32}));
    EXPECT_FALSE(PCMConverter::make({48000, 1, SampleType::int16}));
    EXPECT_FALSE(PCMConverter::make({16000, 0, SampleType::int16}));
    EXPECT_FALSE(PCMConverter::make({}));
}

TEST(PCMConverterTest, HandOffFormatPassesThroughWholeFrames)
{
    const auto converter = PCMConverter::make(PCMConverter::outputFormat);
    ASSERT_TRUE(converter);
    PcmBuffer buffer = test::int16Buffer(16000, {{1, -2, 32767, -32768}});
    EXPECT_EQ(converter->convert(buffer), buffer.data);

    buffer.data.append('\x7f'); // half a frame
    EXPECT_EQ(test::samplesOf(converter->convert(buffer)), (std::vector<qint16>{1, -2, 32767, -32768}));
}

TEST(PCMConverterTest, MixesChannelsDownAndTurnsFloatsIntoClampedIntegers)
{
    const auto stereoFloat = PCMConverter::make({16000, 2, SampleType::float32});
    ASSERT_TRUE(stereoFloat);
    const PcmBuffer floats = test::floatBuffer(16000, {{0.5f, 1.0f, -1.0f, 2.0f}, {0.0f, 1.0f, -1.0f, 2.0f}});
    EXPECT_EQ(test::samplesOf(stereoFloat->convert(floats)), (std::vector<qint16>{8192, 32767, -32768, 32767}));

    const auto stereoInt = PCMConverter::make({16000, 2, SampleType::int16});
    ASSERT_TRUE(stereoInt);
    const PcmBuffer ints = test::int16Buffer(16000, {{1000, -32768}, {3000, -32768}});
    EXPECT_EQ(test::samplesOf(stereoInt->convert(ints)), (std::vector<qint16>{2000, -32768}));
}

TEST(PCMConverterTest, GivesNothingForBuffersItCannotTake)
{
    const auto converter = PCMConverter::make(PCMConverter::outputFormat);
    ASSERT_TRUE(converter);
    EXPECT_TRUE(converter->convert(test::floatBuffer(16000, {{0.5f}})).isEmpty()); // other format
    EXPECT_TRUE(converter->convert(PcmBuffer{PCMConverter::outputFormat, QByteArray(1, '\0')}).isEmpty());
    // Nothing is held back between buffers, so a drain has nothing to give.
    converter->convert(test::int16Buffer(16000, {{1, 2, 3}}));
    EXPECT_TRUE(converter->drain().isEmpty());
}

} // namespace
} // namespace ondrila
