#pragma once

namespace ondrila {

// The editing shortcuts the program types into other applications.
enum class SyntheticKey { copy, paste, undo, deleteBackward };

// Terminals take copy and paste with Shift added: Ctrl+C would interrupt the program running in
// them. Some (xterm, urxvt) bind neither Ctrl+Shift+V nor Ctrl+Shift+C: they paste the PRIMARY
// selection with Shift+Insert, and have no copy key, since selecting there copies to PRIMARY.
enum class ShortcutStyle { standard, terminal, selectionTerminal };

// Sends key presses as if typed. Main thread only.
class KeySynthesizer {
public:
    virtual ~KeySynthesizer() = default;

    // Presses and releases the key with its modifiers: Ctrl (plus Shift in the terminal style)
    // for copy, paste and undo; none for deleteBackward; Shift+Insert for paste in the selection
    // terminal style, where copy and undo are typed as in the terminal style. Keys the user still
    // holds that are not part of the chord are released first, so the target sees exactly the
    // chord.
    virtual void press(SyntheticKey key, ShortcutStyle style) = 0;
};

} // namespace ondrila
