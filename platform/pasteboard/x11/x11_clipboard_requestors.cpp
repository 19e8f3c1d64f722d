#include "platform/pasteboard/x11/x11_clipboard_requestors.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace ondrila {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// Whether the server's X Resource extension tells clients' processes (version 1.2 or later).
bool tellsProcesses(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (!extension || !extension->present)
        return false;
    const std::unique_ptr<xcb_res_query_version_reply_t, FreeReply> version(
        xcb_res_query_version_reply(connection, xcb_res_query_version(connection, 1, 2), nullptr));
    return version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
}

// The process of the client that made the window.
std::optional<qint64> processOfWindow(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_res_client_id_spec_t spec {window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const std::unique_ptr<xcb_res_query_client_ids_reply_t, FreeReply> ids(
        xcb_res_query_client_ids_reply(connection, xcb_res_query_client_ids(connection, 1, &spec), nullptr));
    if (!ids)
        return std::nullopt;
    for (auto it = xcb_res_query_client_ids_ids_iterator(ids.get()); it.rem > 0; xcb_res_client_id_value_next(&it)) {
        if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0
            && xcb_res_client_id_value_value_length(it.data) == 1)
            return qint64(*xcb_res_client_id_value_value(it.data));
    }
    return std::nullopt;
}

} // namespace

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
        if (x11 && !m_tellsProcesses)
            m_tellsProcesses = tellsProcesses(x11->connection());
        if (x11 && *m_tellsProcesses)
            m_pid = processOfWindow(x11->connection(), *m_requestor);
    }
    return m_pid;
}

} // namespace ondrila
