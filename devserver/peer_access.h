#pragma once

#include "devserver/socket_table.h"

#include <optional>
#include <vector>

namespace ondrila {

// Whether an accepted connection may be served, and whose it is when that can be told.
struct PeerAccess {
    bool allowed = false;
    std::optional<uint> peerUid; // the owner of the connection's far end

    bool operator==(const PeerAccess&) const = default;
};

// The far end of the connection from `peer` to `own` is the row whose own end is `peer` and whose
// far end is `own`. The connection is allowed only when that row is a live socket (the kernel shows
// no owner of one in TIME_WAIT) owned by `serverUid`; with no such row, whose it is cannot be told,
// and it is refused.
PeerAccess decidePeerAccess(const std::vector<SocketTableRow>& rows, const SocketEndpoint& peer,
                            const SocketEndpoint& own, uint serverUid);

} // namespace ondrila
