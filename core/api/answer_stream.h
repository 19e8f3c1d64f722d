#pragma once

#include "core/async/channel.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <stop_token>

namespace ondrila {

class RequestTransfer;

// The answer to one question, piece by piece as the server writes it. `next()` gives the next
// piece, nullopt at the end, and throws the APIError that ended the answer. Destroying the
// stream stops the request behind it.
class AnswerStream {
public:
    AnswerStream(std::shared_ptr<Channel<QString>> pieces, std::stop_source producer);
    AnswerStream(AnswerStream&& other) noexcept = default;
    AnswerStream& operator=(AnswerStream&&) = delete; // a moved-into stop_source stays counted
    ~AnswerStream();

    [[nodiscard]] Channel<QString>::Next next(std::stop_token stop = {}) { return pieces_->next(stop); }

private:
    std::shared_ptr<Channel<QString>> pieces_;
    std::stop_source producer_;
};

// Reads the answer of a started request: the text of a 2xx body goes to `pieces` as soon as a
// character is complete, never cut at a seam; returns at the end of the body, or throws the
// APIError of a status outside 2xx (with no text handed on) or of a network failure.
QCoro::Task<void> readAnswerText(RequestTransfer& transfer, Channel<QString>& pieces);

} // namespace ondrila
