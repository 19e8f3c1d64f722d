#pragma once

#include "platform/audio/output_devices.h"

#include <map>
#include <memory>

struct pa_operation;

namespace ondrila {

class PulseConnection;

// The server's sinks; a sink's name is its UID. Every sink has a mute, so a sink reads none only
// when it is absent.
class PulseOutputDevices : public OutputDevices {
public:
    // `connection` must outlive the devices.
    explicit PulseOutputDevices(PulseConnection& connection);
    ~PulseOutputDevices() override;

    PulseOutputDevices(const PulseOutputDevices&) = delete;
    PulseOutputDevices& operator=(const PulseOutputDevices&) = delete;

    std::optional<QString> defaultOutputUID() override;
    std::optional<bool> isMuted(const QString& uid) override;
    MuteOutcome setMuted(bool muted, const QString& uid) override;
    std::optional<LateOutcome> lateOutcome(const QString& uid) override;

private:
    struct Reply;
    // A write the server did not answer in time, kept running so that its answer still comes.
    struct LateWrite {
        pa_operation* operation;
        std::unique_ptr<Reply> reply;
        int connection; // the one it was sent on
    };

    // Under the loop's lock.
    void forgetLateWrite(const QString& uid);

    PulseConnection& m_connection;
    std::map<QString, LateWrite> m_lateWrites; // by UID, under the loop's lock
};

} // namespace ondrila
