#pragma once

namespace ondrila {

// The editing shortcuts the program types into other applications.
enum class SyntheticKey { copy, paste, undo, deleteBackward };

// Terminals take copy and paste with Shift added: Ctrl+C would interrupt the program running in
// them.
enum class ShortcutStyle { standard, terminal };

// Sends key presses as if typed. Main thread only.
class KeySynthesizer {
public:
    virtual ~KeySynthesizer() = default;

    // Presses and releases the key with its modifiers: Ctrl (plus Shift in the terminal style)
    // for copy, paste and undo; none for deleteBackward. Keys the user still holds that are not
    // part of the chord are released first, so the target sees exactly the chord.
    virtual void press(SyntheticKey key, ShortcutStyle style) = 0;
};

} // namespace ondrila
