#pragma once

#include "tests/support/spin_until.h"

#include <QCoro/QCoroTask>
#include <QTest> // the waits of the tests that include this

namespace ondrila::test {

// Runs the event loop until the task has ended, for a few seconds at most, serving this process's
// own servers and clipboard the moment they have work. A task that has ended gives its result
// through QCoro::waitFor without waiting; never hand QCoro::waitFor a task that threw: it then
// waits forever.
template<typename T>
[[nodiscard]] bool finishes(const QCoro::Task<T>& task)
{
    return spinUntil([&] { return task.isReady(); }, 5000);
}

} // namespace ondrila::test
