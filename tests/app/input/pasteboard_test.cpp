#include "app/input/pasteboard.h"

#include "app/input/terminal_paste_watch.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "tests/app/input/fake_sleeper.h"
#include "tests/core/async/task_wait.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

constexpr qint64 target = FakeClipboard::targetPid; // the process the text is pasted into

// The target fetches what it pastes at once.
class PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clipboard.copyByUser(QStringLiteral("A"));
        keys.onPress = [this](SyntheticKey key) {
            if (key == SyntheticKey::paste)
                clipboard.fetchByOther();
        };
    }

    void paste(const QString& text)
    {
        QCoro::Task<bool> task = pasteboard.paste(text, target, {500ms});
        ASSERT_TRUE(test::finishes(task));
    }

    FakeClipboard clipboard;
    FakeClipboard primary;
    FakeKeySynthesizer keys;
    test::FakeSleeper sleeper;
    Pasteboard pasteboard {clipboard, primary, keys, sleeper.function()};
};

TEST_F(PasteboardTest, PastesBorrowedTextAndPutsTheUserContentsBackAfterTheDelay)
{
    std::optional<QByteArray> atPaste;
    keys.onPress = [&](SyntheticKey) {
        atPaste = clipboard.bytes(QStringLiteral("org.nspasteboard.TransientType"));
        clipboard.fetchByOther();
    };
    paste(QStringLiteral("dictated"));

    EXPECT_EQ(keys.presses, (decltype(keys.presses) {{SyntheticKey::paste, ShortcutStyle::standard}}));
    EXPECT_TRUE(atPaste) << "the borrowed text is marked";
    EXPECT_EQ(clipboard.text(), QStringLiteral("dictated"));
    ASSERT_EQ(sleeper.pending(), 1);
    EXPECT_EQ(sleeper.sleeps().back()->duration, 500ms);

    sleeper.elapse();
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
    EXPECT_FALSE(pasteboard.hasPendingRestore());
}

TEST_F(PasteboardTest, AUserCopyDuringTheDelayIsLeftAlone)
{
    paste(QStringLiteral("dictated"));
    clipboard.copyByUser(QStringLiteral("B"));
    sleeper.elapse();
    EXPECT_EQ(clipboard.text(), QStringLiteral("B"));
}

TEST_F(PasteboardTest, ContentsOverTheLimitAreNotSavedAndTheTextStays)
{
    for (const qsizetype size : {Clipboard::saveLimit, Clipboard::saveLimit + 1}) {
        SCOPED_TRACE(size);
        const QByteArray big(size, 'x');
        clipboard.contents = {{QStringLiteral("application/octet-stream"), big}};
        paste(QStringLiteral("dictated"));
        if (size == Clipboard::saveLimit) {
            ASSERT_TRUE(pasteboard.hasPendingRestore());
            sleeper.elapse();
            EXPECT_EQ(clipboard.bytes(QStringLiteral("application/octet-stream")), big);
        } else {
            EXPECT_FALSE(pasteboard.hasPendingRestore());
            EXPECT_EQ(clipboard.text(), QStringLiteral("dictated"));
        }
    }
}

TEST_F(PasteboardTest, AnEmptyClipboardIsEmptyAgainAfterTheRestore)
{
    clipboard.contents.clear();
    paste(QStringLiteral("dictated"));
    sleeper.elapse();
    EXPECT_TRUE(clipboard.contents.empty());
}

TEST_F(PasteboardTest, ASecondPasteWaitsForTheFirstRestoreAndSavesTheUserContents)
{
    paste(QStringLiteral("first"));
    QCoro::Task<bool> second = pasteboard.paste(QStringLiteral("second"), target, {500ms});
    QCoreApplication::processEvents();
    EXPECT_FALSE(second.isReady());
    EXPECT_EQ(keys.presses.size(), 1u);

    sleeper.elapse();
    ASSERT_TRUE(test::finishes(second));
    EXPECT_EQ(clipboard.text(), QStringLiteral("second"));
    sleeper.elapse();
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
}

TEST_F(PasteboardTest, RestoreNowPutsTheContentsBackAtOnce)
{
    paste(QStringLiteral("dictated"));
    pasteboard.restorePendingNow();
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
    EXPECT_FALSE(pasteboard.hasPendingRestore());
    QCoreApplication::processEvents();
    EXPECT_EQ(sleeper.pending(), 0) << "the restore's wait is cancelled";
}

