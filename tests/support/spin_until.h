#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <functional>

namespace ondrila::test {

// Runs the event loop until the condition holds, checking it after every batch of events and at
// least every `pollMs`; false if it still does not hold after `timeoutMs`. Unlike QTest::qWaitFor
// it never sleeps: sockets, X events and servers in this process are served the moment they have
// work, which timings taken meanwhile depend on.
inline bool spinUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 5)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer poll;
    poll.start(pollMs);
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // as QTest::qWaitFor does
    }
    return true;
}

} // namespace ondrila::test
