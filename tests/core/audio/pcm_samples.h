#pragma once

#include "platform/audio/pcm_buffer.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace ondrila::test {

// Interleaved buffers built from one value list per channel.
inline PcmBuffer int16Buffer(int sampleRate, const std::vector<std::vector<qint16>>& channels)
{
    PcmBuffer buffer{{sampleRate, int(channels.size()), SampleType::int16}, {}};
    for (std::size_t frame = 0; frame < channels.front().size(); ++frame) {
        for (const auto& channel : channels)
            buffer.data.append(reinterpret_cast<const char*>(&channel[frame]), 2);
    }
    return buffer;
}

inline PcmBuffer floatBuffer(int sampleRate, const std::vector<std::vector<float>>& channels)
{
    PcmBuffer buffer{{sampleRate, int(channels.size()), SampleType::float32}, {}};
    for (std::size_t frame = 0; frame < channels.front().size(); ++frame) {
        for (const auto& channel : channels)
            buffer.data.append(reinterpret_cast<const char*>(&channel[frame]), 4);
    }
    return buffer;
}

// A sine of that amplitude (full scale 1), whose RMS is amplitude / sqrt(2).
inline std::vector<float> sine(std::size_t frames, float amplitude, double cyclesPerFrame = 440.0 / 16000)
{
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = amplitude * float(std::sin(2 * std::numbers::pi * cyclesPerFrame * double(i)));
    return samples;
}

inline std::vector<qint16> toInt16(const std::vector<float>& samples)
{
    std::vector<qint16> out;
    for (float sample : samples)
        out.push_back(qint16(std::lround(sample * 32767.0f)));
    return out;
}

// Reads back signed 16-bit samples.
inline std::vector<qint16> samplesOf(const QByteArray& bytes)
{
    std::vector<qint16> samples(std::size_t(bytes.size() / 2));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

} // namespace ondrila::test
