#pragma once

#include "platform/accessibility/accessible_element.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <utility>

namespace ondrila {

// How Konsole's terminal (and every program that embeds it: Yakuake, Dolphin's and Kate's terminal
// panels) tells its text on the accessibility bus: in cells of a grid `columns` wide, each line
// that many. Its caret counts from the top of its screen, its selection from the top line it shows
// (which is further up once the user scrolled back), its text from the top of its scrollback; a
// selection's end, and the end of a text asked, is the last cell in it. A wide character takes two
// cells (the second gives no text, or a line break where the character ends its line's text), a character with combining marks one. Each line's text ends
// where its last character does, with a line break after it.
//
// Here every offset counts cells from the top of the scrollback, and a range ends after its last
// cell, so the caret, the selection and the text agree.
struct KonsoleCells {
    qint64 columns = 0;
    qint64 shownTop = 0;  // the first line shown, from the top of the scrollback
    qint64 screenTop = 0; // the screen's first line: how many lines of scrollback lie above it

    // The grid's width from the place of the screen's last cell, as the terminal tells it (from its
    // own top left, cells a cell's size apart), and its count of the screen's cells; none for a place
    // that is not the last of that many.
    static std::optional<qint64> columnsFrom(const QRect& lastCell, qint64 screenCells);

    qint64 caret(qint64 fromScreenTop) const { return fromScreenTop + screenTop * columns; }
    qint64 characterCount(qint64 screenCells) const { return screenCells + screenTop * columns; }
    // The selection the terminal tells by its first and last cell.
    TextRange selection(qint64 first, qint64 last) const;
    // The first and last cell of a range, as the terminal is asked for its text; none when empty.
    static std::optional<std::pair<qint64, qint64>> cellsOf(TextRange range);
    // An offset as the terminal takes it for a place or a selection: from the top line it shows.
    qint64 shown(qint64 offset) const { return offset - shownTop * columns; }
    // The box of a range from the places of its first and last cells as the terminal tells them
    // (from its own top left), across its whole width where the range goes over lines: the part
    // of it in the terminal's `size`, none where it shows none of it.
    std::optional<QRect> box(const QRect& first, const QRect& last, const QSize& size) const;
    // The last character of the text of the cells before the caret (two, so that a wide character
    // is whole), with its combining marks; none for no text. A cell past the end of its line's
    // text gives a line break, as does the second cell of a wide character last on its line.
    static std::optional<QString> lastCharacter(const QString& cells);
};

} // namespace ondrila
