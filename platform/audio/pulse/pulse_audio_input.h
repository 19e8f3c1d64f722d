#pragma once

#include "platform/audio/audio_input.h"

#include <pulse/stream.h>

namespace ondrila {

class PulseConnection;

// A record stream in the hand-off format (16 kHz, mono, signed 16-bit): the server resamples
// and mixes down. Buffers arrive on the connection's loop thread, about 85 ms each.
class PulseAudioInput : public AudioInput {
public:
    // `connection` must outlive the input.
    explicit PulseAudioInput(PulseConnection& connection);
    ~PulseAudioInput() override;

    // The desktop has no microphone permission: recording is always allowed.
    MicrophonePermission permission() const override { return MicrophonePermission::granted; }
    bool requestPermission() override { return true; }

    AudioFormat inputFormat() override;
    std::optional<QString> start(const QString& sourceName, Handlers handlers) override;
    void stop() override;

private:
    void stopLocked();

    static void onStreamState(pa_stream* stream, void* self);
    static void onReadable(pa_stream* stream, size_t, void* self);

    PulseConnection& m_connection;
    // Under the connection's lock.
    pa_stream* m_stream = nullptr;
    bool m_ready = false;
    Handlers m_handlers;
};

} // namespace ondrila
