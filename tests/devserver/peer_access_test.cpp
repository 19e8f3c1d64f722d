#include "devserver/peer_access.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

constexpr int kEstablished = 0x01;
constexpr int kFinWait2 = 0x05;
constexpr uint kServerUid = 1000;
constexpr uint kOtherUid = 1001;

SocketEndpoint at(const char* address, quint16 port)
{
    return {QHostAddress(QString::fromLatin1(address)), port};
}

// The connection from the peer 127.0.0.1:40000 to the server's 127.0.0.1:8787.
const SocketEndpoint kPeer = at("127.0.0.1", 40000);
const SocketEndpoint kOwn = at("127.0.0.1", 8787);

SocketTableRow peerRow(uint uid, int state = kEstablished)
{
    return {.local = kPeer, .remote = kOwn, .state = state, .uid = uid};
}

// The server's own end of the same connection.
const SocketTableRow kAcceptedRow{.local = kOwn, .remote = kPeer, .state = kEstablished, .uid = kServerUid};

TEST(PeerAccessTest, OnlyALiveFarEndOfTheServersUserIsAllowed)
{
    struct Row {
        const char* name;
        std::vector<SocketTableRow> table;
        PeerAccess expected;
    };
    const std::vector<Row> rows = {
        {"the server's user", {kAcceptedRow, peerRow(kServerUid)}, {.allowed = true, .peerUid = kServerUid}},
        {"another user", {kAcceptedRow, peerRow(kOtherUid)}, {.allowed = false, .peerUid = kOtherUid}},
        {"root, for a server of another user", {kAcceptedRow, peerRow(0)}, {.allowed = false, .peerUid = 0}},
        {"a far end that has closed its side", {peerRow(kServerUid, kFinWait2)}, {.allowed = true, .peerUid = kServerUid}},
        {"no far end: it cannot be told", {kAcceptedRow}, {}},
        {"an empty table", {}, {}},
        {"a far end in TIME_WAIT shows uid 0, no owner", {peerRow(0, SocketTableRow::timeWait)}, {}},
        {"a far end on another port",
         {{.local = at("127.0.0.1", 40001), .remote = kOwn, .state = kEstablished, .uid = kServerUid}},
         {}},
        {"a far end connected to another port",
         {{.local = kPeer, .remote = at("127.0.0.1", 8788), .state = kEstablished, .uid = kServerUid}},
         {}},
        {"a far end of the same port on another address",
         {{.local = at("127.0.0.2", 40000), .remote = kOwn, .state = kEstablished, .uid = kServerUid}},
         {}},
        {"a far end in the IPv6 table, mapped",
         {{.local = at("::ffff:127.0.0.1", 40000), .remote = at("::ffff:127.0.0.1", 8787), .state = kEstablished,
           .uid = kServerUid}},
         {.allowed = true, .peerUid = kServerUid}},
        {"::1 is not 127.0.0.1",
         {{.local = at("::1", 40000), .remote = at("::1", 8787), .state = kEstablished, .uid = kServerUid}},
         {}},
        {"an older connection in TIME_WAIT beside the live one",
         {peerRow(0, SocketTableRow::timeWait), peerRow(kOtherUid)},
         {.allowed = false, .peerUid = kOtherUid}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PeerAccess access = decidePeerAccess(row.table, kPeer, kOwn, kServerUid);
        EXPECT_EQ(access.allowed, row.expected.allowed);
        EXPECT_EQ(access.peerUid, row.expected.peerUid);
    }
}

} // namespace
} // namespace ondrila
