#pragma once

namespace ondrila {

// The three short sounds of a voice session.
enum class SessionSound {
    start, // "Pop": listening begins
    stop, // "Bottle": a recording goes on to processing
    cancel, // "Funk": a session is cancelled
};

// Plays the session sounds at half volume. A sound that cannot be played plays nothing.
class SessionSounds {
public:
    static constexpr double volume = 0.5;

    virtual ~SessionSounds() = default;
    virtual void play(SessionSound sound) = 0;
};

} // namespace ondrila