TEST_F(PasteboardTest, CopyToClipboardLeavesPlainTextWithoutRestore)
{
    pasteboard.copyToClipboard(QStringLiteral("kept"));
    EXPECT_EQ(clipboard.contents, (ClipboardContents {{QStringLiteral("text/plain"), "kept"}}));
    EXPECT_FALSE(pasteboard.hasPendingRestore());
    EXPECT_TRUE(keys.presses.empty());
}

TEST_F(PasteboardTest, ASelectionTerminalGetsTheTextOnPrimaryTooAndBothComeBack)
{
    primary.copyByUser(QStringLiteral("P"));
    std::optional<QString> primaryAtPaste;
    keys.onPress = [&](SyntheticKey) {
        primaryAtPaste = primary.text();
        primary.fetchByOther(); // Shift+Insert pastes PRIMARY: the clipboard is given back with it
    };
    QCoro::Task<bool> task = pasteboard.paste(QStringLiteral("dictated"), target, {500ms}, ShortcutStyle::selectionTerminal);
    ASSERT_TRUE(test::finishes(task));
    EXPECT_EQ(keys.presses, (decltype(keys.presses) {{SyntheticKey::paste, ShortcutStyle::selectionTerminal}}));
    EXPECT_EQ(primaryAtPaste, QStringLiteral("dictated"));
    EXPECT_EQ(clipboard.text(), QStringLiteral("dictated"));
    sleeper.elapse();
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
    EXPECT_EQ(primary.text(), QStringLiteral("P"));

    // A selection the user makes meanwhile stays; so does a PRIMARY that couldn't be saved.
    task = pasteboard.paste(QStringLiteral("again"), target, {500ms}, ShortcutStyle::selectionTerminal);
    ASSERT_TRUE(test::finishes(task));
    primary.copyByUser(QStringLiteral("selected meanwhile"));
    sleeper.elapse();
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
    EXPECT_EQ(primary.text(), QStringLiteral("selected meanwhile"));

    primary.contents = {{QStringLiteral("application/octet-stream"), QByteArray(Clipboard::saveLimit + 1, 'x')}};
    task = pasteboard.paste(QStringLiteral("big"), target, {500ms}, ShortcutStyle::selectionTerminal);
    ASSERT_TRUE(test::finishes(task));
    ASSERT_TRUE(pasteboard.hasPendingRestore()) << "the clipboard still comes back";
    pasteboard.restorePendingNow();
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
    EXPECT_EQ(primary.text(), QStringLiteral("big"));
}

TEST_F(PasteboardTest, OtherStylesLeavePrimaryAlone)
{
    primary.copyByUser(QStringLiteral("P"));
    const quint64 before = primary.changeCount();
    for (const ShortcutStyle style : {ShortcutStyle::standard, ShortcutStyle::terminal}) {
        const std::size_t pressed = keys.presses.size();
        QCoro::Task<bool> task = pasteboard.paste(QStringLiteral("dictated"), target, {500ms}, style);
        while (keys.presses.size() == pressed) // a terminal that never reads the list of formats first
            sleeper.elapse();
        ASSERT_TRUE(test::finishes(task));
        sleeper.elapse();
    }
    EXPECT_EQ(primary.changeCount(), before);
}

// GNOME Terminal reads the new list of formats as the clipboard changes and pastes nothing at a key
// that comes before it has; the key waits for the read.
TEST_F(PasteboardTest, ATerminalGetsThePasteKeyOnceItHasReadTheNewListOfFormats)
{
    QCoro::Task<bool> task = pasteboard.paste(QStringLiteral("dictated"), target, {500ms}, ShortcutStyle::terminal);
    EXPECT_TRUE(keys.presses.empty());
    ASSERT_EQ(sleeper.pending(), 1);
    EXPECT_EQ(sleeper.sleeps().back()->duration, Pasteboard::pollInterval);
    clipboard.readBy(777, Clipboard::formatList); // a clipboard manager
    clipboard.readBy(std::nullopt, Clipboard::formatList);
    sleeper.elapse();
    EXPECT_TRUE(keys.presses.empty()) << "another process's read does not count, nor one whose process is not known";

    clipboard.readBy(target, Clipboard::formatList);
    sleeper.elapse();
    ASSERT_TRUE(test::finishes(task));
    EXPECT_EQ(keys.presses, (decltype(keys.presses) {{SyntheticKey::paste, ShortcutStyle::terminal}}));
    EXPECT_EQ(clipboard.text(), QStringLiteral("dictated"));
}

