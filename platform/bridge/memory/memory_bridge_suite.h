#pragma once

#include "platform/bridge/bridge_suite.h"

#include <QHash>

namespace ondrila {

// The shared store in memory, for host and client in one test process.
class MemoryBridgeSuite final : public BridgeSuite {
public:
    QHash<QString, QByteArray> values;
    int writes = 0;

    BridgeRead read(const QString& key) const override
    {
        if (!values.contains(key))
            return {std::nullopt, BridgeFault::missing};
        return {values.value(key), BridgeFault::none};
    }

    BridgeFault write(const QString& key, const QByteArray& value) override
    {
        ++writes;
        values.insert(key, value);
        return BridgeFault::none;
    }

    QString location(const QString& key) const override { return QStringLiteral("memory:") + key; }
};

} // namespace ondrila
