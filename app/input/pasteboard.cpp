#include "app/input/pasteboard.h"

#include "core/logging/log_categories.h"

#include <QCoro/QCoroSignal>

namespace ondrila {

Pasteboard::Pasteboard(Clipboard& clipboard, KeySynthesizer& keys, SleepFunction sleep, const Clock& clock,
                       QObject* parent)
    : QObject(parent)
    , m_clipboard(clipboard)
    , m_keys(keys)
    , m_sleep(std::move(sleep))
    , m_clock(clock)
{
}

QCoro::Task<> Pasteboard::paste(QString text, std::chrono::milliseconds restoreAfter, ShortcutStyle style)
{
    co_await awaitPendingRestore();
    std::optional<ClipboardContents> saved = co_await m_clipboard.save();
    const quint64 written = m_clipboard.writeText(text, true);
    m_keys.press(SyntheticKey::paste, style);
    if (!saved) {
        qCInfo(lcSession, "The clipboard couldn't be saved: the pasted text stays on it");
        co_return;
    }
    const quint64 id = ++m_nextId;
    m_pending = PendingRestore {std::move(*saved), written, id};
    m_restore.start([this, id, restoreAfter](std::stop_token stop) {
        return restoreLater(QPointer(this), m_sleep, id, restoreAfter, std::move(stop));
    });
}

QCoro::Task<> Pasteboard::restoreLater(QPointer<Pasteboard> self, SleepFunction sleep, quint64 id,
                                       std::chrono::milliseconds delay, std::stop_token stop)
{
    const bool slept = co_await sleep(delay, stop);
    if (!self || !slept)
        co_return;
    if (self->m_pending && self->m_pending->id == id)
        self->m_clipboard.restore(self->m_pending->saved, self->m_pending->changeCount);
    self->endPending(id);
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
    m_clipboard.restore(pending.saved, pending.changeCount);
    m_pending.reset();
    Q_EMIT pendingRestoreEnded();
}

void Pasteboard::copyToClipboard(const QString& text)
{
    m_clipboard.writeText(text, false);
}

QCoro::Task<std::optional<QString>> Pasteboard::copySelection(std::chrono::milliseconds deadline, ShortcutStyle style)
{
    co_await awaitPendingRestore();
    const std::optional<ClipboardContents> saved = co_await m_clipboard.save();
    const quint64 before = m_clipboard.changeCount();
    m_keys.press(SyntheticKey::copy, style);
    const auto end = m_clock.now() + deadline;
    while (m_clipboard.changeCount() == before && m_clock.now() < end) {
        const bool slept = co_await m_sleep(copyPollInterval, std::stop_token());
        Q_UNUSED(slept); // a failed sleep only means polling a little sooner
    }
    if (m_clipboard.changeCount() == before)
        co_return std::nullopt;
    std::optional<QString> copied = m_clipboard.text();
    if (saved)
        m_clipboard.restore(*saved, m_clipboard.changeCount());
    co_return copied;
}

} // namespace ondrila
