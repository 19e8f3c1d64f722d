#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/app/input/desktop/terminal_prompt.h"
#include "tests/support/konsole_command.h"
#include "tests/support/kwrite_file.h"
#include "tests/support/spin_until.h"

#include <gtest/gtest.h>

#include <vector>

namespace ondrila {
namespace {

// The snapshot of the process once it shows the range, the keys typed again until it does.
std::optional<FocusSnapshot> showing(qint64 pid, const QString& keys, TextRange range)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    std::optional<FocusSnapshot> snapshot;
    const auto shows = [&](bool inRange) {
        snapshot = test::finish(services.textIO.snapshot());
        return snapshot && snapshot->pid == pid && snapshot->element && (!inRange || snapshot->selectedRange == range);
    };
    if (!test::spinUntil([&] { return shows(false); }, 20000))
        return std::nullopt;
    for (int tries = 0; tries < 5; ++tries) {
        if ((keys.isEmpty() || test::KWriteFile::key(keys)) && test::spinUntil([&] { return shows(true); }, 2000))
            return snapshot;
    }
    return std::nullopt;
}

// KDE's text editor gives its characters a place and a width but no height: in a proportional font
// a line is not twice as tall as a '.' or an 'i' is wide, nor as a tab. Each box is as tall as the
// distance between two lines, an empty line's caret included.
TEST(KdeTextPlacesDesktopTest, KWritesBoxesAreAsTallAsItsLinesInAProportionalFont)
{
    test::KWriteFile editor(QStringLiteral("Hello.\nii\t\n\nlast line"), {.font = QStringLiteral("DejaVu Sans,14")});
    const std::optional<FocusSnapshot> first = showing(editor.pid(), QStringLiteral("ctrl+Home"), {0, 0});
    const std::optional<FocusSnapshot> second = showing(editor.pid(), QStringLiteral("ctrl+Home Down"), {7, 0});
    ASSERT_TRUE(first && first->caretBounds && second && second->caretBounds) << "KWrite's caret never showed";
    const int top = first->caretBounds->y();
    const int line = second->caretBounds->y() - top;
    ASSERT_GT(line, 0);

    struct Row {
        const char* name;
        QString keys;
        TextRange range;
        int lineIndex;
    };
    const std::vector<Row> rows = {
        {"after a '.'", QStringLiteral("ctrl+Home End"), {6, 0}, 0},
        {"after a tab", QStringLiteral("ctrl+Home Down End"), {10, 0}, 1},
        {"on an empty line", QStringLiteral("ctrl+Home Down Down"), {11, 0}, 2},
        {"a selection ending in a tab", QStringLiteral("ctrl+Home Down shift+End"), {7, 3}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<FocusSnapshot> snapshot = showing(editor.pid(), row.keys, row.range);
        ASSERT_TRUE(snapshot) << "KWrite never showed the range";
        const std::optional<QRect> box = row.range.length > 0 ? snapshot->selectionBounds : snapshot->caretBounds;
        ASSERT_TRUE(box) << "no place";
        EXPECT_EQ(box->y(), top + row.lineIndex * line);
        EXPECT_EQ(box->height(), line);
    }
}

// Konsole counts its caret from its screen's top and its text from its scrollback's top, in cells:
// a wide character takes two, a character with combining marks one. The character before the
// caret is read on the caret's own line.
TEST(KdeTextPlacesDesktopTest, TheCharacterBeforeKonsolesCaretIsReadOnItsLine)
{
    struct Row {
        const char* name;
        QString printed;
        QString expected;
    };
    const std::vector<Row> rows = {
        {"after a scrollback", QStringLiteral("printf Hello"), QStringLiteral("o")},
        {"a wide character", QStringLiteral("printf 'x\\346\\227\\245'"), QStringLiteral("\u65E5")},
        {"a combining accent", QStringLiteral("printf 'ae\\314\\201'"), QStringLiteral("e\u0301")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::TerminalPrompt terminal(1, test::konsoleAfter(QStringLiteral("seq 300; ") + row.printed));
        ASSERT_TRUE(test::spinUntil([&] { return terminal.ready(); }, 20000)) << "the terminal's shell never started";
        std::optional<FocusSnapshot> snapshot;
        EXPECT_TRUE(test::spinUntil(
            [&] {
                snapshot = test::finish(test::DesktopTextIO::instance().textIO.snapshot());
                return snapshot && snapshot->pid == terminal.pid() && snapshot->characterBefore == row.expected;
            },
            20000))
            << (snapshot ? snapshot->characterBefore.value_or(QStringLiteral("(none)")).toStdString() : "(no snapshot)");
    }
}

} // namespace
} // namespace ondrila
