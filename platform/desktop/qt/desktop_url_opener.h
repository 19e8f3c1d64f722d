#pragma once

#include "platform/desktop/url_opener.h"

namespace ondrila {

// Opens web pages through QDesktopServices, which hands them to the desktop's default browser
// (xdg-open, or the desktop portal inside a sandbox). Only http and https URLs are opened.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

} // namespace ondrila
