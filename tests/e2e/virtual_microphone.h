#pragma once

#include <QByteArray>

namespace ondrila::e2e {

// Plays 16 kHz mono 16-bit PCM into the test desktop's virtual microphone (the null sink
// "micsink", which the default source "mic" hears) and returns once the last sample has been
// played; false if the player could not run.
bool playIntoMicrophone(const QByteArray& pcm);

} // namespace ondrila::e2e
