#pragma once

#include "devserver/dev_state.h"

#include <QHttpServer>
#include <QString>

namespace ondrila {

// The development account server: HTTP routes over the in-memory state, on the loopback
// interface only.
class DevServer {
public:
    // The port listened on, or the reason listening failed (then `port` is 0).
    struct ListenResult {
        quint16 port = 0;
        QString error;

        bool ok() const { return error.isEmpty(); }
    };

    DevServer();

    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free port.
    ListenResult listen(quint16 port);

    DevState& state() { return m_state; }

private:
    void addRoutes();

    DevState m_state = DevState::seeded();
    QHttpServer m_http;
};

} // namespace ondrila
