#pragma once

#include "app/input/microphone_access.h"
#include "core/auth/auth_model.h"

#include <optional>

namespace ondrila {

// Whether a voice session may start now: read once per press, at its key-down.
struct Readiness {
    enum class Block { notConfigured, signedOut, microphone, quota };

    bool paused = false;
    std::optional<Block> block; // none when a session may start

    // The first block that applies; an undetermined microphone does not block. Paused and the
    // block are independent.
    static Readiness decide(bool paused, AuthModel::Status::Kind auth, MicrophoneAccess::Permission microphone);

    friend bool operator==(const Readiness&, const Readiness&) = default;
};

} // namespace ondrila
