#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// A desktop entry as the desktop finds it.
struct SchemeHandlerEntry {
    QString id;         // its desktop file id, "com.ondrila.app.desktop"
    QString name;       // its name in the user's language
    QString program;    // the canonical path of the program its Exec starts; empty when that is gone
    bool listsScheme = false; // its MimeType names the scheme's "x-scheme-handler/<scheme>"

    bool operator==(const SchemeHandlerEntry&) const = default;
};

// What the desktop holds for links of the program's scheme.
struct SchemeHandlerFacts {
    QString program;     // this program's canonical path
    QString ownId;       // the entry this program writes for the scheme
    // The entry the desktop opens the links with: the first named in the defaults that is installed
    // and whose program is there; else the first named at all, which is gone; empty for none.
    QString defaultId;
    std::optional<SchemeHandlerEntry> defaultEntry;   // that entry, when the desktop opens links with it
    QString defaultSetIn; // the mimeapps.list that names it
    std::optional<SchemeHandlerEntry> installedEntry; // the program's installed entry, when found
    bool ownEntryCurrent = false; // the entry this program writes is there, as it would write it
};

// What to do so that links of the scheme open this program. Where no handler is set, or the one
// set is gone (its entry or its program) or another copy of this program (an entry of this
// program's, installed or written, that starts another file), the program takes the default: its
// installed entry when that starts this very program and names the scheme, else the entry it
// writes itself. A handler that starts this program already, or another program the user chose,
// stays. Only the scheme's default and the program's own entry are ever written.
struct SchemeHandlerChoice {
    static inline const QString installedId = QStringLiteral("com.ondrila.app.desktop");

    enum class Why { opensThisProgram, anotherProgramChosen, noHandler, handlerGone, anotherCopy };

    Why why = Why::opensThisProgram;
    bool writeOwnEntry = false;
    QString makeDefault; // the entry to make the scheme's default; empty leaves the defaults

    static SchemeHandlerChoice choose(const SchemeHandlerFacts& facts);
    // The id of the entry the program writes for links of the scheme.
    static QString ownId(const QString& scheme);

    bool operator==(const SchemeHandlerChoice&) const = default;
};

} // namespace ondrila
