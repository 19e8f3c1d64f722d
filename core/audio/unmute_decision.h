#pragma once

#include "platform/audio/output_devices.h"

#include <optional>

namespace ondrila {

// What is known of a device whose unmute this program owes.
struct OwedUnmute {
    // This process's last write to the device, while its outcome was unknown; none once it was
    // answered in time, or when this process wrote nothing to it.
    std::optional<LateOutcome> lastWrite;
    bool lastWriteMuted = true; // that write was a mute
    // The device was read for this decision, and what the read gave: none when it gave nothing.
    // lastWrite is looked at again after the read.
    bool read = false;
    std::optional<bool> muted;
};

enum class UnmuteStep {
    read,
    send,
    // Nothing can be done now: the server holds a write of ours, or gave no answer. The unmute
    // stays owed.
    wait,
    // Nothing of this program's is left on the device.
    done,
};

// The next step towards giving a device its sound back. An unmute is never sent behind a write
// the server still holds: PipeWire answers an unmute that comes right behind a mute as applied
// and drops it, as the device did not read muted yet when it took the unmute.
UnmuteStep nextUnmuteStep(const OwedUnmute& owed);

} // namespace ondrila
