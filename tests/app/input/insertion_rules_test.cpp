#include "app/input/insertion_rules.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

// Web-view programs and remote viewers are slower to read a pasted text; Chromium-based programs
// read it twice.
TEST(InsertionRulesTest, TheRestoreWaitsLongerForSlowReadersAndTwoFetchesForChromium)
{
    struct Row {
        std::optional<QString> id;
        std::chrono::milliseconds quiet;
        int fetches;
    };
    const std::vector<Row> rows = {
        {std::nullopt, 500ms, 1},
        {QStringLiteral("google-chrome"), 500ms, 2},
        {QStringLiteral("Chromium"), 500ms, 2},
        {QStringLiteral("kitty"), 500ms, 1},
        {QStringLiteral("Slack"), 900ms, 2},
        {QStringLiteral("code"), 900ms, 2},
        {QStringLiteral("org.remmina.Remmina"), 900ms, 1},
        {QStringLiteral("virt-viewer"), 900ms, 1},
        {QStringLiteral("slack-helper"), 500ms, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id.value_or(QStringLiteral("(none)")).toStdString());
        const PasteRestore restore = InsertionRules::restoreFor(row.id);
        EXPECT_EQ(restore.quiet, row.quiet);
        EXPECT_EQ(restore.fetches, row.fetches);
    }
}

TEST(InsertionRulesTest, RouteOfAWrite)
{
    constexpr qint64 own = 1;
    constexpr qint64 target = 2;
    constexpr quint32 window = 0x400007;
    constexpr quint32 client = 0x400000;
    const AccessibleElement element {QStringLiteral(":1.5"), QStringLiteral("/field")};
    const auto snapshot = [&](std::optional<QString> id, bool withElement = true) {
        FocusSnapshot value;
        value.pid = target;
        value.window = window;
        value.client = client;
        value.bundleID = std::move(id);
        if (withElement)
            value.element = element;
        return value;
    };
    const auto focus = [](qint64 pid, quint32 window = 0x400007, std::optional<quint32> client = 0x400000) {
        return std::optional(FocusedApplication {pid, {}, {}, window, client});
    };
    FocusSnapshot secure = snapshot(QStringLiteral("editor"));
    secure.isSecure = true;
    FocusSnapshot ownWindow = snapshot(QStringLiteral("ondrila"), false);
    ownWindow.pid = own;
    FocusSnapshot terminalRole = snapshot(QStringLiteral("some-terminal"));
    terminalRole.isTerminal = true;

    struct Row {
        const char* name;
        FocusSnapshot target;
        std::optional<FocusedApplication> focusedNow;
        WriteRoute route;
    };
    const std::vector<Row> rows = {
        {"password field", secure, focus(target), WriteRoute::refuse},
        {"own window", ownWindow, focus(own, 0, std::nullopt), WriteRoute::ownWindow},
        {"user moved on", snapshot(QStringLiteral("editor")), focus(3, 0x600001, 0x600000), WriteRoute::clipboardOnly},
        {"another window of the program", snapshot(QStringLiteral("editor")), focus(target, 0x400009),
         WriteRoute::clipboardOnly},
        {"another program over ssh -X", snapshot(QStringLiteral("editor")), focus(target, 0x600001, 0x600000),
         WriteRoute::clipboardOnly},
        {"focus unreadable", snapshot(QStringLiteral("editor")), std::nullopt, WriteRoute::clipboardOnly},
        {"browser", snapshot(QStringLiteral("Google-chrome")), focus(target), WriteRoute::paste},
        {"web view app", snapshot(QStringLiteral("discord")), focus(target), WriteRoute::paste},
        {"terminal by id", snapshot(QStringLiteral("kitty")), focus(target), WriteRoute::paste},
        {"terminal by role", terminalRole, focus(target), WriteRoute::paste},
        {"no element", snapshot(QStringLiteral("editor"), false), focus(target), WriteRoute::paste},
        {"learned paste-only", snapshot(QStringLiteral("stubborn")), focus(target), WriteRoute::paste},
        {"plain editor", snapshot(QStringLiteral("editor")), focus(target), WriteRoute::accessibility},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InsertionRules::route(row.target, own, row.focusedNow, {QStringLiteral("stubborn")}), row.route);
    }
}

