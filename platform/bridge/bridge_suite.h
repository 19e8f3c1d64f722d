#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ondrila {

// Why a record could not be read or written.
enum class BridgeFault {
    none,
    missing,        // no record under the key: not a fault of the store
    link,           // a symbolic link, not the record itself
    notRegularFile,
    foreignOwner,
    openToOthers,   // readable or writable by group or others
    unreadable,
    unwritable,
};

// A short description for messages: "is a link, not a regular file" … (inline: the core
// library uses it and does not link the platform one).
inline QString bridgeFaultText(BridgeFault fault)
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

struct BridgeRead {
    std::optional<QByteArray> data; // set exactly when fault is none
    BridgeFault fault = BridgeFault::missing;
};

// The key-value store that the processes of one user share: each key holds the latest value
// written, read fresh every time. Other processes may write at any moment.
class BridgeSuite {
public:
    virtual ~BridgeSuite() = default;

    virtual BridgeRead read(const QString& key) const = 0;
    // Replaces the key's value as a whole; none on success.
    virtual BridgeFault write(const QString& key, const QByteArray& value) = 0;
    // Where the key's value lives, for messages (a path for files).
    virtual QString location(const QString& key) const = 0;
};

} // namespace ondrila
