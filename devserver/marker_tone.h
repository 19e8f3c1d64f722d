#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace ondrila {

// A steady tone that a transcription's audio must hold for at least `minimumMs`.
struct MarkerTone {
    double frequencyHz = 1000.0;
    int minimumMs = 500;
};

// How many milliseconds of `pcm` (16 kHz mono 16-bit little-endian) hold a tone at `frequencyHz`,
// in 20 ms blocks: a block counts when it is louder than -45 dBFS and the tone carries at least
// half of its energy. A trailing partial block and an odd last byte are ignored.
qint64 measureToneMs(QByteArrayView pcm, double frequencyHz);

// Reads a tone from its command-line form "HZ" or "HZ:MS" (MS defaults to 500); none, with the
// reason in `error`, when it does not read.
std::optional<MarkerTone> parseMarkerTone(const QString& text, QString& error);

} // namespace ondrila