TEST(InsertionRulesTest, ShortcutStyleOfATarget)
{
    const struct {
        bool isTerminal;
        std::optional<QString> appId;
        ShortcutStyle style;
    } rows[] = {
        {false, QStringLiteral("editor"), ShortcutStyle::standard},
        {false, std::nullopt, ShortcutStyle::standard},
        {true, QStringLiteral("kitty"), ShortcutStyle::terminal},
        {true, QStringLiteral("some-terminal"), ShortcutStyle::terminal},
        {true, std::nullopt, ShortcutStyle::terminal},
        {true, QStringLiteral("XTerm"), ShortcutStyle::selectionTerminal},
        {true, QStringLiteral("UXTerm"), ShortcutStyle::selectionTerminal},
        {true, QStringLiteral("URxvt"), ShortcutStyle::selectionTerminal},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.appId.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(InsertionRules::shortcutStyle(row.isTerminal, row.appId), row.style);
    }
}

TEST(InsertionRulesTest, JudgesAnAccessibilityWrite)
{
    using E = AccessibilityWriteEvidence;
    using V = AccessibilityWriteVerdict;
    struct Row {
        const char* name;
        E evidence;
        V verdict;
    };
    const TextRange caret {4, 0};
    const std::vector<Row> rows = {
        {"text reads back", E {caret, 4, 5, true, std::nullopt, std::nullopt}, V {true, TextRange {4, 5}}},
        {"caret after the text", E {caret, 4, 5, false, TextRange {9, 0}, std::nullopt}, V {true, TextRange {4, 5}}},
        {"count grew by the text", E {caret, 4, 5, false, std::nullopt, 9}, V {true, TextRange {4, 5}}},
        {"count unchanged: ignored", E {caret, 4, 5, false, std::nullopt, 4}, V {false, std::nullopt}},
        {"count after unreadable", E {caret, 4, 5, false, std::nullopt, std::nullopt}, V {true, std::nullopt}},
        {"same-length replacement", E {TextRange {0, 5}, 11, 5, false, std::nullopt, 11}, V {true, std::nullopt}},
        {"selection replaced", E {TextRange {0, 5}, 11, 2, false, std::nullopt, 8}, V {true, TextRange {0, 2}}},
        {"some other count", E {caret, 4, 5, false, std::nullopt, 7}, V {true, std::nullopt}},
        {"nothing readable", E {std::nullopt, std::nullopt, 5, false, std::nullopt, std::nullopt}, V {true, std::nullopt}},
        {"no selection, count grew", E {std::nullopt, 4, 5, false, std::nullopt, 9}, V {true, std::nullopt}},
        {"no selection, count unchanged", E {std::nullopt, 4, 5, false, std::nullopt, 4}, V {false, std::nullopt}},
        // A write the target never answered, nor anything after it, may yet be made.
        {"unsettled", E {caret, 4, 5, false, std::nullopt, std::nullopt, false}, V {true, std::nullopt}},
        {"unsettled, nothing read", E {std::nullopt, std::nullopt, 5, false, std::nullopt, std::nullopt, false},
         V {true, std::nullopt}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InsertionRules::judge(row.evidence), row.verdict);
    }
}

TEST(InsertionRulesTest, TheCharacterBeforeADictation)
{
    FocusSnapshot seen;
    seen.selectedRange = TextRange {5, 0};
    seen.characterBefore = QStringLiteral("o");
    FocusSnapshot seenAtStart;
    seenAtStart.selectedRange = TextRange {0, 0};
    const FocusSnapshot seenNothing;

    struct Row {
        const char* name;
        std::optional<TextRange> selectionNow;
        std::optional<QString> readNow;
        FocusSnapshot target;
        std::optional<QString> before;
    };
    const std::vector<Row> rows = {
        {"read now", TextRange {5, 0}, QStringLiteral("o"), seen, QStringLiteral("o")},
        {"read now after a space", TextRange {6, 0}, QStringLiteral(" "), seen, QStringLiteral(" ")},
        {"caret read, its character not", TextRange {5, 0}, std::nullopt, seen, QStringLiteral("o")},
        {"caret moved on, its character unread", TextRange {9, 0}, std::nullopt, seen, std::nullopt},
        {"caret moved back, its character unread", TextRange {2, 0}, std::nullopt, seen, std::nullopt},
        {"nothing read now", std::nullopt, std::nullopt, seen, QStringLiteral("o")},
        {"caret now at the start", TextRange {0, 0}, std::nullopt, seen, std::nullopt},
        {"a selection now", TextRange {0, 5}, std::nullopt, seen, std::nullopt},
        {"nothing read, seen at the start", std::nullopt, std::nullopt, seenAtStart, std::nullopt},
        {"nothing read, nothing seen", std::nullopt, std::nullopt, seenNothing, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InsertionRules::characterBefore(row.selectionNow, row.readNow, row.target), row.before);
    }
}

} // namespace
} // namespace ondrila
