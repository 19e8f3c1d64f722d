#pragma once

#include "platform/pasteboard/clipboard.h"

#include <QObject>

#include <functional>

namespace ondrila {

// The clipboard through QClipboard. Its change signal, which the X11 backend also sends when
// another program takes the clipboard, feeds the counter. A format another program has to send
// is waited for within Qt's own clipboard time-out.
class QtClipboard final : public QObject, public Clipboard {
    Q_OBJECT

public:
    using ContentsReader = std::function<QCoro::Task<std::optional<ClipboardContents>>()>;

    explicit QtClipboard(const Clock& clock = Clock::steady(), QObject* parent = nullptr);

    // Saves through `reader` from now on, off the main thread, instead of through QClipboard.
    void setContentsReader(ContentsReader reader) { m_reader = std::move(reader); }

    quint64 changeCount() const override { return m_changes; }
    std::optional<QString> text() override;
    QCoro::Task<std::optional<ClipboardContents>> save() override;

protected:
    QStringList formats() override;
    std::optional<QByteArray> data(const QString& format) override;
    void replace(const ClipboardContents& contents) override;

private:
    quint64 m_changes = 0;
    ContentsReader m_reader;
};

} // namespace ondrila
