#include "platform/pasteboard/x11/x11_clipboard_requestors.h"

#include "platform/x11/x11_client_processes.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace ondrila {

X11ClipboardRequestors::X11ClipboardRequestors()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ClipboardRequestors::~X11ClipboardRequestors()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11ClipboardRequestors::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Any other event ends the request before it: Qt handles one event at a time.
    m_requestor.reset();
    m_looked = false;
    m_pid.reset();
    if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
        m_requestor = reinterpret_cast<const xcb_selection_request_event_t*>(event)->requestor;
    return false;
}

std::optional<qint64> X11ClipboardRequestors::currentRequestorPid()
{
    if (!m_requestor)
        return QCoreApplication::applicationPid(); // a read of the program's own
    if (!m_looked) {
        m_looked = true;
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11)
            m_pid = x11ClientProcess(x11->connection(), *m_requestor);
    }
    return m_pid;
}

} // namespace ondrila
