#include "platform/audio/session_sound_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ondrila {

namespace {

constexpr double attackSeconds = 0.003;
constexpr double fadeSeconds = 0.010;

// A note: its pitch, where it begins and how long it lasts, its peak (of full scale) and how
// fast it dies away (per second).
struct Tone {
    double frequency;
    double start;
    double length;
    double peak;
    double decay;
    bool buzz = false; // odd harmonics on top of the sine
};

std::vector<Tone> tones(SessionSound sound)
{
    switch (sound) {
    case SessionSound::start:
        return {{880.0, 0.0, 0.080, 0.7, 45.0}};
    case SessionSound::stop:
        return {{988.0, 0.0, 0.070, 0.6, 25.0}, {659.0, 0.065, 0.085, 0.6, 25.0}};
    case SessionSound::cancel:
        return {{165.0, 0.0, 0.200, 0.45, 12.0, true}};
    }
    return {};
}

double waveform(const Tone& tone, double t)
{
    const double phase = 2 * std::numbers::pi * tone.frequency * t;
    if (!tone.buzz)
        return std::sin(phase);
    return (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5) / 1.2;
}

// Rises over the attack, dies away exponentially and reaches silence at the note's last sample,
// so the note neither clicks in nor out.
double envelope(const Tone& tone, double t)
{
    const double lastSample = tone.length - 1.0 / sessionSoundRate;
    const double attack = std::min(1.0, t / attackSeconds);
    const double fade = std::clamp((lastSample - t) / fadeSeconds, 0.0, 1.0);
    return attack * fade * std::exp(-tone.decay * t);
}

} // namespace

std::vector<qint16> sessionSoundWave(SessionSound sound)
{
    const std::vector<Tone> notes = tones(sound);
    double length = 0;
    for (const Tone& tone : notes)
        length = std::max(length, tone.start + tone.length);
    const auto frames = std::size_t(std::lround(length * sessionSoundRate));
    std::vector<qint16> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / sessionSoundRate;
        double value = 0;
        for (const Tone& tone : notes) {
            const double local = t - tone.start;
            if (local >= 0 && local <= tone.length)
                value += tone.peak * envelope(tone, local) * waveform(tone, local);
        }
        samples[i] = qint16(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    }
    return samples;
}

} // namespace ondrila
