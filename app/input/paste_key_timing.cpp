#include "app/input/paste_key_timing.h"

namespace ondrila {

std::chrono::milliseconds PasteKeyTiming::listWait(qint64 pid) const
{
    const auto known = m_readsFirst.find(pid);
    if (known == m_readsFirst.end())
        return firstWait;
    return known->second ? readerWait : std::chrono::milliseconds(0);
}

void PasteKeyTiming::learn(qint64 pid, PasteEvidence evidence)
{
    switch (evidence) {
    case PasteEvidence::readListFirst:
    case PasteEvidence::missedTheKey:
        m_readsFirst[pid] = true;
        return;
    case PasteEvidence::tookWithoutList:
        m_readsFirst[pid] = false;
        return;
    case PasteEvidence::none:
        return;
    }
}

} // namespace ondrila
