#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace ondrila {

// The registration for one doorbell name: from its creation until it is released, every ring of
// the name, in this process or another one, calls its handler once.
class BridgeDoorbell {
public:
    virtual ~BridgeDoorbell() = default;
};

// Named, payload-free notifications between the processes of one user. A handler is called from
// the event loop of the thread that listened, never from inside ring(). Anyone may ring: a ring
// says only "read again".
class BridgeDoorbells {
public:
    virtual ~BridgeDoorbells() = default;

    virtual void ring(const QString& name) = 0;
    [[nodiscard]] virtual std::unique_ptr<BridgeDoorbell> listen(const QString& name, std::function<void()> handler) = 0;
};

} // namespace ondrila
