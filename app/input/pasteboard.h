#pragma once

#include "app/input/paste_fetch.h"
#include "app/input/paste_key_timing.h"
#include "core/async/sleep.h"
#include "core/async/clock.h"
#include "core/async/job.h"
#include "platform/keys/key_synthesizer.h"
#include "platform/pasteboard/clipboard.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>
#include <vector>

namespace ondrila {

// Borrows the clipboard to put text into other applications or to copy their selection: saves
// the user's contents, puts the program's text there marked as borrowed, types the shortcut,
// and puts the user's contents back once the target has fetched the text and asks for nothing
// more (a clipboard manager's reads do not count), unless someone else has used the clipboard in
// the meantime. Terminals that paste PRIMARY get the text there too, and PRIMARY is given back the
// same way. Main thread only; the clipboards are read off it.
class Pasteboard : public QObject {
    Q_OBJECT

public:
    // How often the clipboard is looked at while a copy or a paste's fetch is awaited.
    static constexpr std::chrono::milliseconds pollInterval {15};
    // How long a pasted text waits to be fetched before the user's contents come back anyway: a
    // busy target fetches it when it gets to the paste key.
    static constexpr std::chrono::milliseconds unfetchedRestoreLimit {5000};

    Pasteboard(Clipboard& clipboard, Clipboard& primary, KeySynthesizer& keys, SleepFunction sleep = sleepFor,
               const Clock& clock = Clock::steady(), QObject* parent = nullptr);

    // Puts the text on the clipboard (and on PRIMARY in the selection terminal style), types
    // paste (in the terminal style once the target may take it) and returns; the user's contents
    // come back once the target (the process `targetPid`, when known) has fetched the text as often
    // as `restore` says and then asked for nothing of it for its quiet time (some read it more than
    // once, asking for its formats between), or once unfetchedRestoreLimit has passed (not those
    // that could not be saved: that text stays). In the terminal style, with the target known, it
    // returns once the terminal has taken the text (TerminalPasteWatch); false when it took
    // nothing: the text then stays on the clipboard for the user, plain, and the user's contents
    // do not come back.
    QCoro::Task<bool> paste(QString text, std::optional<qint64> targetPid, PasteRestore restore,
                            ShortcutStyle style = ShortcutStyle::standard);
    // Types copy and waits up to `deadline` for the clipboard to change; gives the copied text
    // and puts the user's contents back at once. Absent when nothing was copied in time, and in
    // the selection terminal style, which has no copy key.
    QCoro::Task<std::optional<QString>> copySelection(std::chrono::milliseconds deadline,
                                                      ShortcutStyle style = ShortcutStyle::standard);
    // Returns once no restore is pending.
    QCoro::Task<> awaitPendingRestore();
    // Restores at once, for the program's end.
    void restorePendingNow();
    bool hasPendingRestore() const { return m_pending.has_value(); }
    // Leaves the text on the clipboard for the user to paste: plain, unmarked, never restored.
    void copyToClipboard(const QString& text);

Q_SIGNALS:
    void pendingRestoreEnded();

private:
    // A clipboard the paste wrote to, with what it held before and its count after the write.
    struct Borrowed {
        Clipboard* clipboard = nullptr;
        ClipboardContents saved;
        quint64 changeCount = 0;
    };
    // What the target has read so far of the borrowed clipboards.
    struct TargetReads {
        int fetches = 0; // of the text
        int lists = 0;   // of the list of formats
        int count = 0;   // of anything, each time

        // Adds the target's among these reads.
        void add(const std::vector<ClipboardRead>& reads, std::optional<qint64> targetPid);
    };
    struct PendingRestore {
        std::vector<Borrowed> borrowed;
        std::optional<qint64> targetPid;
        int fetches = 1; // that make the paste
        quint64 id = 0;
        std::chrono::steady_clock::time_point pasted;
        TargetReads seen; // at the last look

        // Whether the target had fetched the text as often as it pastes it at the last look.
        bool pasteFetched() const { return seen.fetches >= fetches; }
    };

    // What the process `targetPid` has read so far of the contents the write that gave `written` put
    // on the clipboard.
    TargetReads clipboardReads(qint64 targetPid, quint64 written) const;
    // Waits, before a terminal's paste key, until the target may be sent it (PasteKeyTiming);
    // gives whether it has read the list of formats.
    QCoro::Task<bool> awaitFormatList(qint64 targetPid, quint64 written);
    // Watches a terminal after its paste key until it has taken the text, and learns from it;
    // gives whether it has.
    QCoro::Task<bool> awaitTerminalTook(qint64 targetPid, quint64 written, bool listReadFirst);
    static QCoro::Task<> restoreLater(QPointer<Pasteboard> self, SleepFunction sleep, quint64 id,
                                      std::chrono::milliseconds delay, std::stop_token stop);
    // Whether the pending restore has waited long enough: its target fetched the text as often as
    // it pastes it and has read nothing since the last look, every clipboard it borrowed has
    // changed since, or the limit has passed.
    bool restoreDue();
    TargetReads targetReads() const;
    void endPending(quint64 id);
    static void restore(const std::vector<Borrowed>& borrowed);

    Clipboard& m_clipboard;
    Clipboard& m_primary;
    KeySynthesizer& m_keys;
    const SleepFunction m_sleep;
    const Clock& m_clock;
    PasteKeyTiming m_keyTiming;
    std::optional<PendingRestore> m_pending;
    quint64 m_nextId = 0;
    Job<> m_restore;
};

} // namespace ondrila
