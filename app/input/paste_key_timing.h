#pragma once

#include <QtGlobal>

#include <chrono>
#include <map>

namespace ondrila {

// When the paste key goes to a terminal. Some (GNOME Terminal) read a clipboard's list of formats
// as soon as it changes and paste only what the list they last read offers: a key that comes
// before they have read the new one pastes nothing. Others read it only at the key. Which a
// process does is learnt at the first paste into it, from whether it reads the list within
// `firstWait`.
class PasteKeyTiming {
public:
    // How long a process not yet known is given to read the list.
    static constexpr std::chrono::milliseconds firstWait {300};
    // How long one that reads it is given (a busy one reads it late).
    static constexpr std::chrono::milliseconds readerWait {1000};

    // Whether the key may go now to the process `pid`, `waited` after the clipboard changed, the
    // process having read its list of formats or not.
    bool mayPress(qint64 pid, bool listRead, std::chrono::milliseconds waited)
    {
        const auto known = m_readsFirst.find(pid);
        if (listRead) {
            m_readsFirst[pid] = true;
            return true;
        }
        if (known != m_readsFirst.end())
            return !known->second || waited >= readerWait;
        if (waited < firstWait)
            return false;
        m_readsFirst[pid] = false;
        return true;
    }

private:
    std::map<qint64, bool> m_readsFirst; // by process: whether it reads the list before the key
};

} // namespace ondrila
