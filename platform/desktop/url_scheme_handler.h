#pragma once

#include <QString>

namespace ondrila {

// Links of the program's own URL scheme, which the browser hands to the desktop: the desktop's
// handler of them should be this program.
class UrlSchemeHandler {
public:
    struct Outcome {
        bool ok = true;
        QString message; // what was changed (empty when nothing was), or why it failed
    };

    virtual ~UrlSchemeHandler() = default;

    // Makes the desktop open links of the scheme with this program where it opens them with
    // nothing, with a program that is gone or with another copy of this one; a handler the user
    // chose stays.
    virtual Outcome claim(const QString& scheme) = 0;
};

} // namespace ondrila
