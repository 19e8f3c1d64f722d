#pragma once

#include "app/input/hotkey_event.h"
#include "core/async/channel.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTest>

#include <functional>
#include <memory>
#include <stop_token>
#include <utility>
#include <vector>

namespace ondrila::test {

// Consumes a hotkey event stream on the test's thread, as the voice session engine would.
class HotkeyEventCollector {
public:
    explicit HotkeyEventCollector(std::shared_ptr<Channel<HotkeyEvent>> channel)
        : m_task(collect(std::move(channel), m_stop.get_token()))
    {
    }

    ~HotkeyEventCollector()
    {
        m_stop.request_stop();
        [[maybe_unused]] const bool ended = QTest::qWaitFor([this] { return m_task.isReady(); }, 2000);
    }

    // Everything sent so far from this thread, handed over once.
    std::vector<HotkeyEvent> take()
    {
        QCoreApplication::processEvents();
        return std::exchange(m_events, {});
    }

    // Waits a bounded time until the events gathered so far satisfy the condition; hands them
    // over either way.
    std::vector<HotkeyEvent> takeWhen(const std::function<bool(const std::vector<HotkeyEvent>&)>& done)
    {
        [[maybe_unused]] const bool met = QTest::qWaitFor([&] { return done(m_events); }, 3000);
        return std::exchange(m_events, {});
    }

private:
    QCoro::Task<> collect(std::shared_ptr<Channel<HotkeyEvent>> channel, std::stop_token stop)
    {
        while (const std::optional<HotkeyEvent> event = co_await channel->next(stop))
            m_events.push_back(*event);
    }

    std::vector<HotkeyEvent> m_events;
    std::stop_source m_stop;
    QCoro::Task<> m_task;
};

} // namespace ondrila::test
