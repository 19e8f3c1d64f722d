#include "ui/design/line_limit.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <vector>

namespace ondrila {

namespace {

// Where each wrapped line of one paragraph starts; an empty paragraph is one line.
std::vector<int> lineStarts(const QString& paragraph, const QFont& font, qreal width)
{
    std::vector<int> starts;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    if (starts.empty())
        starts.push_back(0);
    return starts;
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
        const std::vector<int> starts = lineStarts(paragraph, font, width);
        const int remaining = maxLines - used;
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
        // further line.
        QString rest = paragraph.mid(starts[remaining - 1]);
        if (!last)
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

} // namespace ondrila
