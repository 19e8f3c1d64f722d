#include "app/session/copy_fallback.h"

#include "app/input/pasteboard.h"
#include "platform/keys/fake/fake_key_synthesizer.h"
#include "platform/pasteboard/fake/fake_clipboard.h"
#include "platform/pasteboard/fake/fake_primary_selection.h"
#include "tests/core/async/task_wait.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

constexpr qint64 ownPid = 100;
constexpr qint64 editorPid = 200;
constexpr quint32 editorClient = 0x400000; // its X client

struct Row {
    const char* name;
    bool secure = false;
    bool terminal = false;
    std::optional<QString> appId {};
    qint64 snapshotPid = editorPid;
    std::optional<qint64> focusedPid = editorPid;
    std::optional<qint64> primaryOwner {};
    std::optional<quint32> primaryClient = editorClient;
    std::optional<QString> primaryText {};
    std::optional<QString> copies {}; // what the application copies when asked; none: it doesn't
    std::optional<QString> expected {};
    std::vector<std::pair<SyntheticKey, ShortcutStyle>> presses {};
    bool readsPrimary = true;
};

// The fallback over a clipboard and keys in memory; each poll of the copy moves the clock on.
class CopyFallbackTest : public ::testing::Test {
protected:
    QCoro::Task<bool> tick(std::chrono::milliseconds duration, std::stop_token)
    {
        clock.advance(duration);
        co_return true;
    }
    QCoro::Task<std::optional<FocusedApplication>> focused()
    {
        std::optional<FocusedApplication> application;
        if (focusedPid) {
            application.emplace();
            application->pid = *focusedPid;
            application->client = focusedClient;
        }
        co_return application;
    }

    ManualClock clock;
    FakeClipboard clipboard;
    FakeKeySynthesizer keys;
    FakePrimarySelection primary;
    std::optional<qint64> focusedPid;
    std::optional<quint32> focusedClient;
    FakeClipboard primaryClipboard;
    Pasteboard pasteboard {clipboard, primaryClipboard, keys,
                           [this](std::chrono::milliseconds duration, std::stop_token stop) {
                               return tick(duration, std::move(stop));
                           },
                           clock};
    CopyFallback fallback {{[this] { return focused(); }, primary, pasteboard, ownPid}};
};

TEST_F(CopyFallbackTest, ReadsThePrimarySelectionOrCopiesOnlyFromTheFocusedApplication)
{
    using Key = std::pair<SyntheticKey, ShortcutStyle>;
    const Key copy {SyntheticKey::copy, ShortcutStyle::standard};
    const Key terminalCopy {SyntheticKey::copy, ShortcutStyle::terminal};
    const QString words = QStringLiteral("  some words\n");
    const std::vector<Row> rows = {
        {.name = "primary owned by the focused application", .primaryOwner = editorPid, .primaryText = words,
         .expected = words},
        {.name = "primary of another application: copy", .primaryOwner = 300, .primaryText = QStringLiteral("x"),
         .copies = words, .expected = words, .presses = {copy}},
        {.name = "primary of another program of the process (over ssh -X): copy", .primaryOwner = editorPid,
         .primaryClient = 0x600000, .primaryText = QStringLiteral("x"), .copies = words, .expected = words,
         .presses = {copy}},
        {.name = "blank primary: copy", .primaryOwner = editorPid, .primaryText = QStringLiteral(" \n"),
         .copies = words, .expected = words, .presses = {copy}},
        {.name = "a terminal gets Ctrl+Shift+C", .terminal = true, .copies = words, .expected = words,
         .presses = {terminalCopy}},
        {.name = "an xterm's selection is on primary", .terminal = true, .appId = QStringLiteral("XTerm"),
         .primaryOwner = editorPid, .primaryText = words, .expected = words},
        {.name = "an xterm is never typed Ctrl+Shift+C, which it takes as Ctrl+C", .terminal = true,
         .appId = QStringLiteral("XTerm"), .copies = words},
        {.name = "nothing copied within the limit", .presses = {copy}},
        {.name = "a blank copy", .copies = QStringLiteral("\t "), .presses = {copy}},
        {.name = "password field", .secure = true, .primaryOwner = editorPid, .primaryText = words,
         .readsPrimary = false},
        {.name = "the program's own window", .snapshotPid = ownPid, .focusedPid = ownPid,
         .primaryOwner = ownPid, .primaryText = words, .readsPrimary = false},
        {.name = "the user switched applications", .focusedPid = 300, .primaryOwner = editorPid,
         .primaryText = words, .readsPrimary = false},
        {.name = "no focused application", .focusedPid = std::nullopt, .readsPrimary = false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        keys.presses.clear();
        primary.reads = 0;
        clipboard.copyByUser(QStringLiteral("the user's"));
        focusedPid = row.focusedPid;
        focusedClient = editorClient;
        primary.ownerPid = row.primaryOwner;
        primary.ownerClient = row.primaryClient;
        primary.selected = row.primaryText;
        keys.onPress = [&](SyntheticKey) {
            if (row.copies)
                clipboard.copyByUser(*row.copies);
        };
        FocusSnapshot snapshot;
        snapshot.pid = row.snapshotPid;
        snapshot.client = editorClient;
        snapshot.isSecure = row.secure;
        snapshot.isTerminal = row.terminal;
        snapshot.bundleID = row.appId;

        QCoro::Task<std::optional<QString>> task = fallback.selectedText(snapshot);
        ASSERT_TRUE(test::finishes(task));
        EXPECT_EQ(QCoro::waitFor(std::move(task)), row.expected);
        EXPECT_EQ(keys.presses, row.presses);
        EXPECT_EQ(primary.reads > 0, row.readsPrimary);
        EXPECT_EQ(clipboard.text(), QStringLiteral("the user's"));
    }
}

TEST_F(CopyFallbackTest, TheCopyWaitsNoLongerThanTheLimit)
{
    focusedPid = editorPid;
    const auto start = clock.now();
    FocusSnapshot snapshot;
    snapshot.pid = editorPid;
    QCoro::Task<std::optional<QString>> task = fallback.selectedText(snapshot);
    ASSERT_TRUE(test::finishes(task));
    EXPECT_EQ(QCoro::waitFor(std::move(task)), std::nullopt);
    EXPECT_EQ(clock.now() - start, CopyFallback::limit);
}

} // namespace
} // namespace ondrila
