#pragma once

#include <QByteArray>

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>

namespace ondrila {

// The body of a streamed upload between the audio (main thread) and the upload thread. Chunks
// queue without limit; the upload stalls when more than `capacity` bytes have waited and the
// network has taken nothing for the stall time. Thread-safe.
class UploadBody {
public:
    enum class State { idle, open, closed, failed };
    using Clock = std::chrono::steady_clock;

    static constexpr qsizetype defaultCapacity = 4 * 1024 * 1024;

    explicit UploadBody(qsizetype capacity = defaultCapacity);

    State state() const;

    // idle → open.
    void open();
    // Queues a chunk unless the body has failed.
    void append(QByteArray chunk, Clock::time_point now = Clock::now());
    // open → closed: the body ends after the queued chunks.
    void finish();
    // idle or open → failed: nothing more is sent. Returns whether the state changed.
    bool cancel();
    // Any state but failed → failed. Returns whether the state changed.
    bool fail();

    // What the network reads next: up to `size` bytes. Empty and `ended` true at the end of the
    // body (closed and drained, or failed); empty and `ended` false while waiting for audio.
    struct Read {
        QByteArray bytes;
        bool ended = false;
    };
    Read take(qsizetype size, Clock::time_point now = Clock::now());

    qsizetype pendingBytes() const;
    // More than `capacity` bytes waiting and nothing taken for `limit`.
    bool stalled(std::chrono::milliseconds limit, Clock::time_point now = Clock::now()) const;
    // Bytes have waited for `limit` with nothing taken.
    bool idle(std::chrono::milliseconds limit, Clock::time_point now = Clock::now()) const;

private:
    mutable std::mutex mutex_;
    const qsizetype capacity_;
    State state_ = State::idle;
    std::deque<QByteArray> chunks_;
    qsizetype offset_ = 0; // into chunks_.front()
    qsizetype pending_ = 0;
    // The last time bytes were taken, or began to wait.
    Clock::time_point lastProgress_ = Clock::now();
    std::optional<Clock::time_point> fullSince_;
};

} // namespace ondrila
