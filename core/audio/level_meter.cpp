#include "core/audio/level_meter.h"

#include <cmath>
#include <cstring>

namespace ondrila::LevelMeter {
namespace {

template<typename Sample>
double meanSquareOfFirstChannel(const PcmBuffer& buffer, qsizetype frames, double scale)
{
    const int channels = buffer.format.channels;
    const char* bytes = buffer.data.constData();
    double sum = 0;
    for (qsizetype frame = 0; frame < frames; ++frame) {
        Sample sample;
        std::memcpy(&sample, bytes + frame * channels * qsizetype(sizeof(Sample)), sizeof(Sample));
        const double value = double(sample) * scale;
        sum += value * value;
    }
    return sum / double(frames);
}

} // namespace

float level(const PcmBuffer& buffer)
{
    const qsizetype frames = buffer.frameCount();
    if (frames == 0)
        return 0;
    const double meanSquare = buffer.format.sampleType == SampleType::float32
        ? meanSquareOfFirstChannel<float>(buffer, frames, 1.0)
        : meanSquareOfFirstChannel<qint16>(buffer, frames, 1.0 / 32768.0);
    return normalized(float(std::sqrt(meanSquare)));
}

float normalized(float rms)
{
    if (!(rms > 0.0f))
        return 0;
    const float value = (20.0f * std::log10(rms) + 50.0f) / 50.0f;
    if (value < 0.0f)
        return 0;
    if (value >= 1.0f)
        return 1;
    return value;
}

} // namespace ondrila::LevelMeter
