#pragma once

#include "core/api/api_error.h"
#include "tests/core/async/task_wait.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

namespace ondrila::test {

template<typename T>
QCoro::Task<std::optional<APIError>> errorThrownBy(QCoro::Task<T> task)
{
    std::optional<APIError> thrown;
    try {
        co_await task;
    } catch (const APIError& error) {
        thrown = error;
    }
    co_return thrown;
}

// Runs a store operation to its end; the APIError it threw, if any.
template<typename T>
std::optional<APIError> runToEnd(QCoro::Task<T> operation)
{
    QCoro::Task<std::optional<APIError>> wrapped = errorThrownBy(std::move(operation));
    EXPECT_TRUE(finishes(wrapped));
    return QCoro::waitFor(std::move(wrapped));
}

// The user message of what the operation threw; empty when it succeeded.
template<typename T>
QString messageOf(QCoro::Task<T> operation)
{
    const std::optional<APIError> error = runToEnd(std::move(operation));
    return error ? error->userMessage() : QString();
}

inline QByteArray compact(const QJsonValue& value)
{
    return value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                            : value.toVariant().toString().toUtf8();
}

inline APIError notFound()
{
    return APIError::server(404, QStringLiteral("not_found"), QStringLiteral("Not found."));
}

inline APIError offline()
{
    return APIError::transport(NetworkErrorCode::notConnectedToInternet, QStringLiteral("offline"));
}

} // namespace ondrila::test
