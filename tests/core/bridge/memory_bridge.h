#pragma once

#include "core/bridge/voice_bridge_store.h"
#include "platform/bridge/memory/memory_bridge_doorbells.h"
#include "platform/bridge/memory/memory_bridge_suite.h"

#include <QCoreApplication>

#include <memory>

namespace ondrila::test {

// Both sides of the bridge in one process: the store in memory and a wall clock the test sets.
struct MemoryBridge {
    std::shared_ptr<MemoryBridgeSuite> suite = std::make_shared<MemoryBridgeSuite>();
    std::shared_ptr<MemoryBridgeDoorbells> doorbells = std::make_shared<MemoryBridgeDoorbells>();
    std::shared_ptr<VoiceBridgeStore> store = std::make_shared<VoiceBridgeStore>(suite, doorbells);
    AuthTime now {1000};

    WallClock clock()
    {
        return [this] { return now; };
    }

    // Lets the doorbells rung so far reach their listeners.
    static void deliverRings() { QCoreApplication::processEvents(); }

    QByteArray raw(QStringView key) const { return suite->values.value(key.toString()); }
};

} // namespace ondrila::test
