#pragma once

#include "platform/audio/pcm_buffer.h"

// The display level of captured audio: linear in decibels from -50 dBFS (0) to 0 dBFS (1).
namespace ondrila::LevelMeter {

// From the RMS of the buffer's first channel; 0 for a buffer without frames.
float level(const PcmBuffer& buffer);
// Maps an RMS amplitude (full scale 1) to 0...1; 0 for anything not above 0, NaN included.
float normalized(float rms);

} // namespace ondrila::LevelMeter
