#include "core/api/upload_body.h"

#include <algorithm>

namespace ondrila {

UploadBody::UploadBody(qsizetype capacity)
    : capacity_(capacity)
{
}

UploadBody::State UploadBody::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

void UploadBody::open()
{
    std::lock_guard lock(mutex_);
    if (state_ == State::idle)
        state_ = State::open;
}

void UploadBody::append(QByteArray chunk, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    if (state_ == State::failed || chunk.isEmpty())
        return;
    if (pending_ == 0)
        lastProgress_ = now;
    pending_ += chunk.size();
    chunks_.push_back(std::move(chunk));
    if (pending_ > capacity_ && !fullSince_)
        fullSince_ = now;
}

void UploadBody::finish()
{
    std::lock_guard lock(mutex_);
    if (state_ == State::open)
        state_ = State::closed;
}

bool UploadBody::cancel()
{
    std::lock_guard lock(mutex_);
    if (state_ != State::idle && state_ != State::open)
        return false;
    state_ = State::failed;
    return true;
}

bool UploadBody::fail()
{
    std::lock_guard lock(mutex_);
    if (state_ == State::failed)
        return false;
    state_ = State::failed;
    return true;
}

UploadBody::Read UploadBody::take(qsizetype size, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    if (state_ == State::failed)
        return {.bytes = {}, .ended = true};
    Read read;
    while (!chunks_.empty() && read.bytes.size() < size) {
        const QByteArray& front = chunks_.front();
        const qsizetype count = std::min(size - read.bytes.size(), front.size() - offset_);
        read.bytes.append(front.constData() + offset_, count);
        offset_ += count;
        if (offset_ == front.size()) {
            chunks_.pop_front();
            offset_ = 0;
        }
    }
    if (!read.bytes.isEmpty()) {
        pending_ -= read.bytes.size();
        lastProgress_ = now;
        fullSince_ = pending_ > capacity_ ? std::optional(now) : std::nullopt;
    }
    read.ended = read.bytes.isEmpty() && state_ == State::closed;
    return read;
}

qsizetype UploadBody::pendingBytes() const
{
    std::lock_guard lock(mutex_);
    return pending_;
}

bool UploadBody::stalled(std::chrono::milliseconds limit, Clock::time_point now) const
{
    std::lock_guard lock(mutex_);
    return fullSince_ && now - *fullSince_ >= limit;
}

bool UploadBody::idle(std::chrono::milliseconds limit, Clock::time_point now) const
{
    std::lock_guard lock(mutex_);
    return pending_ > 0 && now - lastProgress_ >= limit;
}

} // namespace ondrila
