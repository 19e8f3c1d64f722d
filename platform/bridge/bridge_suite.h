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

// A short description for messages: "is a link, not a regular file" …
QString bridgeFaultText(BridgeFault fault);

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
