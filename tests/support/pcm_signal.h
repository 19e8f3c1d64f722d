#pragma once

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>

namespace ondrila {

// Generated 16 kHz mono 16-bit little-endian PCM: tones, silence and noise.

constexpr int kPcmSampleRate = 16000;

// Linear amplitude of a level in dBFS (full scale 32767).
inline double amplitudeOf(double dbfs)
{
    return 32767.0 * std::pow(10.0, dbfs / 20.0);
}

// `ms` of samples, each the value of `sampleAt(n)` clamped to 16 bits.
inline QByteArray pcmOf(int ms, const std::function<double(int)>& sampleAt)
{
    const int samples = ms * kPcmSampleRate / 1000;
    QByteArray pcm(2 * samples, Qt::Uninitialized);
    for (int n = 0; n < samples; ++n) {
        const double value = std::clamp(std::round(sampleAt(n)), -32768.0, 32767.0);
        qToLittleEndian(static_cast<qint16>(value), pcm.data() + 2 * n);
    }
    return pcm;
}

// A sine at `hz` whose peak is at `dbfs`.
inline double sineAt(int n, double hz, double dbfs)
{
    return amplitudeOf(dbfs) * std::sin(2.0 * std::numbers::pi * hz * n / kPcmSampleRate);
}

inline QByteArray tonePcm(int ms, double hz, double dbfs = -6.0)
{
    return pcmOf(ms, [=](int n) { return sineAt(n, hz, dbfs); });
}

inline QByteArray silencePcm(int ms)
{
    return QByteArray(2 * (ms * kPcmSampleRate / 1000), '\0');
}

// Gaussian white noise whose RMS is at `dbfs`, the same for the same seed.
inline std::function<double(int)> noiseSource(double dbfs, unsigned seed = 1)
{
    auto generator = std::make_shared<std::mt19937>(seed);
    auto normal = std::make_shared<std::normal_distribution<double>>(0.0, amplitudeOf(dbfs));
    return [generator, normal](int) { return (*normal)(*generator); };
}

} // namespace ondrila
