#pragma once

#include <QtGlobal>

#include <chrono>
#include <map>

namespace ondrila {

// What one paste into a terminal showed of its process.
enum class PasteEvidence {
    readListFirst,   // it read the new list of formats before the key came
    tookWithoutList, // it took the text at a key that came before it had read the list
    missedTheKey,    // it read the list only after the key, and took nothing until the key came again
    none,            // it read nothing: it hung, or the key went elsewhere
};

// When the paste key goes to a terminal. Some (GNOME Terminal) read a clipboard's list of formats
// as soon as it changes and paste nothing at a key that comes before they have read the new one;
// others read it only at the key. What a process does is learnt anew from every paste into it
// (a busy terminal reads late once, a process id may come back as another program), so the key
// waits for the read as long as that process's last paste says it needs.
class PasteKeyTiming {
public:
    // How long a process not yet known is given to read the list.
    static constexpr std::chrono::milliseconds firstWait {300};
    // How long one that reads it is given (a busy one reads it late).
    static constexpr std::chrono::milliseconds readerWait {1000};

    // How long the key to the process `pid` may wait for its read of the list.
    std::chrono::milliseconds listWait(qint64 pid) const;
    // Whether the key may go now to the process `pid`, `waited` after the clipboard changed, the
    // process having read its list of formats or not.
    bool mayPress(qint64 pid, bool listRead, std::chrono::milliseconds waited) const
    {
        return listRead || waited >= listWait(pid);
    }
    // Takes in what a paste into the process `pid` showed; a paste that showed nothing changes
    // nothing.
    void learn(qint64 pid, PasteEvidence evidence);

private:
    std::map<qint64, bool> m_readsFirst; // by process: whether its last paste showed it reads the list first
};

} // namespace ondrila
