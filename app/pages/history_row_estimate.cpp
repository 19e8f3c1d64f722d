#include "app/pages/history_row_estimate.h"

#include <QFontMetrics>

#include <algorithm>

namespace ondrila {

HistoryRowEstimate HistoryRowEstimate::measure(const std::function<int(const QString&)>& rowHeight, int textWidth,
                                               const QFontMetrics& metrics)
{
    HistoryRowEstimate estimate;
    QString text = QStringLiteral("x");
    for (int& height : estimate.m_heights) {
        height = rowHeight(text);
        text += QStringLiteral("\nx");
    }
    estimate.m_textWidth = std::max(1, textWidth);
    estimate.m_characterWidth = std::max(1, metrics.averageCharWidth());
    return estimate;
}

int HistoryRowEstimate::height(const QString& text) const
{
    const qint64 perLine = std::max<qint64>(1, m_textWidth / m_characterWidth);
    // So long a text has every line it can show, however its line breaks fall.
    if (text.size() >= HistoryRow::collapsedLines * (perLine + 1))
        return m_heights.back();
    qint64 lines = 0;
    for (const QStringView paragraph : QStringView(text).tokenize(u'\n')) {
        lines += std::max<qint64>(1, (paragraph.size() + perLine - 1) / perLine);
        if (lines >= HistoryRow::collapsedLines)
            break;
    }
    return m_heights[std::size_t(std::clamp<qint64>(lines, 1, HistoryRow::collapsedLines) - 1)];
}

} // namespace ondrila
