#pragma once

#include "platform/pasteboard/clipboard_requestors.h"

#include <QAbstractNativeEventFilter>

namespace ondrila {

// The requestors of Qt's X11 clipboard. Qt answers a SelectionRequest event as it handles it,
// reading the contents' data there and then (an INCR transfer too: the data is read once, then
// sent in parts), so the requestor window of the event being handled names the reader; the X
// server gives the process of the client that made that window (x11ClientProcess). Watches the events
// of the application's X connection for its lifetime. Main thread only.
class X11ClipboardRequestors final : public QAbstractNativeEventFilter, public ClipboardRequestors {
public:
    X11ClipboardRequestors();
    ~X11ClipboardRequestors() override;

    std::optional<qint64> currentRequestorPid() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::optional<quint32> m_requestor; // the requestor window of the request being answered
    bool m_looked = false;              // whether its process was asked for
    std::optional<qint64> m_pid;        // its process, once asked for
};

} // namespace ondrila
