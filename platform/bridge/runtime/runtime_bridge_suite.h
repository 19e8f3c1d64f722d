#pragma once

#include "platform/bridge/bridge_suite.h"
#include "platform/desktop/local/private_runtime_folder.h"

#include <memory>

namespace ondrila {

// One file per key in a private folder of the user's runtime directory, each holding the key's
// value. A value is read fresh from its file every time, and only from a regular file of the
// user's own that group and others cannot open. A write replaces the file as a whole with a new
// one of mode 0600; it refuses to write through a link.
class RuntimeBridgeSuite final : public BridgeSuite {
public:
    // Files in `folder`, which the caller has checked (tests pass a folder of their own).
    explicit RuntimeBridgeSuite(QString folder);

    // The suite in "$XDG_RUNTIME_DIR/ondrila". Dictated text travels through it, so there is no
    // fallback to a shared temporary folder: no runtime directory means no suite.
    struct Opened {
        std::shared_ptr<RuntimeBridgeSuite> suite; // null when the folder was refused
        PrivateFolder folder;
    };
    static Opened open();

    BridgeRead read(const QString& key) const override;
    BridgeFault write(const QString& key, const QByteArray& value) override;
    QString location(const QString& key) const override;

private:
    QString m_folder;
};

} // namespace ondrila
