#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// Links of the program's own URL scheme, which the browser hands to the desktop: the desktop's
// handler of them should be this program.
class UrlSchemeHandler {
public:
    // Another program that the desktop opens the links with, and the file of the user's that says so.
    struct OpensElsewhere {
        QString handler; // its name, as the desktop's menus show it
        QString setIn;   // the path of the file that names it

        bool operator==(const OpensElsewhere&) const = default;
    };

    struct Outcome {
        bool ok = true;
        QString message; // what was changed (empty when nothing was), or why it failed
        // After the claim the desktop still opens the links with another program: one the user
        // chose, where the program leaves it, or one named where the program's own line cannot win.
        std::optional<OpensElsewhere> opensElsewhere;
    };

    virtual ~UrlSchemeHandler() = default;

    // Makes the desktop open links of the scheme with this program where it opens them with
    // nothing, with a program that is gone or with another copy of this one; a handler the user
    // chose stays.
    virtual Outcome claim(const QString& scheme) = 0;
};

} // namespace ondrila
