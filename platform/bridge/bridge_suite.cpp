#include "platform/bridge/bridge_suite.h"

namespace ondrila {

QString bridgeFaultText(BridgeFault fault)
{
    switch (fault) {
    case BridgeFault::none:
        return QStringLiteral("is in order");
    case BridgeFault::missing:
        return QStringLiteral("does not exist");
    case BridgeFault::link:
        return QStringLiteral("is a link, not a regular file");
    case BridgeFault::notRegularFile:
        return QStringLiteral("is not a regular file");
    case BridgeFault::foreignOwner:
        return QStringLiteral("belongs to another user");
    case BridgeFault::openToOthers:
        return QStringLiteral("is open to other users (mode must be 0600)");
    case BridgeFault::unreadable:
        return QStringLiteral("cannot be read");
    case BridgeFault::unwritable:
        return QStringLiteral("cannot be written");
    }
    return {};
}

} // namespace ondrila
