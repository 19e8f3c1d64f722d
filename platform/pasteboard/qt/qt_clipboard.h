#pragma once

#include "platform/pasteboard/clipboard.h"
#include "platform/pasteboard/clipboard_reader.h"
#include "platform/pasteboard/clipboard_requestors.h"

#include <QClipboard>
#include <QObject>

#include <memory>

namespace ondrila {

// CLIPBOARD or the PRIMARY selection through QClipboard. Its change signal, which the X11 backend
// also sends when another program takes the selection, feeds the counter; the contents it puts
// there note each read, with the requestor's process when requestors are given. Writes go through
// QClipboard; reads too, unless a reader is given, within Qt's own clipboard time-out, which
// waits on the main thread for another program.
class QtClipboard final : public QObject, public Clipboard {
    Q_OBJECT

public:
    explicit QtClipboard(QClipboard::Mode mode = QClipboard::Clipboard, const Clock& clock = Clock::steady(),
                         QObject* parent = nullptr);

    // Reads through `reader` from now on, off the main thread, instead of through QClipboard.
    void setReader(std::unique_ptr<ClipboardReader> reader) { m_reader = std::move(reader); }
    // Tells from now on which process reads the program's contents.
    void setRequestors(std::shared_ptr<ClipboardRequestors> requestors) { m_requestors = std::move(requestors); }

    quint64 changeCount() const override { return m_changes; }
    std::vector<ClipboardRead> readsOf(quint64 changeCount) const override;
    QCoro::Task<std::optional<QString>> readText() override;
    QCoro::Task<std::optional<ClipboardContents>> save() override;

protected:
    QStringList formats() override;
    std::optional<QByteArray> data(const QString& format) override;
    void replace(const ClipboardContents& contents) override;

private:
    void noteRead(const QString& format);

    const QClipboard::Mode m_mode;
    quint64 m_changes = 0;
    quint64 m_readsAt = 0;              // the change count of the contents last read
    std::vector<ClipboardRead> m_reads; // of those contents
    std::unique_ptr<ClipboardReader> m_reader;
    std::shared_ptr<ClipboardRequestors> m_requestors;
};

} // namespace ondrila
