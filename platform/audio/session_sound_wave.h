#pragma once

#include "platform/audio/session_sounds.h"

#include <QtGlobal>

#include <vector>

namespace ondrila {

// The program's own session sounds, made from sines: a short pop for start, a falling two-tone
// for stop and a low buzz for cancel. Mono signed 16-bit samples at `sessionSoundRate`; each
// starts and ends at silence.
inline constexpr int sessionSoundRate = 44100;

std::vector<qint16> sessionSoundWave(SessionSound sound);

} // namespace ondrila
