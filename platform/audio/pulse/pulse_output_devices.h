#pragma once

#include "platform/audio/output_devices.h"

namespace ondrila {

class PulseConnection;

// The server's sinks; a sink's name is its UID. Every sink has a mute, so a sink reads none only
// when it is absent.
class PulseOutputDevices : public OutputDevices {
public:
    // `connection` must outlive the devices.
    explicit PulseOutputDevices(PulseConnection& connection);

    std::optional<QString> defaultOutputUID() override;
    std::optional<bool> isMuted(const QString& uid) override;
    MuteOutcome setMuted(bool muted, const QString& uid) override;

private:
    PulseConnection& m_connection;
};

} // namespace ondrila
