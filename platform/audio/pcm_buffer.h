#pragma once

#include <QByteArray>

namespace ondrila {

enum class SampleType {
    int16,
    float32,
};

// The layout of captured audio: interleaved frames of `channels` samples, in the machine's byte
// order.
struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;
    SampleType sampleType = SampleType::int16;

    int bytesPerFrame() const { return channels * (sampleType == SampleType::int16 ? 2 : 4); }

    bool operator==(const AudioFormat&) const = default;
};

// One buffer of captured audio, as the input delivered it.
struct PcmBuffer {
    AudioFormat format;
    QByteArray data;

    // Whole frames only; a trailing partial frame does not count.
    qsizetype frameCount() const
    {
        const int frameBytes = format.bytesPerFrame();
        return frameBytes > 0 ? data.size() / frameBytes : 0;
    }
};

} // namespace ondrila
