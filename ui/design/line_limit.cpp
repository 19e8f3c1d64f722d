#include "ui/design/line_limit.h"

#include "ui/design/wrapped_text.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ondrila {

namespace {

// Where each wrapped line of one paragraph starts, up to `limit` lines; an empty paragraph is one
// line.
std::vector<int> lineStarts(const QString& paragraph, const QFont& font, qreal width,
                            int limit = std::numeric_limits<int>::max())
{
    std::vector<int> starts;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && int(starts.size()) < limit;
         line = layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    if (starts.empty())
        starts.push_back(0);
    return starts;
}

// The starts of a paragraph's first `count` lines (fewer when it has fewer), laid out from as much
// of its beginning as holds one line more: a line's break depends on nothing after the next
// line's start, and a long paragraph is not laid out whole.
std::vector<int> firstLineStarts(const QString& paragraph, const QFont& font, qreal width, int count)
{
    // A guess at the characters of count + 1 lines, doubled until it holds them.
    for (qsizetype length = qsizetype((count + 1) * width / QFontMetricsF(font).averageCharWidth()) + 16;;
         length *= 2) {
        if (length >= paragraph.size())
            return lineStarts(paragraph, font, width, count);
        std::vector<int> starts = lineStarts(paragraph.left(length), font, width, count + 1);
        if (int(starts.size()) > count) {
            starts.pop_back();
            return starts;
        }
    }
}

} // namespace

QString limitToLines(const QString& text, const QFont& font, qreal width, int maxLines)
{
    if (maxLines < 1 || width <= 0)
        return text;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    QString shown;
    int used = 0;
    for (qsizetype index = 0; index < paragraphs.size(); ++index) {
        const QString& paragraph = paragraphs[index];
        const bool last = index == paragraphs.size() - 1;
        const int remaining = maxLines - used;
        // The lines shown and the two after them, for the last line's cut.
        const std::vector<int> starts = firstLineStarts(paragraph, font, width, remaining + 2);
        const int count = int(starts.size());
        if (count < remaining || (count == remaining && last)) {
            shown += paragraph;
            if (!last)
                shown += QLatin1Char('\n');
            used += count;
            continue;
        }
        // This paragraph holds the last line shown: it takes the rest of the text, cut to fit.
        // When only further paragraphs are left out the line still ends in an ellipsis. A little
        // room is spared, so that a label's own wrapping never moves the ellipsis onto a
        // further line. What fits on the last line ends before the line after the next: the text
        // beyond is left out of the eliding, whose time grows with the length it is given.
        QString rest = paragraph.mid(starts[remaining - 1]);
        if (count > remaining + 1)
            rest.truncate(starts[remaining + 1] - starts[remaining - 1]);
        else if (!last)
            rest += QChar(0x2026);
        const QString cut = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width - 2);
        return shown + paragraph.left(starts[remaining - 1]) + cut;
    }
    return shown;
}

int wrappedLineCount(const QString& text, const QFont& font, qreal width)
{
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        lines += int(lineStarts(paragraph, font, width).size());
    return lines;
}

std::vector<QSizeF> wrappedTextSizes(const QString& text, const QFont& font, const std::vector<qreal>& widths)
{
    std::vector<QSizeF> sizes(widths.size(), QSizeF(0, 0));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        // Shaping the text is most of the work: one layout is broken into lines at each width.
        layout.beginLayout();
        measureWrappedLines(layout, widths, sizes);
        layout.endLayout();
    }
    return sizes;
}

int linesHeight(const QFont& font, int lines)
{
    const QFontMetricsF metrics(font);
    return lines * int(std::ceil(metrics.ascent() + metrics.descent() + std::max(metrics.leading(), qreal(0))));
}

} // namespace ondrila
