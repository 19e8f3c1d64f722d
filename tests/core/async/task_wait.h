#pragma once

#include <QCoro/QCoroTask>
#include <QTest>

namespace ondrila::test {

// Runs the event loop until the task has ended, for a few seconds at most. A task that has ended
// gives its result through QCoro::waitFor without waiting; never hand QCoro::waitFor a task that
// threw: it then waits forever.
template<typename T>
[[nodiscard]] bool finishes(const QCoro::Task<T>& task)
{
    return QTest::qWaitFor([&] { return task.isReady(); }, 5000);
}

} // namespace ondrila::test
