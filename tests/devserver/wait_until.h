#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace ondrila {

// Runs the event loop until `done` holds; false when the limit passes first (by default one that a
// busy two-core machine meets, the recogniser's model loaded and a recording decoded).
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    QTimer tick; // wakes the loop so the condition is looked at again
    tick.start(5);
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace ondrila
