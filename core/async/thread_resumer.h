#pragma once

#include <QObject>

#include <coroutine>
#include <memory>

namespace ondrila {

// Resumes a suspended coroutine on the thread that suspended it, whichever thread asks. Create it
// on the suspending thread, whose event loop then runs the resumption.
class ThreadResumer {
public:
    explicit ThreadResumer(std::coroutine_handle<> coroutine);

    // Thread-safe. Call once: the caller must own the right to resume.
    void post() const;

private:
    std::coroutine_handle<> coroutine_;
    std::unique_ptr<QObject> context_; // lives on the suspending thread
};

} // namespace ondrila
