#include "platform/keys/synthetic_key_ledger.h"

#include <algorithm>

namespace ondrila {

SyntheticKeyLedger::SyntheticKeyLedger(const Clock& clock)
    : m_clock(clock)
{
}

void SyntheticKeyLedger::expect(int xKeyCode)
{
    const auto expiry = m_clock.now() + lifetime;
    std::lock_guard lock(m_mutex);
    m_notes.push_back({xKeyCode, expiry});
}

bool SyntheticKeyLedger::claim(int xKeyCode)
{
    const auto now = m_clock.now();
    std::lock_guard lock(m_mutex);
    std::erase_if(m_notes, [now](const Note& note) { return note.expiry <= now; });
    const auto note = std::find_if(m_notes.begin(), m_notes.end(),
                                   [xKeyCode](const Note& note) { return note.xKeyCode == xKeyCode; });
    if (note == m_notes.end())
        return false;
    m_notes.erase(note);
    return true;
}

} // namespace ondrila
