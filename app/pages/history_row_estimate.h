#pragma once

#include "ui/design/history_row.h"

#include <QString>

#include <array>
#include <functional>

class QFontMetrics;

namespace ondrila {

// An entry's collapsed row height guessed without laying out its text: the heights of rows of one
// to three lines, measured once per width, and the text's lines counted from its length in the
// font's average character width. Each guess depends on its own entry alone, so measuring one
// entry moves no other.
class HistoryRowEstimate {
public:
    HistoryRowEstimate() = default;
    // `rowHeight` measures a row showing a text; `textWidth` is the width its text wraps at.
    static HistoryRowEstimate measure(const std::function<int(const QString&)>& rowHeight, int textWidth,
                                      const QFontMetrics& metrics);

    int height(const QString& text) const;

private:
    std::array<int, HistoryRow::collapsedLines> m_heights {}; // of a row of 1, 2, … lines
    int m_textWidth = 1;
    int m_characterWidth = 1;
};

} // namespace ondrila
