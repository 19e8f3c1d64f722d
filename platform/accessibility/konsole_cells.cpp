#include "platform/accessibility/konsole_cells.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

namespace ondrila {

std::optional<qint64> KonsoleCells::columnsFrom(const QRect& lastCell, qint64 screenCells)
{
    const QPoint at = lastCell.topLeft();
    const QSize cell = lastCell.size();
    if (cell.width() <= 0 || cell.height() <= 0 || at.x() < 0 || at.y() < 0 || at.x() % cell.width() != 0
        || at.y() % cell.height() != 0)
        return std::nullopt;
    const qint64 columns = at.x() / cell.width() + 1;
    const qint64 lines = at.y() / cell.height() + 1;
    return columns * lines == screenCells ? std::optional(columns) : std::nullopt;
}

TextRange KonsoleCells::selection(qint64 first, qint64 last) const
{
    const qint64 start = first + shownTop * columns;
    return TextRange {start, last - first + 1};
}

std::optional<std::pair<qint64, qint64>> KonsoleCells::cellsOf(TextRange range)
{
    if (range.location < 0 || range.length <= 0)
        return std::nullopt;
    return std::pair {range.location, range.end() - 1};
}

std::optional<QRect> KonsoleCells::box(const QRect& first, const QRect& last, const QSize& size) const
{
    const QRect lines = first.y() == last.y()
                            ? first | last
                            : QRect(0, first.y(), int(columns) * first.width(), last.bottom() - first.y() + 1);
    const QRect shown = lines & QRect(QPoint(), size);
    return shown.isEmpty() ? std::nullopt : std::optional(shown);
}

namespace {

QString lastGrapheme(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype start = finder.toPreviousBoundary();
    return text.mid(start < 0 ? 0 : start);
}

// Whether the character takes two cells of a terminal (East Asian wide or full-width).
bool isWide(const QString& character)
{
    const int width = u_getIntPropertyValue(UChar32(character.toUcs4().value(0)), UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

} // namespace

std::optional<QString> KonsoleCells::lastCharacter(const QString& cells)
{
    if (cells.isEmpty())
        return std::nullopt;
    // A wide character last on its line keeps no second cell: the terminal gives a line break for it.
    if (cells.size() > 1 && cells.endsWith(u'\n')) {
        const QString before = lastGrapheme(cells.chopped(1));
        if (isWide(before))
            return before;
    }
    return lastGrapheme(cells);
}

} // namespace ondrila
