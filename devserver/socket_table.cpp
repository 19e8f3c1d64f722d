#include "devserver/socket_table.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <array>
#include <cstring>
#include <optional>

namespace ondrila {
namespace {

std::optional<quint32> hexWord(const QByteArray& text)
{
    bool ok = false;
    const quint32 word = text.toUInt(&ok, 16);
    return ok ? std::optional(word) : std::nullopt;
}

// The kernel prints each 32-bit word of an address as the number its bytes (in network order)
// make in this machine's memory.
std::optional<QHostAddress> address(const QByteArray& hex)
{
    if (hex.size() != 8 && hex.size() != 32)
        return std::nullopt;
    std::array<quint8, 16> bytes{};
    for (qsizetype word = 0; word < hex.size() / 8; ++word) {
        const std::optional<quint32> value = hexWord(hex.mid(word * 8, 8));
        if (!value)
            return std::nullopt;
        std::memcpy(bytes.data() + word * 4, &*value, 4);
    }
    if (hex.size() == 8)
        return QHostAddress(qFromBigEndian<quint32>(bytes.data()));
    const QHostAddress v6(bytes.data());
    bool mapped = false;
    const quint32 v4 = v6.toIPv4Address(&mapped);
    return mapped ? QHostAddress(v4) : v6;
}

// "0100007F:1F90": the address, then the port as a hexadecimal number.
std::optional<SocketEndpoint> endpoint(const QByteArray& text)
{
    const qsizetype colon = text.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    const std::optional<QHostAddress> host = address(text.first(colon));
    const std::optional<quint32> port = hexWord(text.sliced(colon + 1));
    if (!host || !port || *port > 0xFFFF)
        return std::nullopt;
    return SocketEndpoint{*host, static_cast<quint16>(*port)};
}

// "  0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0 …"
std::optional<SocketTableRow> row(const QByteArray& line)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    constexpr qsizetype uidField = 7;
    if (fields.size() <= uidField || !fields[0].endsWith(':'))
        return std::nullopt;
    const std::optional<SocketEndpoint> local = endpoint(fields[1]);
    const std::optional<SocketEndpoint> remote = endpoint(fields[2]);
    const std::optional<quint32> state = fields[3].size() == 2 ? hexWord(fields[3]) : std::nullopt;
    bool uidOk = false;
    const uint uid = fields[uidField].toUInt(&uidOk);
    if (!local || !remote || !state || !uidOk)
        return std::nullopt;
    return SocketTableRow{.local = *local, .remote = *remote, .state = static_cast<int>(*state), .uid = uid};
}

} // namespace

std::vector<SocketTableRow> parseSocketTable(QByteArrayView text)
{
    std::vector<SocketTableRow> rows;
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        if (const std::optional<SocketTableRow> parsed = row(line))
            rows.push_back(*parsed);
    }
    return rows;
}

std::vector<SocketTableRow> readSocketTables()
{
    std::vector<SocketTableRow> rows;
    for (const char* path : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const std::vector<SocketTableRow> table = parseSocketTable(file.readAll());
        rows.insert(rows.end(), table.begin(), table.end());
    }
    return rows;
}

} // namespace ondrila
