#include "app/input/pasteboard.h"

#include "app/input/paste_fetch.h"
#include "app/input/terminal_paste_watch.h"
#include "core/logging/log_categories.h"

#include <QCoro/QCoroSignal>

#include <algorithm>

namespace ondrila {

Pasteboard::Pasteboard(Clipboard& clipboard, Clipboard& primary, KeySynthesizer& keys, SleepFunction sleep,
                       const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clipboard(clipboard)
    , m_primary(primary)
    , m_keys(keys)
    , m_sleep(std::move(sleep))
    , m_clock(clock)
{
}

QCoro::Task<bool> Pasteboard::paste(QString text, std::optional<qint64> targetPid, PasteRestore restore,
                                    ShortcutStyle style)
{
    co_await awaitPendingRestore();
    const bool toPrimary = style == ShortcutStyle::selectionTerminal;
    std::optional<ClipboardContents> saved = co_await m_clipboard.save();
    std::optional<ClipboardContents> savedPrimary;
    if (toPrimary)
        savedPrimary = co_await m_primary.save();

    std::vector<Borrowed> borrowed;
    const quint64 written = m_clipboard.writeText(text, true);
    if (saved)
        borrowed.push_back({&m_clipboard, std::move(*saved), written});
    else
        qCInfo(lcSession, "The clipboard couldn't be saved: the pasted text stays on it");
    if (toPrimary) {
        const quint64 writtenPrimary = m_primary.writeText(text, true);
        if (savedPrimary)
            borrowed.push_back({&m_primary, std::move(*savedPrimary), writtenPrimary});
        else
            qCInfo(lcSession, "The primary selection couldn't be saved: the pasted text stays on it");
    }
    const bool watched = style == ShortcutStyle::terminal && targetPid;
    const bool listReadFirst = watched && co_await awaitFormatList(*targetPid, written);
    m_keys.press(SyntheticKey::paste, style);
    if (watched && !co_await awaitTerminalTook(*targetPid, written, listReadFirst)) {
        if (m_clipboard.changeCount() == written) {
            m_clipboard.writeText(text, false);
            qCWarning(lcSession, "The terminal took nothing of the paste: the text stays on the clipboard");
        } else {
            qCWarning(lcSession, "The terminal took nothing of the paste, and the clipboard has changed since");
        }
        co_return false;
    }
    if (borrowed.empty())
        co_return true;
    const quint64 id = ++m_nextId;
    m_pending = PendingRestore {std::move(borrowed), targetPid, restore.fetches, id, m_clock.now(), {}};
    m_pending->seen = targetReads();
    m_restore.start([this, id, quiet = restore.quiet](std::stop_token stop) {
        return restoreLater(QPointer(this), m_sleep, id, quiet, std::move(stop));
    });
    co_return true;
}

void Pasteboard::TargetReads::add(const std::vector<ClipboardRead>& reads, std::optional<qint64> targetPid)
{
    for (const ClipboardRead& read : reads) {
        if (!isTargetRead(read, targetPid))
            continue;
        count += read.count;
        fetches += isTargetFetch(read, targetPid) ? read.count : 0;
        lists += read.format == Clipboard::formatList ? read.count : 0;
    }
}

Pasteboard::TargetReads Pasteboard::clipboardReads(qint64 targetPid, quint64 written) const
{
    TargetReads reads;
    reads.add(m_clipboard.readsOf(written), targetPid);
    return reads;
}

QCoro::Task<bool> Pasteboard::awaitFormatList(qint64 targetPid, quint64 written)
{
    for (std::chrono::milliseconds waited {0};; waited += pollInterval) {
        const bool read = clipboardReads(targetPid, written).lists > 0;
        if (m_keyTiming.mayPress(targetPid, read, waited))
            co_return read;
        const bool slept = co_await m_sleep(pollInterval, std::stop_token());
        Q_UNUSED(slept); // a failed sleep only means looking a little sooner
    }
}

QCoro::Task<bool> Pasteboard::awaitTerminalTook(qint64 targetPid, quint64 written, bool listReadFirst)
{
    TerminalPasteWatch watch(listReadFirst, clipboardReads(targetPid, written).lists);
    for (std::chrono::milliseconds sinceLastLook {0};; sinceLastLook = pollInterval) {
        const TargetReads seen = clipboardReads(targetPid, written);
        const TerminalPasteWatch::Step step = watch.look(seen.fetches > 0, seen.lists, sinceLastLook);
        if (step == TerminalPasteWatch::Step::taken || step == TerminalPasteWatch::Step::untaken) {
            m_keyTiming.learn(targetPid, watch.evidence());
            co_return step == TerminalPasteWatch::Step::taken;
        }
        if (step == TerminalPasteWatch::Step::pressAgain) {
            qCInfo(lcSession, "The terminal read the clipboard only after the paste key, taking nothing: "
                              "the key goes again");
            m_keys.press(SyntheticKey::paste, ShortcutStyle::terminal);
        }
        const bool slept = co_await m_sleep(pollInterval, std::stop_token());
        Q_UNUSED(slept); // a failed sleep only means looking a little sooner
    }
}

void Pasteboard::restore(const std::vector<Borrowed>& borrowed)
{
    for (const Borrowed& board : borrowed)
        board.clipboard->restore(board.saved, board.changeCount);
}

QCoro::Task<> Pasteboard::restoreLater(QPointer<Pasteboard> self, SleepFunction sleep, quint64 id,
                                       std::chrono::milliseconds delay, std::stop_token stop)
{
    for (std::chrono::milliseconds wait = delay;;) {
        const bool slept = co_await sleep(wait, stop);
        if (!self || !slept)
            co_return;
        if (!self->m_pending || self->m_pending->id != id || self->restoreDue())
            break;
        // Once the target has fetched the text, each look gives it the whole delay to read on.
        wait = self->m_pending->pasteFetched() ? delay : pollInterval;
    }
    if (self->m_pending && self->m_pending->id == id)
        restore(self->m_pending->borrowed);
    self->endPending(id);
}

Pasteboard::TargetReads Pasteboard::targetReads() const
{
    TargetReads reads;
    for (const Borrowed& board : m_pending->borrowed)
        reads.add(board.clipboard->readsOf(board.changeCount), m_pending->targetPid);
    return reads;
}

bool Pasteboard::restoreDue()
{
    const TargetReads reads = targetReads();
    const bool done = reads.count == m_pending->seen.count && m_pending->pasteFetched();
    m_pending->seen = reads;
    const bool changed = std::ranges::all_of(m_pending->borrowed, [](const Borrowed& board) {
        return board.clipboard->changeCount() != board.changeCount;
    });
    return done || changed || m_clock.now() - m_pending->pasted >= unfetchedRestoreLimit;
}

void Pasteboard::endPending(quint64 id)
{
    if (!m_pending || m_pending->id != id)
        return;
    m_pending.reset();
    Q_EMIT pendingRestoreEnded();
}

QCoro::Task<> Pasteboard::awaitPendingRestore()
{
    while (m_pending)
        co_await qCoro(this, &Pasteboard::pendingRestoreEnded);
}

void Pasteboard::restorePendingNow()
{
    if (!m_pending)
        return;
    const PendingRestore pending = std::move(*m_pending);
    m_restore.cancel();
    restore(pending.borrowed);
    m_pending.reset();
    Q_EMIT pendingRestoreEnded();
}

void Pasteboard::copyToClipboard(const QString& text)
{
    m_clipboard.writeText(text, false);
}

QCoro::Task<std::optional<QString>> Pasteboard::copySelection(std::chrono::milliseconds deadline, ShortcutStyle style)
{
    if (style == ShortcutStyle::selectionTerminal)
        co_return std::nullopt; // no copy key: they type Ctrl+Shift+C as Ctrl+C, an interrupt
    co_await awaitPendingRestore();
    const std::optional<ClipboardContents> saved = co_await m_clipboard.save();
    const quint64 before = m_clipboard.changeCount();
    m_keys.press(SyntheticKey::copy, style);
    const auto end = m_clock.now() + deadline;
    while (m_clipboard.changeCount() == before && m_clock.now() < end) {
        const bool slept = co_await m_sleep(pollInterval, std::stop_token());
        Q_UNUSED(slept); // a failed sleep only means polling a little sooner
    }
    if (m_clipboard.changeCount() == before)
        co_return std::nullopt;
    const quint64 copiedCount = m_clipboard.changeCount();
    std::optional<QString> copied = co_await m_clipboard.readText();
    if (saved)
        m_clipboard.restore(*saved, copiedCount);
    co_return copied;
}

} // namespace ondrila
