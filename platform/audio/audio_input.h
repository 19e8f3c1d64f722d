#pragma once

#include "platform/audio/pcm_buffer.h"

#include <QString>

#include <functional>
#include <optional>

namespace ondrila {

enum class MicrophonePermission {
    undetermined,
    denied,
    granted,
};

// One record stream from a sound source at a time.
class AudioInput {
public:
    struct Handlers {
        // Each captured buffer, on the input's own audio thread. Must not block.
        std::function<void(const PcmBuffer&)> buffer;
        // The running stream ended under the input: its source went away or the sound server
        // stopped. Called once, on the audio thread; must not block or call back into the input.
        std::function<void()> ended;
    };

    virtual ~AudioInput() = default;

    // The process's permission to record.
    virtual MicrophonePermission permission() const = 0;
    // Asks for the permission; the answer once the user or the system has given it.
    virtual bool requestPermission() = 0;

    // The format the buffers of the next stream will have; a sample rate of 0 when there is
    // nothing to record from.
    virtual AudioFormat inputFormat() = 0;
    // Starts recording from the source with that name, or from the default source when the name
    // is empty; a running stream is stopped first. The failure's description when it can't start.
    virtual std::optional<QString> start(const QString& sourceName, Handlers handlers) = 0;
    // Stops the stream, if any. Once this returns, no handler runs any more.
    virtual void stop() = 0;
};

} // namespace ondrila
