#pragma once

#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <vector>

class QPainter;

namespace ondrila {

// One paragraph of left-to-right text wrapped at word boundaries and laid out as a label draws it
// (QPainter::drawText with Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap): each line on the
// first whole pixel below the last line's unrounded bottom and the font's leading. Shaping the
// text is most of the cost of measuring or drawing it: shaped once, it is measured at several
// widths and drawn again without being shaped anew.
class WrappedText {
public:
    // Whether drawing the text this way is drawing it as drawText does: one paragraph, left to
    // right, without the characters drawText would replace.
    static bool drawsAsLabelText(const QString& text);

    // Laid out to be drawn `width` wide; `sizes`, when given, gets the text's size wrapped at
    // each of `widths` on the way, as wrappedTextSizes measures it.
    WrappedText(const QString& text, const QFont& font, int width, const std::vector<qreal>& widths = {},
                std::vector<QSizeF>* sizes = nullptr);

    WrappedText(const WrappedText&) = delete;
    WrappedText& operator=(const WrappedText&) = delete;

    // Draws the text with the painter's pen from the top left of `rect`, clipped to it.
    void draw(QPainter& painter, const QRect& rect) const;

private:
    QTextLayout m_layout;
    qreal m_height = 0;
};

// The sizes of a line broken into lines at each of the widths, as a label lays it out: its widest
// line's natural width and the height of its lines with their leading. Breaks the layout's lines,
// which must be between beginLayout() and endLayout().
void measureWrappedLines(QTextLayout& layout, const std::vector<qreal>& widths, std::vector<QSizeF>& sizes);

} // namespace ondrila