// GNOME Terminal busy as the clipboard changes reads the new list of formats only after the key,
// which it has dropped: once it has read the list the key goes again, and its next paste waits for
// its read longer than a process not known yet.
TEST_F(PasteboardTest, ATerminalThatReadTheListOnlyAfterTheKeyGetsItAgainAndIsWaitedForNextTime)
{
    bool busy = true;
    keys.onPress = [&](SyntheticKey) {
        if (!busy)
            clipboard.fetchByOther();
    };
    const auto elapseUntilPressed = [&](std::size_t presses) {
        std::chrono::milliseconds slept {0};
        for (; keys.presses.size() < presses && slept < 10s; slept += Pasteboard::pollInterval)
            sleeper.elapse();
        return slept;
    };
    QCoro::Task<bool> task = pasteboard.paste(QStringLiteral("dictated"), target, {500ms}, ShortcutStyle::terminal);
    EXPECT_EQ(elapseUntilPressed(1), PasteKeyTiming::firstWait);
    busy = false;
    clipboard.readBy(target, Clipboard::formatList);
    const std::chrono::milliseconds again = elapseUntilPressed(2);
    EXPECT_GE(again, TerminalPasteWatch::lateListWait);
    EXPECT_LE(again, TerminalPasteWatch::lateListWait + 2 * Pasteboard::pollInterval);
    sleeper.elapse();
    ASSERT_TRUE(test::finishes(task));
    EXPECT_TRUE(QCoro::waitFor(std::move(task)));
    sleeper.elapse();
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));

    task = pasteboard.paste(QStringLiteral("again"), target, {500ms}, ShortcutStyle::terminal);
    const std::chrono::milliseconds waited = elapseUntilPressed(3);
    EXPECT_GE(waited, PasteKeyTiming::readerWait) << "never read: waited for up to a second";
    EXPECT_LT(waited, PasteKeyTiming::readerWait + Pasteboard::pollInterval);
    ASSERT_TRUE(test::finishes(task));
    EXPECT_TRUE(QCoro::waitFor(std::move(task)));
    sleeper.elapse();

    task = pasteboard.paste(QStringLiteral("taken"), target, {500ms}, ShortcutStyle::terminal);
    EXPECT_EQ(elapseUntilPressed(4), 0ms) << "took the text without reading the list: not waited for";
    ASSERT_TRUE(test::finishes(task));
    EXPECT_EQ(keys.presses.size(), 4u);
}

// A terminal that takes nothing (hung, or the key went elsewhere) has not got the paste, whoever
// else reads the clipboard: the text stays there for the user, plain, so that clipboard managers
// keep it too, and the user's contents do not come back over it.
TEST_F(PasteboardTest, ATerminalThatTakesNothingLeavesTheTextOnTheClipboard)
{
    keys.onPress = [&](SyntheticKey) {
        for (const std::optional<qint64> manager : {std::optional<qint64>(777), std::optional<qint64>()}) {
            clipboard.readBy(manager, Clipboard::formatList);
            clipboard.readBy(manager, Clipboard::textFormat);
        }
    };
    QCoro::Task<bool> task = pasteboard.paste(QStringLiteral("dictated"), target, {500ms}, ShortcutStyle::terminal);
    for (int sleeps = 0; sleeps < 1000 && !task.isReady(); ++sleeps)
        sleeper.elapse();
    ASSERT_TRUE(task.isReady());
    EXPECT_FALSE(QCoro::waitFor(std::move(task)));
    EXPECT_EQ(keys.presses.size(), 1u);
    EXPECT_EQ(clipboard.contents, (ClipboardContents {{Clipboard::textFormat, "dictated"}}));
    EXPECT_FALSE(pasteboard.hasPendingRestore());
}

