#include "devserver/dev_fault.h"

namespace ondrila {

DevFault DevFaultQueue::take(const QString& path)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        if (m_faults[i].path.isEmpty() || m_faults[i].path == path)
            return m_faults.takeAt(i);
    }
    return {};
}

DevFault DevFaultQueue::takeForPlainRoute(const QString& method, const QString& path)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        if (m_faults[i].path == path && (m_faults[i].method.isEmpty() || m_faults[i].method == method))
            return m_faults.takeAt(i);
    }
    return {};
}

} // namespace ondrila
