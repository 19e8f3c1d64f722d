#include "platform/accessibility/konsole_cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondrila {
namespace {

// A Konsole 110 cells wide and 28 lines tall, as Konsole 22.12 tells it: 78 lines of scrollback
// above its screen, scrolled back by 10 or not at all.
constexpr KonsoleCells atTheBottom {110, 78, 78};
constexpr KonsoleCells scrolledBack {110, 68, 78};

TEST(KonsoleCellsTest, TheGridsWidthComesFromItsLastCellsPlace)
{
    struct Row {
        const char* name;
        QRect lastCell;
        qint64 screenCells;
        std::optional<qint64> expected;
    };
    const std::vector<Row> rows = {
        {"110 by 28 cells of 8 by 17", {872, 459, 8, 17}, 3080, 110},
        {"a place on the screen, not the terminal's own", {1700, 1058, 8, 17}, 3080, std::nullopt},
        {"no size", {872, 459, 0, 0}, 3080, std::nullopt},
        {"another count of cells", {872, 459, 8, 17}, 3000, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KonsoleCells::columnsFrom(row.lastCell, row.screenCells), row.expected);
    }
}

// "fix this line" on the screen's 27th line: Konsole tells its selection from the top line shown,
// its last cell in it, its caret from the screen's top, its text from the scrollback's top.
TEST(KonsoleCellsTest, CaretSelectionAndTextCountFromTheTopOfTheScrollback)
{
    const qint64 line = (78 + 26) * 110; // where the scrollback's text has that line
    EXPECT_EQ(atTheBottom.selection(2860, 2872), (TextRange {line, 13}));
    EXPECT_EQ(scrolledBack.selection(2860 + 1100, 2872 + 1100), (TextRange {line, 13}));
    EXPECT_EQ(atTheBottom.caret(2977), (78 + 27) * 110 + 7);
    EXPECT_EQ(scrolledBack.caret(2977), (78 + 27) * 110 + 7);
    EXPECT_EQ(atTheBottom.characterCount(3080), (78 + 28) * 110);
    EXPECT_EQ(KonsoleCells::cellsOf({line, 13}), std::pair(line, line + 12));
    EXPECT_EQ(KonsoleCells::cellsOf({line, 0}), std::nullopt);
    EXPECT_EQ(atTheBottom.shown(line), 2860);
    EXPECT_EQ(scrolledBack.shown(line), 2860 + 1100);
}

TEST(KonsoleCellsTest, ARangesBoxIsThePartOfItTheTerminalShows)
{
    const QSize terminal(904, 478);
    struct Row {
        const char* name;
        KonsoleCells cells;
        QRect first;
        QRect last;
        std::optional<QRect> expected;
    };
    const std::vector<Row> rows = {
        {"one line", atTheBottom, {0, 442, 8, 17}, {96, 442, 8, 17}, QRect(0, 442, 104, 17)},
        {"over two lines: their whole width", atTheBottom, {80, 425, 8, 17}, {16, 442, 8, 17}, QRect(0, 425, 880, 34)},
        {"scrolled back out of what it shows", scrolledBack, {0, -170, 8, 17}, {96, -170, 8, 17}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.cells.box(row.first, row.last, terminal), row.expected);
    }
}

// The text of the two cells before the caret: a wide character's second cell gives none.
TEST(KonsoleCellsTest, TheCharacterBeforeTheCaretIsTheLastOfItsCells)
{
    struct Row {
        const char* name;
        QString cells;
        std::optional<QString> expected;
    };
    const std::vector<Row> rows = {
        {"two letters", QStringLiteral("lo"), QStringLiteral("o")},
        {"a wide character", QStringLiteral("\u65E5"), QStringLiteral("\u65E5")},
        {"a wide character last on its line", QStringLiteral("\u65E5\n"), QStringLiteral("\u65E5")},
        {"a letter with a combining accent", QStringLiteral("ae\u0301"), QStringLiteral("e\u0301")},
        {"past the line's text", QStringLiteral("o\n"), QStringLiteral("\n")},
        {"no text", QString(), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KonsoleCells::lastCharacter(row.cells), row.expected);
    }
}

} // namespace
} // namespace ondrila
