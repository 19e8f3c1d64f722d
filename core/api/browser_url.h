#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ondrila {

// An address from the server that the program may open in the browser: an absolute https
// address, or http on this computer (the development server). Only check() makes one, so a
// holder can open it without looking again.
class BrowserURL {
public:
    static std::optional<BrowserURL> check(const QString& text);

    const QUrl& url() const { return url_; }

    friend bool operator==(const BrowserURL&, const BrowserURL&) = default;

private:
    explicit BrowserURL(QUrl url);

    QUrl url_;
};

} // namespace ondrila