// The target fetches the pasted text late, more than once, or never, and may ask for its list of
// formats meanwhile; each of the restore's sleeps moves the clock on, and the user may copy
// something meanwhile.
class LateFetchTest : public ::testing::Test {
protected:
    QCoro::Task<bool> tick(std::chrono::milliseconds duration, std::stop_token)
    {
        clock.advance(duration);
        const auto since = clock.now() - pastedAt;
        if (managerReads) {
            for (const QString& format : {Clipboard::textFormat, Clipboard::passwordManagerHint,
                                          Clipboard::transientMarkers.front()})
                clipboard.readBy(managerPid, format);
        }
        if (since < formatsUntil)
            clipboard.readBy(target, Clipboard::formatList);
        while (fetched.size() < fetchesAt.size() && since >= fetchesAt[fetched.size()]) {
            fetched.push_back(clipboard.text().value_or(QString()));
            clipboard.fetchByOther();
        }
        if (userCopyAt && since >= *userCopyAt && clipboard.text() != QStringLiteral("B"))
            clipboard.copyByUser(QStringLiteral("B"));
        co_return true;
    }

    static constexpr qint64 managerPid = 777;

    ManualClock clock;
    std::chrono::steady_clock::time_point pastedAt;
    bool managerReads = false; // a clipboard manager reads the text, the markers and the hint at once
    std::vector<std::chrono::milliseconds> fetchesAt;
    std::chrono::milliseconds formatsUntil {0}; // the target asks for the list of formats at each look until then
    std::optional<std::chrono::milliseconds> userCopyAt;
    std::vector<QString> fetched; // what each fetch got
    FakeClipboard clipboard;
    FakeClipboard primary;
    FakeKeySynthesizer keys;
    Pasteboard pasteboard {clipboard, primary, keys,
                           [this](std::chrono::milliseconds duration, std::stop_token stop) {
                               return tick(duration, std::move(stop));
                           },
                           clock};
};

