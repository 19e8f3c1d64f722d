#pragma once

#include "app/input/paste_key_timing.h"

#include <chrono>
#include <optional>

namespace ondrila {

// A paste key sent to a terminal, watched until the terminal has taken the text. One that reads
// the list of formats only after the key and then takes nothing got the key before it had read the
// list (it was busy as the clipboard changed): it is sent the key again, once. One that takes
// nothing within `limit` never got the paste.
class TerminalPasteWatch {
public:
    enum class Step { wait, pressAgain, taken, untaken };

    // How long a terminal that has read the list after the key, and taken nothing, is given before
    // the key goes again: one that reads the list at the key asks for the text a moment later.
    static constexpr std::chrono::milliseconds lateListWait {1000};
    // How long after the key a terminal has to take the text.
    static constexpr std::chrono::milliseconds limit {5000};

    // At the key: whether the terminal had read the new list of formats, and how often it had.
    TerminalPasteWatch(bool listReadFirst, int listReadsAtKey)
        : m_listReadFirst(listReadFirst)
        , m_listReadsAtKey(listReadsAtKey)
    {
    }

    // One look, `sinceLastLook` after the one before (or after the key): whether the terminal has
    // taken the text, and how often it has read the list so far.
    Step look(bool taken, int listReads, std::chrono::milliseconds sinceLastLook);
    // What the paste has shown of the terminal so far.
    PasteEvidence evidence() const;

private:
    const bool m_listReadFirst;
    const int m_listReadsAtKey;
    std::chrono::milliseconds m_sinceKey {0};
    std::optional<std::chrono::milliseconds> m_lateListAt; // since the key, when a read after it was first seen
    bool m_pressedAgain = false;
    bool m_taken = false;
};

} // namespace ondrila
