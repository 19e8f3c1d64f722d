#pragma once

#include "platform/desktop/login_item.h"

#include <QString>

#include <memory>

namespace ondrila {

// The login item as an XDG autostart entry: <autostart folder>/ondrila.desktop, whose command
// line starts the program with --login-item.
class XdgAutostartLoginItem : public LoginItem {
public:
    XdgAutostartLoginItem(QString autostartFolder, QString executablePath);

    // The login item of an installed program: one whose folder holds, at `desktopEntryPath`
    // (relative to it), the desktop entry the install puts beside it, whatever the prefix. None for
    // another executable (a build tree's), which must never start at the user's next login.
    static std::unique_ptr<LoginItem> forProgram(QString autostartFolder, QString executablePath,
                                                 const QString& desktopEntryPath);

    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart.
    static QString defaultAutostartFolder();
    // The Exec value that runs the executable with --login-item, quoted for a desktop entry;
    // empty when the path holds a control character no desktop entry can carry.
    static QString execLine(const QString& executablePath);

    QString entryPath() const;
    bool isEnabled() const override;
    bool enable() override;
    // Deletes the entry; no entry is no failure.
    bool disable() override;

private:
    QString m_folder;
    QString m_executablePath;
};

} // namespace ondrila
