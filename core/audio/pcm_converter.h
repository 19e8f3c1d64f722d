#pragma once

#include "platform/audio/pcm_buffer.h"

#include <optional>

namespace ondrila {

// Turns captured buffers into the hand-off PCM: 16 kHz, mono, signed 16-bit, little-endian.
// The sound server already delivers 16 kHz, so the converter only mixes channels down and turns
// float samples into integers; it holds nothing back between buffers.
class PCMConverter {
public:
    static constexpr AudioFormat outputFormat{16000, 1, SampleType::int16};

    // None when the input can't be converted: a rate other than 16 kHz, or no channels.
    static std::optional<PCMConverter> make(const AudioFormat& input);

    // The buffer's whole frames in the hand-off format; empty when the buffer is not in the
    // input format or has no frames.
    QByteArray convert(const PcmBuffer& buffer) const;
    // The samples still held at the end of a signal: always none here.
    QByteArray drain() const { return {}; }

private:
    explicit PCMConverter(const AudioFormat& input)
        : m_input(input)
    {
    }

    AudioFormat m_input;
};

} // namespace ondrila
