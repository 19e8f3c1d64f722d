#include "app/input/pasteboard.h"

#include "app/input/paste_fetch.h"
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

QCoro::Task<> Pasteboard::paste(QString text, std::optional<qint64> targetPid, PasteRestore restore,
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
    if (style == ShortcutStyle::terminal && targetPid)
        co_await awaitFormatList(*targetPid, written);
    m_keys.press(SyntheticKey::paste, style);
    if (borrowed.empty())
        co_return;
    const quint64 id = ++m_nextId;
    m_pending = PendingRestore {std::move(borrowed), targetPid, restore.fetches, id, m_clock.now(), {}};
    m_pending->seen = targetReads();
    m_restore.start([this, id, quiet = restore.quiet](std::stop_token stop) {
        return restoreLater(QPointer(this), m_sleep, id, quiet, std::move(stop));
    });
}

QCoro::Task<> Pasteboard::awaitFormatList(qint64 targetPid, quint64 written)
{
    const auto listRead = [&] {
        return std::ranges::any_of(m_clipboard.readsOf(written), [&](const ClipboardRead& read) {
            return read.format == Clipboard::formatList && isTargetRead(read, targetPid);
        });
    };
    for (std::chrono::milliseconds waited {0}; !m_keyTiming.mayPress(targetPid, listRead(), waited); waited += pollInterval) {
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
    for (const Borrowed& board : m_pending->borrowed) {
        for (const ClipboardRead& read : board.clipboard->readsOf(board.changeCount)) {
            if (!isTargetRead(read, m_pending->targetPid))
                continue;
            reads.count += read.count;
            reads.fetches += isTargetFetch(read, m_pending->targetPid) ? read.count : 0;
        }
    }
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