// The looks come 500 ms after the paste, then every 15 ms until the target has fetched the text
// as often as it pastes it (twice for Chromium: as the key reaches the browser, and as the page
// pastes), then every 500 ms until it has read nothing more since the look before.
TEST_F(LateFetchTest, TheClipboardComesBackOnceTheTargetHasReadItAndAsksNoMoreOrAtTheLimit)
{
    struct Row {
        const char* name;
        int pasteFetches;
        bool managerReads;
        std::vector<std::chrono::milliseconds> fetchesAt;
        std::chrono::milliseconds formatsUntil;
        std::optional<std::chrono::milliseconds> userCopyAt;
        std::chrono::milliseconds endsAt; // the last look at the clipboard
        QString after;
    };
    const auto limit = Pasteboard::unfetchedRestoreLimit;
    const std::vector<Row> rows = {
        {"fetched at once: a delay after the look that saw it", 1, false, {0ms}, 0ms, std::nullopt, 1000ms,
         QStringLiteral("A")},
        {"fetched after a second", 1, false, {1000ms}, 0ms, std::nullopt, 1510ms, QStringLiteral("A")},
        {"fetched after three seconds", 1, false, {3000ms}, 0ms, std::nullopt, 3505ms, QStringLiteral("A")},
        {"fetched twice, 700 ms apart", 1, false, {0ms, 700ms}, 0ms, std::nullopt, 1500ms, QStringLiteral("A")},
        {"its formats asked for, then the text", 1, false, {600ms}, 600ms, std::nullopt, 1105ms, QStringLiteral("A")},
        {"fetched, then its formats asked for until the second fetch", 1, false, {0ms, 1200ms}, 1200ms, std::nullopt,
         2000ms, QStringLiteral("A")},
        {"never fetched: at the limit", 1, false, {}, 0ms, std::nullopt, limit, QStringLiteral("A")},
        {"only its formats asked for: at the limit", 1, false, {}, limit, std::nullopt, limit, QStringLiteral("A")},
        {"fetched, then its formats asked for without end: at the limit", 1, false, {0ms}, 2 * limit, std::nullopt, limit,
         QStringLiteral("A")},
        {"the user copies meanwhile", 1, false, {}, 0ms, 800ms, 800ms, QStringLiteral("B")},
        {"a manager reads it at once, the target after a second", 1, true, {1000ms}, 0ms, std::nullopt, 1510ms,
         QStringLiteral("A")},
        {"only a manager reads it: at the limit", 1, true, {}, 0ms, std::nullopt, limit, QStringLiteral("A")},
        {"Chromium: read as the key reaches it, then as the busy page pastes", 2, false, {0ms, 3000ms}, 3000ms,
         std::nullopt, 3505ms, QStringLiteral("A")},
        {"Chromium: read twice at once", 2, false, {0ms, 40ms}, 0ms, std::nullopt, 1000ms, QStringLiteral("A")},
        {"Chromium: read only as the key reaches it: at the limit", 2, false, {0ms}, 0ms, std::nullopt, limit,
         QStringLiteral("A")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clipboard.copyByUser(QStringLiteral("A"));
        managerReads = row.managerReads;
        fetchesAt = row.fetchesAt;
        formatsUntil = row.formatsUntil;
        userCopyAt = row.userCopyAt;
        fetched.clear();
        pastedAt = clock.now();
        QCoro::Task<bool> task = pasteboard.paste(QStringLiteral("dictated"), target, {500ms, row.pasteFetches});
        ASSERT_TRUE(test::finishes(task));
        QCoro::Task<> restored = pasteboard.awaitPendingRestore();
        ASSERT_TRUE(test::finishes(restored));
        EXPECT_EQ(clock.now() - pastedAt, row.endsAt);
        EXPECT_EQ(clipboard.text(), row.after);
        EXPECT_EQ(fetched, std::vector<QString>(row.fetchesAt.size(), QStringLiteral("dictated")))
            << "each fetch gets the dictated text";
    }
}

// Copying polls the clipboard; each poll's sleep moves the clock on.
class CopySelectionTest : public ::testing::Test {
protected:
    QCoro::Task<bool> tick(std::chrono::milliseconds duration, std::stop_token)
    {
        clock.advance(duration);
        ++polls;
        co_return true;
    }

    ManualClock clock;
    FakeClipboard clipboard;
    FakeClipboard primary;
    FakeKeySynthesizer keys;
    int polls = 0;
    Pasteboard pasteboard {clipboard, primary, keys,
                           [this](std::chrono::milliseconds duration, std::stop_token stop) {
                               return tick(duration, std::move(stop));
                           },
                           clock};
};

TEST_F(CopySelectionTest, GivesTheCopiedTextAndPutsTheUserContentsBack)
{
    clipboard.copyByUser(QStringLiteral("A"));
    keys.onPress = [&](SyntheticKey key) {
        if (key == SyntheticKey::copy)
            clipboard.copyByUser(QStringLiteral("selected words"));
    };
    QCoro::Task<std::optional<QString>> task = pasteboard.copySelection(450ms, ShortcutStyle::terminal);
    ASSERT_TRUE(test::finishes(task));
    EXPECT_EQ(QCoro::waitFor(std::move(task)), QStringLiteral("selected words"));
    EXPECT_EQ(keys.presses, (decltype(keys.presses) {{SyntheticKey::copy, ShortcutStyle::terminal}}));
    EXPECT_EQ(clipboard.text(), QStringLiteral("A"));
}

TEST_F(CopySelectionTest, ASelectionTerminalIsNeverTypedACopyKey)
{
    clipboard.copyByUser(QStringLiteral("A"));
    QCoro::Task<std::optional<QString>> task = pasteboard.copySelection(450ms, ShortcutStyle::selectionTerminal);
    ASSERT_TRUE(test::finishes(task));
    EXPECT_EQ(QCoro::waitFor(std::move(task)), std::nullopt);
    EXPECT_TRUE(keys.presses.empty());
}

TEST_F(CopySelectionTest, NothingCopiedBeforeTheDeadlineGivesNothingAndTouchesNothing)
{
    clipboard.copyByUser(QStringLiteral("A"));
    const quint64 before = clipboard.changeCount();
    QCoro::Task<std::optional<QString>> task = pasteboard.copySelection(450ms);
    ASSERT_TRUE(test::finishes(task));
    EXPECT_EQ(QCoro::waitFor(std::move(task)), std::nullopt);
    EXPECT_EQ(polls, 30); // every 15 ms up to 450 ms
    EXPECT_EQ(clipboard.changeCount(), before);
}

} // namespace
} // namespace ondrila
