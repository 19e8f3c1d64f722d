#include "platform/bridge/memory/memory_bridge_doorbells.h"

#include <algorithm>

namespace ondrila {

class MemoryBridgeDoorbells::Listener final : public QObject, public BridgeDoorbell {
public:
    Listener(QString name, std::function<void()> handler)
        : name(std::move(name))
        , handler(std::move(handler))
    {
    }

    const QString name;
    const std::function<void()> handler;
};

void MemoryBridgeDoorbells::ring(const QString& name)
{
    rung.append(name);
    std::erase_if(m_listeners, [](const QPointer<Listener>& listener) { return listener.isNull(); });
    for (const QPointer<Listener>& listener : m_listeners) {
        if (listener->name == name)
            QMetaObject::invokeMethod(listener.data(), [target = listener.data()] { target->handler(); }, Qt::QueuedConnection);
    }
}

std::unique_ptr<BridgeDoorbell> MemoryBridgeDoorbells::listen(const QString& name, std::function<void()> handler)
{
    auto listener = std::make_unique<Listener>(name, std::move(handler));
    m_listeners.emplace_back(listener.get());
    return listener;
}

} // namespace ondrila
