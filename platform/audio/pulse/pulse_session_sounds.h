#pragma once

#include "platform/audio/session_sounds.h"

#include <pulse/context.h>

#include <optional>

namespace ondrila {

class PulseConnection;

// Plays the session sounds from the server's sample cache: each is uploaded on first use, and
// again when the server no longer knows it (after a restart). Waits on the server only within
// the connection's timeout; a sound that cannot be played plays nothing.
class PulseSessionSounds final : public SessionSounds {
public:
    // `connection` must outlive the sounds.
    explicit PulseSessionSounds(PulseConnection& connection);

    void play(SessionSound sound) override;

private:
    // True when played, false when the server refused (it doesn't know the sample), absent
    // when it didn't answer in time.
    std::optional<bool> playCached(pa_context* context, SessionSound sound);
    bool upload(pa_context* context, SessionSound sound);

    PulseConnection& m_connection;
};

} // namespace ondrila
