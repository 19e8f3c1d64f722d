#include "platform/x11/x11_client_processes.h"

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace ondrila {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

X11Client x11Client(xcb_connection_t* connection, quint32 window)
{
    X11Client client;
    if (!connection || window == XCB_NONE || xcb_connection_has_error(connection))
        return client;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (!extension || !extension->present)
        return client;
    // A server before version 1.2 of the extension refuses the question.
    const xcb_res_client_id_spec_t spec {window,
                                         XCB_RES_CLIENT_ID_MASK_CLIENT_XID | XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_generic_error_t* error = nullptr;
    const std::unique_ptr<xcb_res_query_client_ids_reply_t, FreeReply> ids(
        xcb_res_query_client_ids_reply(connection, xcb_res_query_client_ids(connection, 1, &spec), &error));
    std::free(error);
    if (!ids)
        return client;
    for (auto it = xcb_res_query_client_ids_ids_iterator(ids.get()); it.rem > 0; xcb_res_client_id_value_next(&it)) {
        const xcb_res_client_id_spec_t& answer = it.data->spec;
        // The client's id comes as the answer's name for it, with no value.
        if ((answer.mask & XCB_RES_CLIENT_ID_MASK_CLIENT_XID) != 0)
            client.base = answer.client;
        if ((answer.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0
            && xcb_res_client_id_value_value_length(it.data) == 1)
            client.pid = qint64(*xcb_res_client_id_value_value(it.data));
    }
    return client;
}

X11ClientProcesses::X11ClientProcesses(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

X11ClientProcesses::~X11ClientProcesses()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

X11Client X11ClientProcesses::of(quint32 window)
{
    if (m_connection && xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection); // a busy server may have refused it: tried again
        m_connection = nullptr;
    }
    if (!m_connection)
        m_connection = xcb_connect(m_displayName.isEmpty() ? nullptr : m_displayName.constData(), nullptr);
    return x11Client(m_connection, window);
}

} // namespace ondrila
