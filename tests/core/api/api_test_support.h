#pragma once

#include "core/api/api_error.h"
#include "core/auth/token_provider.h"
#include "tests/core/async/task_wait.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace ondrila {

// Readable failures: the case number, the status and the payload text.
inline void PrintTo(const APIError& error, std::ostream* out)
{
    *out << "APIError(" << static_cast<int>(error.kind()) << ", " << error.status() << ", \""
         << error.message().toStdString() << "\")";
}

} // namespace ondrila

namespace ondrila::test {

// The end of an operation: its value or its APIError.
template<typename T>
struct Outcome {
    std::optional<T> value;
    std::optional<APIError> error;
};

template<typename T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    try {
        T value = co_await std::move(task);
        co_return Outcome<T>{std::move(value), std::nullopt};
    } catch (const APIError& error) {
        co_return Outcome<T>{std::nullopt, error};
    }
}

// Runs the operation to its end (a few seconds at most) on the event loop.
template<typename T>
Outcome<T> outcomeOf(QCoro::Task<T> task, int timeoutMs = 5000)
{
    QCoro::Task<Outcome<T>> captured = capture(std::move(task));
    if (!spinUntil([&] { return captured.isReady(); }, timeoutMs)) {
        ADD_FAILURE() << "the operation did not end";
        return {};
    }
    return QCoro::waitFor(captured);
}

// A token provider that records every call and can be told to fail.
class RecordingTokenProvider final : public TokenProvider {
public:
    explicit RecordingTokenProvider(QString token = QStringLiteral("dev-access-token"))
        : token_(std::move(token))
    {
    }

    QCoro::Task<QString> accessToken(bool forceRefresh) override
    {
        calls.append(forceRefresh);
        if (failure)
            throw *failure;
        QString token = forceRefresh && refreshedToken ? *refreshedToken : token_; // a copy, see StaticTokenProvider
        co_return token;
    }

    QList<bool> calls; // the force flag of each call
    std::optional<TokenError> failure;
    std::optional<QString> refreshedToken;

private:
    QString token_;
};

} // namespace ondrila::test
