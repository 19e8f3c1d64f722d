#include "devserver/marker_tone.h"

#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace ondrila {
namespace {

constexpr double kSampleRate = 16000.0;
constexpr int kBlockSamples = 320; // 20 ms
constexpr int kBlockMs = 20;
constexpr double kQuietRms = 32768.0 * 0.0056234; // -45 dBFS
constexpr double kQuietEnergy = kQuietRms * kQuietRms * kBlockSamples;
constexpr double kMinimumToneShare = 0.5;

// Whether one block of samples is loud enough and dominated by the tone whose Goertzel
// coefficient is `coefficient`.
bool holdsTone(const char* block, double coefficient)
{
    double energy = 0.0;
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (int i = 0; i < kBlockSamples; ++i) {
        const double sample = qFromLittleEndian<qint16>(block + 2 * i);
        energy += sample * sample;
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    if (energy <= kQuietEnergy)
        return false;
    // |X(f)|² of the block; a pure tone at f gives N²A²/4 against a total energy of NA²/2.
    const double tonePower = previous * previous + beforePrevious * beforePrevious
                             - coefficient * previous * beforePrevious;
    return 2.0 * tonePower / (kBlockSamples * energy) >= kMinimumToneShare;
}

} // namespace

qint64 measureToneMs(QByteArrayView pcm, double frequencyHz)
{
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequencyHz / kSampleRate);
    const qsizetype blockBytes = 2 * kBlockSamples;
    qint64 toneBlocks = 0;
    for (qsizetype at = 0; at + blockBytes <= pcm.size(); at += blockBytes) {
        if (holdsTone(pcm.data() + at, coefficient))
            ++toneBlocks;
    }
    return toneBlocks * kBlockMs;
}

std::optional<MarkerTone> parseMarkerTone(const QString& text, QString& error)
{
    const QStringList parts = text.split(u':');
    if (parts.size() > 2) {
        error = QStringLiteral("expected HZ or HZ:MS");
        return std::nullopt;
    }
    MarkerTone tone;
    bool ok = false;
    tone.frequencyHz = parts[0].toDouble(&ok);
    if (!ok || !(tone.frequencyHz > 0.0 && tone.frequencyHz < kSampleRate / 2)) {
        error = QStringLiteral("frequency \"%1\" is not a number of hertz above 0 and below %2")
                    .arg(parts[0])
                    .arg(kSampleRate / 2);
        return std::nullopt;
    }
    if (parts.size() == 2) {
        tone.minimumMs = parts[1].toInt(&ok);
        if (!ok || tone.minimumMs < 0) {
            error = QStringLiteral("duration \"%1\" is not a whole number of milliseconds").arg(parts[1]);
            return std::nullopt;
        }
    }
    return tone;
}

} // namespace ondrila
