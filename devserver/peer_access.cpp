#include "devserver/peer_access.h"

namespace ondrila {
namespace {

bool same(const SocketEndpoint& a, const SocketEndpoint& b)
{
    return a.port == b.port && a.address.isEqual(b.address, QHostAddress::ConvertV4MappedToIPv4);
}

} // namespace

PeerAccess decidePeerAccess(const std::vector<SocketTableRow>& rows, const SocketEndpoint& peer,
                            const SocketEndpoint& own, uint serverUid)
{
    for (const SocketTableRow& row : rows) {
        if (row.state != SocketTableRow::timeWait && same(row.local, peer) && same(row.remote, own))
            return {.allowed = row.uid == serverUid, .peerUid = row.uid};
    }
    return {};
}

} // namespace ondrila
