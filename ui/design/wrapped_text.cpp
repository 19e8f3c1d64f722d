#include "ui/design/wrapped_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace ondrila {

bool WrappedText::drawsAsLabelText(const QString& text)
{
    // drawText turns these into line separators or spaces, or reads them as length variants.
    const bool replaced = std::any_of(text.begin(), text.end(), [](QChar character) {
        return character == u'\n' || character == u'\r' || character == u'\t' || character == QChar(0x9c);
    });
    return !text.isEmpty() && !replaced && !text.isRightToLeft();
}

WrappedText::WrappedText(const QString& text, const QFont& font, int width, const std::vector<qreal>& widths,
                         std::vector<QSizeF>* sizes)
    : m_layout(text, font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    if (sizes)
        measureWrappedLines(m_layout, widths, *sizes);
    m_layout.clearLayout();
    const qreal leading = QFontMetricsF(font).leading();
    m_height = -leading;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(std::max(width, 0));
        m_height = std::ceil(m_height + leading);
        line.setPosition(QPointF(0, m_height));
        // The line's own height, which QTextLine::height() rounds up, is added unrounded.
        m_height += line.ascent() + line.descent();
    }
    m_layout.endLayout();
}

void WrappedText::draw(QPainter& painter, const QRect& rect) const
{
    const bool clipped = m_height > rect.height();
    if (clipped) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    m_layout.draw(&painter, rect.topLeft());
    if (clipped)
        painter.restore();
}

void measureWrappedLines(QTextLayout& layout, const std::vector<qreal>& widths, std::vector<QSizeF>& sizes)
{
    for (std::size_t index = 0; index < widths.size(); ++index) {
        layout.clearLayout();
        QSizeF& size = sizes[index];
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(widths[index], qreal(0)));
            line.setLeadingIncluded(true);
            size.rwidth() = std::max(size.width(), line.naturalTextWidth());
            size.rheight() += line.height();
        }
    }
}

} // namespace ondrila
