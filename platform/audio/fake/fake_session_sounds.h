#pragma once

#include "platform/audio/session_sounds.h"

#include <vector>

namespace ondrila {

class FakeSessionSounds final : public SessionSounds {
public:
    void play(SessionSound sound) override { played.push_back(sound); }

    std::vector<SessionSound> played;
};

} // namespace ondrila
