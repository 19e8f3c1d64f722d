#include "core/audio/pcm_converter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ondrila {
namespace {

template<typename Sample>
float sampleAt(const char* bytes, qsizetype index)
{
    Sample sample;
    std::memcpy(&sample, bytes + index * qsizetype(sizeof(Sample)), sizeof(Sample));
    if constexpr (std::is_same_v<Sample, qint16>)
        return float(sample) / 32768.0f;
    else
        return sample;
}

// Averages the channels of every frame.
template<typename Sample>
QByteArray mixDown(const PcmBuffer& buffer, qsizetype frames)
{
    const int channels = buffer.format.channels;
    const char* in = buffer.data.constData();
    QByteArray out(frames * 2, Qt::Uninitialized);
    char* outBytes = out.data();
    for (qsizetype frame = 0; frame < frames; ++frame) {
        float sum = 0;
        for (int channel = 0; channel < channels; ++channel)
            sum += sampleAt<Sample>(in, frame * channels + channel);
        const float scaled = std::round(sum / float(channels) * 32768.0f);
        const qint16 sample = qint16(std::clamp(scaled, -32768.0f, 32767.0f));
        std::memcpy(outBytes + frame * 2, &sample, 2);
    }
    return out;
}

} // namespace

std::optional<PCMConverter> PCMConverter::make(const AudioFormat& input)
{
    if (input.sampleRate != outputFormat.sampleRate || input.channels < 1)
        return std::nullopt;
    return PCMConverter(input);
}

QByteArray PCMConverter::convert(const PcmBuffer& buffer) const
{
    if (buffer.format != m_input)
        return {};
    const qsizetype frames = buffer.frameCount();
    if (frames == 0)
        return {};
    if (m_input == outputFormat)
        return buffer.data.left(frames * 2);
    return m_input.sampleType == SampleType::int16 ? mixDown<qint16>(buffer, frames)
                                                   : mixDown<float>(buffer, frames);
}

} // namespace ondrila
