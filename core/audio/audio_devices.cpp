#include "core/audio/audio_devices.h"

namespace ondrila {

AudioDeviceChanges::AudioDeviceChanges(std::shared_ptr<Channel<std::monostate>> pending,
                                       std::unique_ptr<AudioSources::Watch> watch)
    : m_signals(std::move(pending))
    , m_watch(std::move(watch))
{
}

AudioDevices::AudioDevices(AudioSources& sources)
    : m_sources(sources)
{
}

std::vector<InputDevice> AudioDevices::inputDevices() const
{
    std::vector<InputDevice> devices;
    for (const AudioSourceInfo& source : m_sources.sources()) {
        if (!source.isMonitor && !source.description.isNull())
            devices.push_back({source.name, source.description});
    }
    return devices;
}

std::optional<InputDevice> AudioDevices::defaultInput() const
{
    const std::optional<QString> name = m_sources.defaultSourceName();
    if (!name)
        return std::nullopt;
    for (const AudioSourceInfo& source : m_sources.sources()) {
        if (source.name == *name && !source.description.isNull())
            return InputDevice{source.name, source.description};
    }
    return std::nullopt;
}

AudioDeviceChanges AudioDevices::changes() const
{
    auto pending = Channel<std::monostate>::create(Channel<std::monostate>::Buffering::newest1);
    auto watch = m_sources.watch([pending] { pending->send({}); });
    return AudioDeviceChanges(std::move(pending), std::move(watch));
}

} // namespace ondrila
