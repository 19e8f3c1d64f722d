#pragma once

#include "app/input/focus_snapshot.h"
#include "app/input/paste_fetch.h"
#include "platform/keys/key_synthesizer.h"

#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

namespace ondrila {

// How a text goes into its target.
enum class WriteRoute {
    refuse,        // a password field
    ownWindow,     // the program's own text field
    clipboardOnly, // the user moved to another application meanwhile
    paste,
    accessibility, // through the accessibility bus, pasting when it does not take
};

// What was seen around an accessibility write, to tell whether the target took it.
struct AccessibilityWriteEvidence {
    std::optional<TextRange> before;     // selection before the write
    std::optional<qint64> countBefore;   // character count before the write
    qint64 length = 0;                   // the text's length in the target's unit
    bool readBackMatches = false;        // the text at (before.location, length) is the text
    std::optional<TextRange> after;      // selection after the write
    std::optional<qint64> countAfter;
    // The target answered the write, or a question after it: what was read after it tells.
    bool settled = true;
};

struct AccessibilityWriteVerdict {
    bool accepted = false;         // false: the target ignored the write; paste instead
    std::optional<TextRange> range; // where the text now lies, when confirmed

    bool operator==(const AccessibilityWriteVerdict&) const = default;
};

struct InsertionRules {
    InsertionRules() = delete;

    static constexpr std::chrono::milliseconds restoreDelay {500};
    static constexpr std::chrono::milliseconds slowRestoreDelay {900};
    static constexpr std::chrono::milliseconds blindUndoPause {120};
    // How long a busy target is waited for to answer, before a write of unknown fate counts as
    // made and before an undo goes ahead without reading.
    static constexpr std::chrono::milliseconds busyTargetWait {3000};

    // When the user's contents come back after a paste into the application. Chromium-based
    // programs read the text twice: as the paste key reaches the browser, and as the page pastes
    // it, which a busy page does only once its script lets the key go.
    static PasteRestore restoreFor(const std::optional<QString>& bundleID);

    // The route of a write to the target, given the application that has focus now and the
    // applications learned to ignore accessibility writes.
    static WriteRoute route(const FocusSnapshot& target, qint64 ownPid, const std::optional<FocusedApplication>& focusedNow,
                            const QSet<QString>& pasteOnly);

    // The chords that copy and paste in the target: shifted in terminals, Shift+Insert from
    // PRIMARY in those that bind no Ctrl+Shift+V.
    static ShortcutStyle shortcutStyle(bool isTerminal, const std::optional<QString>& appId);

    // A write is given up only when the character count proves that nothing happened; one that
    // never settled may yet be made.
    static AccessibilityWriteVerdict judge(const AccessibilityWriteEvidence& evidence);

    // The character that decides a dictation's leading space: the one read before the caret now;
    // when it cannot be read, the one the target showed at the key-down, as long as the caret is
    // still where the key-down saw it (or cannot be read either). None before a selection or at
    // the start of the text.
    static std::optional<QString> characterBefore(const std::optional<TextRange>& selectionNow,
                                                  const std::optional<QString>& readNow, const FocusSnapshot& target);
};

} // namespace ondrila
