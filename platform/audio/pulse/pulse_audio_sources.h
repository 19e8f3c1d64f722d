#pragma once

#include "platform/audio/audio_sources.h"

namespace ondrila {

class PulseConnection;

// The sources of the PulseAudio server (or PipeWire's PulseAudio server); a source's name is
// its UID.
class PulseAudioSources : public AudioSources {
public:
    // `connection` must outlive the sources and their watches.
    explicit PulseAudioSources(PulseConnection& connection);

    std::vector<AudioSourceInfo> sources() override;
    std::optional<QString> defaultSourceName() override;
    std::unique_ptr<Watch> watch(std::function<void()> changed) override;

private:
    PulseConnection& m_connection;
};

// Every source of the connection's server; empty when they can't be read. The lock is held.
std::vector<AudioSourceInfo> readSources(PulseConnection& connection);

} // namespace ondrila
