#pragma once

#include <QByteArrayView>
#include <QHostAddress>

#include <vector>

namespace ondrila {

// One end of a TCP connection.
struct SocketEndpoint {
    QHostAddress address;
    quint16 port = 0;
};

// One row of the kernel's TCP socket table (/proc/net/tcp, /proc/net/tcp6): a socket of this
// machine, its own end and the far end, its state and the uid of the user who owns it.
struct SocketTableRow {
    // The kernel's number of the state a closed socket waits in.
    static constexpr int timeWait = 0x06; // the kernel shows no owner: uid 0

    SocketEndpoint local;
    SocketEndpoint remote;
    int state = 0;
    uint uid = 0;
};

// The rows of one table's text as the kernel writes it; its heading and any line that is not a
// row are skipped. IPv4 addresses mapped into IPv6 come back as IPv4.
std::vector<SocketTableRow> parseSocketTable(QByteArrayView text);

// The rows of the kernel's IPv4 and IPv6 tables, as they stand now; those of a table that cannot
// be read are missing.
std::vector<SocketTableRow> readSocketTables();

} // namespace ondrila
