#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

#include <vector>

namespace ondrila {

// The text as it shows in at most maxLines lines when wrapped at width in the font: the whole
// text when it fits, else its first lines with the last one cut and ending in "…". Line breaks
// in the text start new lines.
QString limitToLines(const QString& text, const QFont& font, qreal width, int maxLines);
// The number of lines the text takes when wrapped at width in the font.
int wrappedLineCount(const QString& text, const QFont& font, qreal width);
// The sizes of the text wrapped at word boundaries at each of the widths in the font, as a label
// lays it out: its widest line's natural width and the height of its lines with their leading.
std::vector<QSizeF> wrappedTextSizes(const QString& text, const QFont& font, const std::vector<qreal>& widths);
// The height of `lines` lines in the font as a label lays them out: each line's height with its
// leading, rounded up, as wrappedTextSizes measures a line.
int linesHeight(const QFont& font, int lines);

} // namespace ondrila
