#include "core/audio/unmute_decision.h"

namespace ondrila {

UnmuteStep nextUnmuteStep(const OwedUnmute& owed)
{
    if (owed.lastWrite == LateOutcome::pending)
        return UnmuteStep::wait;
    // An unmute answered late has landed; a mute refused late never will.
    if (owed.lastWrite == LateOutcome::applied && !owed.lastWriteMuted)
        return UnmuteStep::done;
    if (owed.lastWrite == LateOutcome::refused && owed.lastWriteMuted)
        return UnmuteStep::done;
    // Otherwise the device says: a mute answered, or lost with its connection, or an unmute
    // refused or lost, may have left it muted. A write whose answer will never be heard has been
    // taken once a later read is answered on its connection (PipeWire's PulseAudio server answers
    // a read from what it knows of the device, which a mute it took changes a moment later: read
    // right as a long stall ends, a mute may still read as unmuted).
    if (!owed.read)
        return UnmuteStep::read;
    if (!owed.muted)
        return UnmuteStep::wait;
    // An unmute taken before the read: a mute the device has now came after it.
    if (owed.lastWrite == LateOutcome::unheard && !owed.lastWriteMuted)
        return UnmuteStep::done;
    return *owed.muted ? UnmuteStep::send : UnmuteStep::done;
}

} // namespace ondrila
