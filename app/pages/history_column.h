#pragma once

#include <utility>
#include <vector>

namespace ondrila {

// Where the History list's items sit in its column: each item's top is the sum of the heights
// above it. Tells which items overlap a band of the column, so that only those need widgets.
class HistoryColumn {
public:
    void setHeights(std::vector<int> heights);

    int size() const { return int(m_heights.size()); }
    int top(int index) const { return m_tops[std::size_t(index)]; }
    int height(int index) const { return m_heights[std::size_t(index)]; }
    int total() const { return m_tops.empty() ? 0 : m_tops.back() + m_heights.back(); }

    // The first item that overlaps [top, bottom) and the one after the last; equal when none does.
    std::pair<int, int> itemsIn(int top, int bottom) const;

private:
    std::vector<int> m_heights;
    std::vector<int> m_tops;
};

} // namespace ondrila
