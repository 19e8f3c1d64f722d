#include "app/input/terminal_paste_watch.h"

namespace ondrila {

TerminalPasteWatch::Step TerminalPasteWatch::look(bool taken, int listReads, std::chrono::milliseconds sinceLastLook)
{
    m_sinceKey += sinceLastLook;
    if (taken) {
        m_taken = true;
        return Step::taken;
    }
    if (m_sinceKey >= limit)
        return Step::untaken;
    if (listReads > m_listReadsAtKey && !m_lateListAt)
        m_lateListAt = m_sinceKey;
    // A terminal that had read the list before the key got it in time: another key would not help.
    if (m_listReadFirst || m_pressedAgain || !m_lateListAt || m_sinceKey - *m_lateListAt < lateListWait)
        return Step::wait;
    m_pressedAgain = true;
    return Step::pressAgain;
}

PasteEvidence TerminalPasteWatch::evidence() const
{
    if (m_listReadFirst)
        return PasteEvidence::readListFirst;
    if (m_pressedAgain)
        return PasteEvidence::missedTheKey;
    return m_taken ? PasteEvidence::tookWithoutList : PasteEvidence::none;
}

} // namespace ondrila
