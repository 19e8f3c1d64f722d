#pragma once

#include "core/async/clock.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace ondrila {

// Tells the program's own synthetic key presses from the user's: X11 events carry no mark of
// their sender, so whoever sends a synthetic press notes it here first, and the key source
// claims the note when the press comes back. Notes expire unclaimed. Thread-safe.
class SyntheticKeyLedger {
public:
    static constexpr std::chrono::milliseconds lifetime {200};

    explicit SyntheticKeyLedger(const Clock& clock = Clock::steady());

    // Before sending a synthetic press of this X key code.
    void expect(int xKeyCode);
    // A synthetic press of this key arrived: true when it was noted and has not expired; the
    // note is used up.
    bool claim(int xKeyCode);

private:
    struct Note {
        int xKeyCode;
        std::chrono::steady_clock::time_point expiry;
    };

    const Clock& m_clock;
    std::mutex m_mutex;
    std::vector<Note> m_notes;
};

} // namespace ondrila
