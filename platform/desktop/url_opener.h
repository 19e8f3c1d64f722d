#pragma once

#include <QUrl>

namespace ondrila {

// Opens a web page in the user's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the browser's launcher started, not when the page has opened.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace ondrila
