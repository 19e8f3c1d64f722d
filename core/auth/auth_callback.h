#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace ondrila {

// What a sign-in callback URL carries: a one-time code with its state, or the website's error.
struct AuthCallback {
    enum class Kind { code, error };

    Kind kind = Kind::code;
    QString code;                 // never empty for `code`
    std::optional<QString> state; // absent when missing or empty
    QString error;                // never empty for `error`, every "+" made a blank

    static AuthCallback makeCode(QString code, std::optional<QString> state)
    {
        return {Kind::code, std::move(code), std::move(state), {}};
    }
    static AuthCallback makeError(QString text) { return {Kind::error, {}, std::nullopt, std::move(text)}; }

    friend bool operator==(const AuthCallback&, const AuthCallback&) = default;
};

// A query item, name and value percent-decoded; the value is absent when the item has no "=".
using QueryItem = QPair<QString, std::optional<QString>>;

// Reads the callback from the URL text: query items first, then those of the fragment; an error
// ("error_description", "error_code", "error", in that order) wins over "code". Checks neither
// scheme, host nor path. Absent when the URL carries neither.
std::optional<AuthCallback> parseAuthCallback(const QString& url);

// The value of the first item of that name; absent when there is none or its value is missing
// or empty.
std::optional<QString> queryValue(const QString& name, const QList<QueryItem>& items);

// The items of a raw query text in order ("+" stays "+").
QList<QueryItem> queryItems(const QString& query);

} // namespace ondrila
