#pragma once

#include "platform/pasteboard/clipboard.h"
#include "platform/pasteboard/clipboard_reader.h"

#include <QClipboard>
#include <QObject>

#include <memory>

namespace ondrila {

// CLIPBOARD or the PRIMARY selection through QClipboard. Its change signal, which the X11 backend
// also sends when another program takes the selection, feeds the counter; the contents it puts
// there note when another program fetches them. Writes go through
// QClipboard; reads too, unless a reader is given, within Qt's own clipboard time-out, which
// waits on the main thread for another program.
class QtClipboard final : public QObject, public Clipboard {
    Q_OBJECT

public:
    explicit QtClipboard(QClipboard::Mode mode = QClipboard::Clipboard, const Clock& clock = Clock::steady(),
                         QObject* parent = nullptr);

    // Reads through `reader` from now on, off the main thread, instead of through QClipboard.
    void setReader(std::unique_ptr<ClipboardReader> reader) { m_reader = std::move(reader); }

    quint64 changeCount() const override { return m_changes; }
    bool wasFetched(quint64 changeCount) const override { return m_fetchedAt == changeCount; }
    QCoro::Task<std::optional<QString>> readText() override;
    QCoro::Task<std::optional<ClipboardContents>> save() override;

protected:
    QStringList formats() override;
    std::optional<QByteArray> data(const QString& format) override;
    void replace(const ClipboardContents& contents) override;

private:
    const QClipboard::Mode m_mode;
    quint64 m_changes = 0;
    std::optional<quint64> m_fetchedAt; // the change count when some program last fetched our contents
    std::unique_ptr<ClipboardReader> m_reader;
};

} // namespace ondrila
