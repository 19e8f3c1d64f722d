#include "core/audio/level_meter.h"
#include "core/audio/pcm_converter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace ondrila {
namespace {

// One second of speech-like signal in the buffers a capture receives: about 85 ms each.
template<typename Sample>
std::vector<PcmBuffer> oneSecond(const AudioFormat& format)
{
    constexpr int framesPerBuffer = 1365;
    std::vector<PcmBuffer> buffers;
    int frame = 0;
    while (frame < format.sampleRate) {
        const int frames = std::min(framesPerBuffer, format.sampleRate - frame);
        PcmBuffer buffer{format, {}};
        for (int i = 0; i < frames; ++i, ++frame) {
            const double value = 0.3 * std::sin(2 * std::numbers::pi * 220 * frame / format.sampleRate);
            for (int channel = 0; channel < format.channels; ++channel) {
                const Sample sample = std::is_same_v<Sample, float> ? Sample(value) : Sample(value * 32767);
                buffer.data.append(reinterpret_cast<const char*>(&sample), sizeof(Sample));
            }
        }
        buffers.push_back(buffer);
    }
    return buffers;
}

// Counter "x_real_time": seconds of audio handled per second of one core.
void convertAndMeter(benchmark::State& state, const std::vector<PcmBuffer>& second)
{
    const std::optional<PCMConverter> converter = PCMConverter::make(second.front().format);
    for (auto _ : state) {
        for (const PcmBuffer& buffer : second) {
            benchmark::DoNotOptimize(LevelMeter::level(buffer));
            benchmark::DoNotOptimize(converter->convert(buffer));
        }
    }
    state.counters["x_real_time"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// What the sound server delivers: 16 kHz mono 16-bit.
void BM_ConvertAndMeterOneSecondOfServerAudio(benchmark::State& state)
{
    static const std::vector<PcmBuffer> second = oneSecond<qint16>(PCMConverter::outputFormat);
    convertAndMeter(state, second);
}
BENCHMARK(BM_ConvertAndMeterOneSecondOfServerAudio);

// The converter's heaviest input: 16 kHz stereo float, mixed down.
void BM_ConvertAndMeterOneSecondOfStereoFloat(benchmark::State& state)
{
    static const std::vector<PcmBuffer> second = oneSecond<float>({16000, 2, SampleType::float32});
    convertAndMeter(state, second);
}
BENCHMARK(BM_ConvertAndMeterOneSecondOfStereoFloat);

} // namespace
} // namespace ondrila
