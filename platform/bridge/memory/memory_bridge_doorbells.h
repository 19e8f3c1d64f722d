#pragma once

#include "platform/bridge/bridge_doorbells.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace ondrila {

// Doorbells within one process: a ring reaches each listener of the name through the event loop,
// as a ring from another process would.
class MemoryBridgeDoorbells final : public BridgeDoorbells {
public:
    QStringList rung; // every name rung, in order

    void ring(const QString& name) override;
    std::unique_ptr<BridgeDoorbell> listen(const QString& name, std::function<void()> handler) override;

private:
    class Listener;
    std::vector<QPointer<Listener>> m_listeners;
};

} // namespace ondrila
