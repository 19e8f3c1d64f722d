#pragma once

#include "platform/desktop/url_scheme_handler.h"
#include "platform/desktop/xdg/scheme_handler_choice.h"

#include <QStringList>

namespace ondrila {

// The folders where the desktop looks up which program opens a type: the XDG configuration and
// data folders, the user's first, and the desktops of XDG_CURRENT_DESKTOP in lower case.
struct XdgFolders {
    QString configHome;
    QStringList configDirs;
    QString dataHome;
    QStringList dataDirs;
    QStringList desktops;

    // The session's, from the XDG variables and their defaults.
    static XdgFolders standard();
    // The mimeapps.list files in the order the desktop reads them, the first naming a default
    // winning: the configuration folders (the user's first), then the applications folders of the
    // data folders; in each, one per desktop ("gnome-mimeapps.list") before the common one.
    QStringList mimeappsLists() const;
};

// The desktop's handler of a scheme as freedesktop.org's conventions have it, which xdg-open,
// GIO and the browsers read: the default named in the mimeapps.list files (the user's
// configuration first), an entry found in the applications folders (the user's data first). The
// program's own entry goes into $XDG_DATA_HOME/applications, as "<scheme>-url-handler.desktop",
// and its default into $XDG_CONFIG_HOME/mimeapps.list, as `xdg-mime default` writes it: every
// other byte of that file stays. A desktop's own list there ("gnome-mimeapps.list") comes first
// and is never written: where it names another program, the outcome says so.
class XdgUrlSchemeHandler : public UrlSchemeHandler {
public:
    explicit XdgUrlSchemeHandler(QString program, XdgFolders folders = XdgFolders::standard());

    Outcome claim(const QString& scheme) override;

    // What the folders hold for the scheme.
    SchemeHandlerFacts facts(const QString& scheme) const;
    // The entry this program writes for the scheme.
    QByteArray ownEntry(const QString& scheme) const;

private:
    std::optional<SchemeHandlerEntry> findEntry(const QString& id, const QString& scheme) const;
    Outcome apply(const QString& scheme, const SchemeHandlerChoice& choice) const;

    QString m_program; // canonical
    XdgFolders m_folders;
};

} // namespace ondrila
