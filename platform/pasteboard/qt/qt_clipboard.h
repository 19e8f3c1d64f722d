#pragma once

#include "platform/pasteboard/clipboard.h"

#include <QObject>

namespace ondrila {

// The clipboard through QClipboard. Its change signal, which the X11 backend also sends when
// another program takes the clipboard, feeds the counter. A format another program has to send
// is waited for within Qt's own clipboard time-out.
class QtClipboard final : public QObject, public Clipboard {
    Q_OBJECT

public:
    explicit QtClipboard(const Clock& clock = Clock::steady(), QObject* parent = nullptr);

    quint64 changeCount() const override { return m_changes; }
    std::optional<QString> text() override;

protected:
    QStringList formats() override;
    std::optional<QByteArray> data(const QString& format) override;
    void replace(const ClipboardContents& contents) override;

private:
    quint64 m_changes = 0;
};

} // namespace ondrila
