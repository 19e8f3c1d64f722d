#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace ondrila::test {

// Ticks every 10 ms on the thread that creates it and keeps the longest time between two ticks:
// a thread that waits for something shows as one long gap.
class GuiThreadTicker {
public:
    static constexpr std::chrono::milliseconds interval {10};
    // Longer than a loaded machine keeps a thread that waits for nothing from running (35 ms seen
    // with twice as many busy processes as cores); shorter than any wait for another process.
    static constexpr std::chrono::milliseconds busyMachineGap {250};

    GuiThreadTicker()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestGap = std::max(m_longestGap, m_sinceLastTick.restart());
            ++m_ticks;
        });
        m_timer.start(interval);
        m_sinceLastTick.start();
    }

    void stop() { m_timer.stop(); }
    int ticks() const { return m_ticks; }
    qint64 longestGapMs() const { return m_longestGap; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLastTick;
    qint64 m_longestGap = 0;
    int m_ticks = 0;
};

} // namespace ondrila::test
