#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>

namespace ondrila::bench {

// Runs the event loop until `done` holds or `limitMs` pass; whether `done` held.
template<typename Done>
bool runEvents(Done done, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        const qint64 left = limitMs - timer.elapsed();
        if (left <= 0)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, int(std::min<qint64>(left, 5)));
    }
    return true;
}

} // namespace ondrila::bench
