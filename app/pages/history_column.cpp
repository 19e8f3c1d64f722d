#include "app/pages/history_column.h"

#include <algorithm>

namespace ondrila {

void HistoryColumn::setHeights(std::vector<int> heights)
{
    m_heights = std::move(heights);
    m_tops.resize(m_heights.size());
    int top = 0;
    for (std::size_t index = 0; index < m_heights.size(); ++index) {
        m_tops[index] = top;
        top += m_heights[index];
    }
}

std::pair<int, int> HistoryColumn::itemsIn(int top, int bottom) const
{
    if (bottom <= top)
        return {0, 0};
    // The first item ending below `top`: the last one starting at or above it, unless it is empty.
    auto first = std::upper_bound(m_tops.begin(), m_tops.end(), top);
    if (first != m_tops.begin())
        --first;
    while (first != m_tops.end()) {
        const std::size_t index = std::size_t(first - m_tops.begin());
        if (m_tops[index] + m_heights[index] > top)
            break;
        ++first;
    }
    const auto last = std::lower_bound(first, m_tops.end(), bottom);
    return {int(first - m_tops.begin()), int(last - m_tops.begin())};
}

} // namespace ondrila
