#pragma once

#include <QByteArray>

namespace ondrila::e2e {

// The virtual microphone of the test desktop: what is played into the null sink "micsink" is
// what the default source "mic" hears.
class VirtualMicrophone {
public:
    // 16 kHz mono 16-bit PCM: `leadMs` of silence, then a sine tone at half of full scale for
    // `toneMs`, then `tailMs` of silence.
    static QByteArray tone(double frequencyHz, int toneMs, int leadMs = 150, int tailMs = 150);

    // Plays PCM in the format above and returns once the last sample has been played; false if
    // the player could not run.
    static bool play(const QByteArray& pcm);
};

} // namespace ondrila::e2e
