#include "devserver/peer_access.h"
#include "devserver/socket_table.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <unistd.h>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// As a little-endian machine's kernel writes its tables: a listener, a connection in TIME_WAIT
// (no owner shown), both ends of a loopback connection of uid 65534, and in IPv6 the same over
// ::1 and over IPv4 mapped into IPv6.
constexpr char kIPv4Table[] =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 00000000:07E8 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1079 1 "
    "0000000074f6bb01 100 0 0 10 0\n"
    "   1: 020200C0:ADB8 507100CB:0050 06 00000000:00000000 03:0000107E 00000000     0        0 0 3 "
    "00000000cdacafc8\n"
    "   2: 0100007F:E03E 0100007F:E7A3 01 00000000:00000000 00:00000000 00000000 65534        0 66002 2 "
    "00000000d9168498 20 0 0 10 -1\n"
    "   3: 0100007F:E7A3 0100007F:E03E 01 00000000:00000000 00:00000000 00000000 65534        0 66003 1 "
    "00000000ae17b317 20 0 0 10 -1\n";
constexpr char kIPv6Table[] =
    "  sl  local_address                         remote_address                        st tx_queue rx_queue tr "
    "tm->when retrnsmt   uid  timeout inode\n"
    "   1: 00000000000000000000000001000000:89CE 00000000000000000000000001000000:D919 01 00000000:00000000 "
    "00:00000000 00000000 65534        0 66015 2 000000006eab5137 20 0 0 10 -1\n"
    "   2: 0000000000000000FFFF00000100007F:DAF5 0000000000000000FFFF00000100007F:C242 01 00000000:00000000 "
    "00:00000000 00000000  1000        0 60206 1 00000000b4a315db 20 0 0 10 -1\n";

SocketEndpoint at(const char* address, quint16 port)
{
    return {QHostAddress(QString::fromLatin1(address)), port};
}

void expectRow(const SocketTableRow& row, const SocketEndpoint& local, const SocketEndpoint& remote, int state,
               uint uid)
{
    EXPECT_EQ(row.local.address, local.address);
    EXPECT_EQ(row.local.port, local.port);
    EXPECT_EQ(row.remote.address, remote.address);
    EXPECT_EQ(row.remote.port, remote.port);
    EXPECT_EQ(row.state, state);
    EXPECT_EQ(row.uid, uid);
}

TEST(SocketTableTest, ReadsTheKernelsRows)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        GTEST_SKIP() << "the tables are as a little-endian machine writes them";
    const std::vector<SocketTableRow> v4 = parseSocketTable(kIPv4Table);
    ASSERT_EQ(v4.size(), 4U);
    expectRow(v4[0], at("0.0.0.0", 2024), at("0.0.0.0", 0), 0x0A, 0);
    expectRow(v4[1], at("192.0.2.2", 0xADB8), at("203.0.113.80", 80), SocketTableRow::timeWait, 0);
    expectRow(v4[2], at("127.0.0.1", 0xE03E), at("127.0.0.1", 0xE7A3), 0x01, 65534);

    const std::vector<SocketTableRow> v6 = parseSocketTable(kIPv6Table);
    ASSERT_EQ(v6.size(), 2U);
    expectRow(v6[0], at("::1", 0x89CE), at("::1", 0xD919), 0x01, 65534);
    expectRow(v6[1], at("127.0.0.1", 0xDAF5), at("127.0.0.1", 0xC242), 0x01, 1000);
    EXPECT_EQ(v6[1].local.address.protocol(), QAbstractSocket::IPv4Protocol);
}

TEST(SocketTableTest, SkipsLinesThatAreNoRows)
{
    const std::vector<QByteArray> lines = {
        "",
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode",
        "   2: 0100007F:E03E 0100007F:E7A3 01 00000000:00000000 00:00000000 00000000", // cut before the uid
        "   2: 0100007F:E03E 0100007F:E7A3 01 00000000:00000000 00:00000000 00000000 nobody 0 1",
        "   2: 0100007:E03E 0100007F:E7A3 01 00000000:00000000 00:00000000 00000000 0 0 1",   // 7 hex digits
        "   2: 0100007F:1E03E 0100007F:E7A3 01 00000000:00000000 00:00000000 00000000 0 0 1", // port too large
        "   2: 0100007FE03E 0100007F:E7A3 01 00000000:00000000 00:00000000 00000000 0 0 1",   // no colon
        "   2: 0100007F:E03E 0100007F:E7A3 1 00000000:00000000 00:00000000 00000000 0 0 1",   // one-digit state
        "   2  0100007F:E03E 0100007F:E7A3 01 00000000:00000000 00:00000000 00000000 0 0 1",  // no slot
    };
    for (const QByteArray& line : lines) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(parseSocketTable(line).empty());
    }
}

// The kernel's own tables name this process's connection to itself as its own.
TEST(SocketTableTest, TheKernelsTablesTellThisProcesssOwnConnection)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    ASSERT_TRUE(client.waitForConnected(10'000));
    ASSERT_TRUE(listener.waitForNewConnection(10'000));
    QTcpSocket* accepted = listener.nextPendingConnection();

    const SocketEndpoint peer{accepted->peerAddress(), accepted->peerPort()};
    const SocketEndpoint own{accepted->localAddress(), accepted->localPort()};
    const PeerAccess access = decidePeerAccess(readSocketTables(), peer, own, ::geteuid());
    EXPECT_TRUE(access.allowed);
    EXPECT_EQ(access.peerUid, ::geteuid());
    EXPECT_FALSE(decidePeerAccess(readSocketTables(), peer, own, ::geteuid() + 1).allowed);
}

} // namespace
} // namespace ondrila
