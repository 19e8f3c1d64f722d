#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/support/kwrite_file.h"
#include "tests/support/spin_until.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// KDE's programs mark many elements focused at once (page tabs, status-bar buttons, fillers,
// split panes): the one that holds the text is found, its caret and selection read.
class KdeTextIODesktopTest : public ::testing::Test {
protected:
    // Once the editor's text shows on the bus, types the keys until the snapshot shows the range.
    std::optional<FocusSnapshot> select(const test::KWriteFile& editor, const QString& keys, TextRange range)
    {
        std::optional<FocusSnapshot> snapshot;
        const auto shows = [&](bool inRange) {
            snapshot = test::finish(services.textIO.snapshot());
            return snapshot && snapshot->pid == editor.pid() && snapshot->element
                   && (!inRange || snapshot->selectedRange == range);
        };
        if (!test::spinUntil([&] { return shows(false); }, 20000))
            return std::nullopt;
        for (int tries = 0; tries < 5; ++tries) {
            if (test::KWriteFile::key(keys) && test::spinUntil([&] { return shows(true); }, 2000))
                return snapshot;
        }
        ADD_FAILURE() << "the snapshot shows " << (snapshot && snapshot->selectedRange ? snapshot->selectedRange->location : -1)
                      << " + " << (snapshot && snapshot->selectedRange ? snapshot->selectedRange->length : -1);
        return std::nullopt;
    }

    test::DesktopTextIO& services = test::DesktopTextIO::instance();
};

TEST_F(KdeTextIODesktopTest, ADictationInKWriteGetsItsSpace)
{
    test::KWriteFile editor(QStringLiteral("Hello"));
    const std::optional<FocusSnapshot> snapshot = select(editor, QStringLiteral("ctrl+End"), {5, 0});
    ASSERT_TRUE(snapshot) << "KWrite's text never showed its caret at the end";
    EXPECT_EQ(snapshot->characterBefore, QStringLiteral("o"));
    EXPECT_TRUE(snapshot->caretBounds);

    const InsertOutcome outcome = test::finish(services.textIO.insert(QStringLiteral("and then some."), *snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::paste) << "its text is not editable on the bus";
    std::optional<QString> saved;
    EXPECT_TRUE(test::spinUntil([&] { return (saved = editor.save()) == QStringLiteral("Hello and then some."); }, 5000))
        << saved.value_or(QStringLiteral("(not saved)")).toStdString();
    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    EXPECT_TRUE(test::finishes(restored));
}

// A selection made with the keys is read with its place, and an Edit's result pasted over it.
TEST_F(KdeTextIODesktopTest, ASelectionInKWriteIsReadWithItsPlaceAndReplaced)
{
    const QString original = QStringLiteral("this are wrong");
    test::KWriteFile editor(original);
    const TextRange all {0, original.size()};
    const std::optional<FocusSnapshot> snapshot = select(editor, QStringLiteral("ctrl+End shift+Home"), all);
    ASSERT_TRUE(snapshot) << "KWrite's selection never showed";
    EXPECT_EQ(snapshot->selectedText, original);
    ASSERT_TRUE(snapshot->selectionBounds) << "no place for the pill";
    EXPECT_GT(snapshot->selectionBounds->width(), 0);
    EXPECT_GT(snapshot->selectionBounds->height(), 0);

    const QString edited = QStringLiteral("this is right");
    const InsertOutcome outcome = test::finish(services.textIO.write(edited, *snapshot, all, original));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    std::optional<QString> saved;
    EXPECT_TRUE(test::spinUntil([&] { return (saved = editor.save()) == edited; }, 5000))
        << saved.value_or(QStringLiteral("(not saved)")).toStdString();
    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    EXPECT_TRUE(test::finishes(restored));
}

} // namespace
} // namespace ondrila
