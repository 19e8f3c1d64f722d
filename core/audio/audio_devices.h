#pragma once

#include "core/async/channel.h"
#include "core/audio/input_device.h"
#include "platform/audio/audio_sources.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <variant>
#include <vector>

namespace ondrila {

// Signals that the input devices or the default input changed, for as long as it lives.
class AudioDeviceChanges {
public:
    AudioDeviceChanges(std::shared_ptr<Channel<std::monostate>> pending,
                       std::unique_ptr<AudioSources::Watch> watch);

    // Awaits the next signal; none once a stop is requested. A burst of changes that arrives
    // while the reader is busy leaves one pending signal.
    // Usage: `while (const auto change = co_await changes.next(stop)) { re-read the lists }`
    [[nodiscard]] Channel<std::monostate>::Next next(std::stop_token stop = {})
    {
        return m_signals->next(std::move(stop));
    }

private:
    std::shared_ptr<Channel<std::monostate>> m_signals;
    std::unique_ptr<AudioSources::Watch> m_watch;
};

// The devices that can record, and the system's default input.
class AudioDevices {
public:
    // `sources` must outlive the devices and every AudioDeviceChanges they give.
    explicit AudioDevices(AudioSources& sources);

    // The sources that record from a microphone (no monitors of outputs), in the server's
    // order; empty when they can't be read.
    std::vector<InputDevice> inputDevices() const;
    // The default source, whatever kind it is; none when there is none or it can't be read.
    std::optional<InputDevice> defaultInput() const;
    // No signal is sent at the start: read the lists, then wait.
    AudioDeviceChanges changes() const;

private:
    AudioSources& m_sources;
};

} // namespace ondrila
