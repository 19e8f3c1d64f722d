#pragma once

#include "core/api/json_decoding.h"
#include "core/async/channel.h"
#include "core/auth/auth_config.h"
#include "core/auth/auth_error.h"
#include "core/auth/auth_time.h"
#include "core/auth/auth_user.h"
#include "core/auth/http_transport.h"
#include "core/auth/secure_store.h"
#include "tests/core/async/task_wait.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace ondrila {

inline void PrintTo(const AuthError& error, std::ostream* out)
{
    *out << "AuthError(" << static_cast<int>(error.errorCase()) << ", " << error.status() << ", \""
         << error.errorDescription().toStdString() << "\")";
}

} // namespace ondrila

namespace ondrila::test {

// The end of an operation: its value or what it threw.
template<typename T>
struct Result {
    std::optional<T> value;
    std::exception_ptr error;

    // The AuthError it threw; nullopt for a value or another exception.
    std::optional<AuthError> authError() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const AuthError& failure) {
            return failure;
        } catch (...) {
            return std::nullopt;
        }
    }
};
struct Done {};

template<typename T>
QCoro::Task<Result<T>> capture(QCoro::Task<T> task)
{
    try {
        T value = co_await std::move(task);
        co_return Result<T>{std::move(value), nullptr};
    } catch (...) {
        co_return Result<T>{std::nullopt, std::current_exception()};
    }
}

inline QCoro::Task<Result<Done>> capture(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
        co_return Result<Done>{Done{}, nullptr};
    } catch (...) {
        co_return Result<Done>{std::nullopt, std::current_exception()};
    }
}

// A captured operation that the event loop runs on.
template<typename T>
using Pending = QCoro::Task<Result<T>>;

// Runs the operation to its end (a few seconds at most) on the event loop.
template<typename T>
auto resultOf(QCoro::Task<T> task)
{
    auto captured = capture(std::move(task));
    if (!QTest::qWaitFor([&] { return captured.isReady(); }, 5000))
        ADD_FAILURE() << "the operation did not end";
    return QCoro::waitFor(captured);
}

// The servers and the user of the tests of the token session.
inline const AuthConfig kAuthConfig {.supabaseURL = QUrl(QStringLiteral("https://auth.ondrila.test")),
                                     .publishableKey = QStringLiteral("pk"),
                                     .webURL = QUrl(QStringLiteral("https://ondrila.test")),
                                     .apiBaseURL = QUrl(QStringLiteral("https://api.ondrila.test")),
                                     .urlScheme = QStringLiteral("ondrila")};
inline const AuthUser kAuthUser {QStringLiteral("user-1"), QStringLiteral("dev@ondrila.test")};

// A wall clock the test sets.
struct ManualWallClock {
    AuthTime now{1000.0};

    WallClock function()
    {
        return [this] { return now; };
    }
};

// An HttpTransport that records every request as it was built and answers from a script.
class FakeHttpTransport final : public HttpTransport {
public:
    struct Reply {
        int status = 200;
        QByteArray body = "{}";
        HttpHeaders headers = {};
        std::optional<QString> transportFailure = std::nullopt;
    };

    // Used first, in order.
    QList<Reply> replies;
    // Then this, when set; else 200 "{}".
    std::function<Reply(const HttpRequest&)> handler;
    // Answers wait for release() while set.
    bool held = false;
    QList<HttpRequest> requests;

    void release()
    {
        held = false;
        for (const auto& gate : std::exchange(gates_, {}))
            gate->finish();
    }

    int countPath(const QString& pathEnd) const
    {
        int count = 0;
        for (const HttpRequest& request : requests)
            count += request.url.path().endsWith(pathEnd) ? 1 : 0;
        return count;
    }

    QCoro::Task<Answer> send(HttpRequest request) override
    {
        requests.append(request);
        Reply reply = !replies.isEmpty() ? replies.takeFirst() : handler ? handler(request) : Reply{};
        if (held) {
            auto gate = Channel<bool>::create();
            gates_.push_back(gate);
            co_await gate->next();
        }
        if (reply.transportFailure)
            throw AuthError::transport(*reply.transportFailure);
        co_return Answer{.status = reply.status, .headers = reply.headers, .body = reply.body};
    }

private:
    std::vector<std::shared_ptr<Channel<bool>>> gates_;
};

// A successful token grant of the authentication API.
inline QByteArray tokenBody(const QString& access, const QString& refresh, double expiresIn,
                           const QString& userId = QStringLiteral("user-1"),
                           const std::optional<QString>& email = QStringLiteral("dev@ondrila.test"))
{
    QJsonObject user{{QStringLiteral("id"), userId}};
    if (email)
        user.insert(QStringLiteral("email"), *email);
    return QJsonDocument(QJsonObject{{QStringLiteral("access_token"), access},
                                     {QStringLiteral("refresh_token"), refresh},
                                     {QStringLiteral("expires_in"), expiresIn},
                                     {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                     {QStringLiteral("user"), user}})
        .toJson(QJsonDocument::Compact);
}

inline QJsonObject jsonOf(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// A secure store in memory whose reads fail while `failingReads` is set, and whose writes are
// lost while `failingWrites` is set (a keyring that never takes them). Reads started while
// `holdingReads` is set wait for releaseReads().
class FailingSecureStore final : public SecureStore {
public:
    bool failingReads = false;
    bool failingWrites = true;
    bool holdingReads = false;
    QHash<QString, QByteArray> items;

    void releaseReads()
    {
        for (const std::shared_ptr<Channel<bool>>& gate : std::exchange(held_, {}))
            gate->finish();
    }

    QCoro::Task<std::optional<QByteArray>> read(QString key) override
    {
        if (holdingReads) {
            const std::shared_ptr<Channel<bool>> gate = Channel<bool>::create();
            held_.push_back(gate);
            const std::optional<bool> opened = co_await gate->next();
            Q_UNUSED(opened);
        }
        if (failingReads)
            throw KeychainError(6, QStringLiteral("no Secret Service"));
        co_return items.contains(key) ? std::optional<QByteArray>(items.value(key)) : std::nullopt;
    }
    void write(std::optional<QByteArray> bytes, QString key) override
    {
        if (failingWrites)
            return;
        if (bytes)
            items.insert(key, *bytes);
        else
            items.remove(key);
    }

private:
    std::vector<std::shared_ptr<Channel<bool>>> held_;
};

} // namespace ondrila::test
