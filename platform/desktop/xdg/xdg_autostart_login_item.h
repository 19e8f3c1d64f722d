#pragma once

#include "platform/desktop/login_item.h"

#include <QString>

namespace ondrila {

// The login item as an XDG autostart entry: <autostart folder>/ondrila.desktop, whose command
// line starts the program with --login-item.
class XdgAutostartLoginItem : public LoginItem {
public:
    XdgAutostartLoginItem(QString autostartFolder, QString executablePath);

    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart.
    static QString defaultAutostartFolder();
    // The Exec value that runs the executable with --login-item, quoted for a desktop entry;
    // empty when the path holds a control character no desktop entry can carry.
    static QString execLine(const QString& executablePath);

    QString entryPath() const;
    bool isEnabled() const override;
    bool enable() override;

private:
    QString m_folder;
    QString m_executablePath;
};

} // namespace ondrila
