#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ondrila {

// The parts of a URL as they stand in its text, still percent-encoded and in their own letter
// case (QUrl lower-cases hosts and decodes paths, which would let "AUTH" pass for "auth").
struct UrlText {
    std::optional<QString> scheme;
    std::optional<QString> host; // the authority without user info and port
    QString path;
    std::optional<QString> query;
    std::optional<QString> fragment;

    // Splits by the generic syntax of RFC 3986; nullopt when the scheme or the authority is
    // malformed.
    static std::optional<UrlText> split(const QString& text);

    // Scheme without regard to case; host and path exactly as written.
    bool sameEndpoint(const UrlText& other) const;
};

} // namespace ondrila

namespace ondrila {

// The base URL with `path` appended after its own path, with exactly one "/" between them.
QUrl appendingPath(const QUrl& base, const QString& path);

} // namespace ondrila
