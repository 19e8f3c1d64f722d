#pragma once

#include "platform/desktop/application_lookup.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QStringList>

namespace ondrila {

// Looks the application up among the desktop entries of the XDG applications folders: first by
// desktop file id ("org.example.Editor" or "org.example.Editor.desktop"), then by StartupWMClass
// in any case. Earlier folders win, as the desktop's menus take them. The folders are read once
// and again when one of them changes; the id is only compared, never made into a path.
class XdgApplicationLookup : public ApplicationLookup {
public:
    explicit XdgApplicationLookup(QStringList folders = standardFolders(), QString locale = QLocale::system().name());

    static QStringList standardFolders();

    QString name(const QString& app) const override;

private:
    struct Index {
        QHash<QString, QString> byId; // file id without ".desktop" → name
        QHash<QString, QString> byWindowClass; // lower-case StartupWMClass → name
    };

    void refreshIfChanged() const;
    Index read() const;
    QList<QDateTime> folderTimes() const;

    QStringList m_folders;
    QString m_locale;
    mutable QList<QDateTime> m_readTimes;
    mutable Index m_index;
    mutable bool m_mayBeStale = true; // not read yet, or read too soon after a folder changed
};

} // namespace ondrila
